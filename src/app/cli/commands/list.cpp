// vintora-cli list [TEXT] [--limit N] [--db URL]: the performer list as its window shows it, from
// the row that find-as-you-type reaches for TEXT (from the first row without TEXT, or when
// nothing matches). One performer a line: its key, its name, its marks and, for a name variant,
// the key of the main entry its detail shows.
#include "browse/browseroutines.h"
#include "catalogue/migrator.h"
#include "cli/cliutil.h"
#include "platform/db/routines.h"
#include "text/stringhelpers.h"

namespace vintora::cli {

int command_list(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString usage = QStringLiteral("usage: vintora-cli list [TEXT] [--limit N] [--db URL]");
    const QString url = takeDatabaseUrl(args);
    const QString limitText = takeOption(args, QStringLiteral("limit"), QStringLiteral("20"));
    bool ok = false;
    const int limit = limitText.toInt(&ok);
    if (!ok || limit < 0)
        throw UsageError{QStringLiteral("--limit takes a whole number >= 0")};
    if (args.size() > 1 || (!args.isEmpty() && args[0].startsWith(QLatin1String("--"))))
        throw UsageError{usage};
    const QString text = args.value(0);

    auto connection = catalogue::openCatalogue(url);
    browse::registerRoutines();
    const db::RowSet rows = db::callRoutine(*connection, QStringLiteral("ListPerformerByName"), {});
    const int found = text.trimmed().isEmpty() ? 0 : browse::findAsYouType(rows, text);
    const qsizetype from = std::max(found, 0);
    // The marks as the list's picture column shows them.
    static const char* const marks[] = {"", "заметки", "к публикации", "заметки, к публикации"};
    for (qsizetype i = from; i < rows.size() && i < from + limit; ++i) {
        const int id = rows.value(i, QStringLiteral("ID")).toInt();
        QStringList name;
        for (const char* part : {"FirstName", "LastName", "AddOn"}) {
            const QString piece = rows.value(i, QString::fromLatin1(part)).toString().trimmed();
            if (!piece.isEmpty())
                name << piece;
        }
        QString line = QStringLiteral("P%1\t%2").arg(QString::number(id), text::EscapeControls(name.join(QLatin1Char(' '))));
        const int mark = rows.value(i, QStringLiteral("NoteIcon")).toInt();
        if (mark >= 1 && mark <= 3)
            line += QStringLiteral("\t[") + QString::fromUtf8(marks[mark]) + QLatin1Char(']');
        const int go = rows.value(i, QStringLiteral("GoID")).toInt();
        if (go != id)
            line += QStringLiteral("\t→ P") + QString::number(go);
        printLine(line);
    }
    if (found < 0)
        printError(QStringLiteral("no performer's surname begins with \"%1\"; the list from its first row").arg(text.trimmed()));
    return 0;
}

} // namespace vintora::cli
