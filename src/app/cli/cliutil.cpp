/*
 * Shared helpers for the command-line commands. They print lines and errors through the C
 * library's buffers, run a command body with its exceptions turned into exit statuses, and take
 * options out of an argument list. takeOption and takeFlag remove what they consume, so a command
 * can treat any argument left over as a usage error. takeDatabaseUrl uses takeOption to pick the
 * catalogue address from --db, then VINTORA_DB, then the default.
 */
#include "cli/cliutil.h"

#include "platform/db/connection.h"

#include <cstdio>
#include <exception>

namespace vintora::cli {

void printError(const QString& text)
{
    std::fflush(stdout); // what was printed before the error comes before it
    const QByteArray line = "vintora-cli: " + text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
}

// Through the C library's buffer: a command may print tens of thousands of lines.
void printLine(const QString& text)
{
    const QByteArray line = text.toUtf8() + '\n';
    std::fwrite(line.constData(), 1, size_t(line.size()), stdout);
}

// Exit status 2 for a UsageError; 1 for a DbError or any other std::exception, after its message
// is printed. Other exceptions are not caught here.
int runGuarded(const std::function<int()>& body)
{
    try {
        return body();
    } catch (const UsageError& e) {
        printError(e.text);
        return 2;
    } catch (const db::DbError& e) {
        printError(e.message());
        return 1;
    } catch (const std::exception& e) {
        printError(QString::fromUtf8(e.what()));
        return 1;
    }
}

// Takes the first "--name value" or "--name=value" and removes it from args; later repeats are
// left in place. "--name" as the last argument is a UsageError, and "--name=" yields an empty
// string.
QString takeOption(QStringList& args, const QString& name, const QString& fallback)
{
    const QString flag = QStringLiteral("--") + name;
    for (qsizetype i = 0; i < args.size(); ++i) {
        if (args[i] == flag) {
            if (i + 1 >= args.size())
                throw UsageError{QStringLiteral("%1 needs a value").arg(flag)};
            const QString value = args[i + 1];
            args.remove(i, 2);
            return value;
        }
        if (args[i].startsWith(flag + QLatin1Char('='))) {
            const QString value = args[i].mid(flag.size() + 1);
            args.removeAt(i);
            return value;
        }
    }
    return fallback;
}

bool takeFlag(QStringList& args, const QString& name)
{
    // Removes every exact "--name"; a "--name=x" is not matched and stays behind.
    return args.removeAll(QStringLiteral("--") + name) > 0;
}

QString takeDatabaseUrl(QStringList& args)
{
    // An empty --db is a mistake, not a wish for the default catalogue.
    const QString none = QStringLiteral("\x01");
    // The sentinel tells a missing --db, which yields the sentinel, from "--db=", which yields an
    // empty string.
    QString url = takeOption(args, QStringLiteral("db"), none);
    if (url.isEmpty())
        throw UsageError{QStringLiteral("--db needs a catalogue address (sqlite:///file.db or postgresql://user@host:port/name)")};
    if (url == none)
        url.clear();
    if (url.isEmpty())
        url = qEnvironmentVariable("VINTORA_DB");
    if (url.isEmpty())
        url = db::defaultDatabaseUrl();
    return url;
}

} // namespace vintora::cli
