// vintora-cli search TEXT [--json] [--db URL]: what the search window lists for a word: the
// performers, albums and tracks whose name or title holds it (case and ё aside), each kind in
// name order, one a line: the object's key, its kind and its line.
#include "browse/browseroutines.h"
#include "catalogue/migrator.h"
#include "cli/cliutil.h"
#include "platform/db/routines.h"
#include "text/stringhelpers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <cstdio>

namespace vintora::cli {

int command_search(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString usage = QStringLiteral("usage: vintora-cli search TEXT [--json] [--db URL]");
    const QString url = takeDatabaseUrl(args);
    const bool json = takeFlag(args, QStringLiteral("json"));
    // Exactly one word must remain once --db and --json are taken; a second word or any other
    // option is a usage error.
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        throw UsageError{usage};
    auto connection = catalogue::openCatalogue(url);
    browse::registerRoutines();
    const db::RowSet r = db::callRoutine(*connection, QStringLiteral("ListSearch"), {{QStringLiteral("Search"), args[0]}});
    // Both tables are indexed by the Kind column, 1 to 3; slot 0 is never used, because rows of
    // any other kind are skipped below.
    static const char* const kinds[] = {"", "performer", "album", "track"};
    static const char* const letters[] = {"", "P", "A", "T"};
    QJsonArray list;
    QByteArray out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const int kind = r.value(i, QStringLiteral("Kind")).toInt();
        if (kind < 1 || kind > 3)
            continue;
        // The object's id sits in the column named after its kind. For example, a row of kind 2
        // reads Album, and an id of 57 gives the key "A57".
        const QString idColumn = kind == 1 ? QStringLiteral("Performer") : kind == 2 ? QStringLiteral("Album") : QStringLiteral("Track");
        const QString key = QString::fromLatin1(letters[kind]) + r.value(i, idColumn).toString();
        const QString name = r.value(i, QStringLiteral("Name")).toString();
        if (json) {
            QJsonObject o;
            o.insert(QStringLiteral("key"), key);
            o.insert(QStringLiteral("kind"), QString::fromLatin1(kinds[kind]));
            o.insert(QStringLiteral("name"), name);
            // In JSON all four id and mark columns go out as integers, with a null column as JSON
            // null, so a reader also sees the other ids that the row carries besides its own.
            for (const char* column : {"Performer", "Album", "Track", "NoteIcon"}) {
                const QVariant v = r.value(i, QString::fromLatin1(column));
                o.insert(QString::fromLatin1(column), v.isNull() ? QJsonValue() : QJsonValue(v.toLongLong()));
            }
            list.append(o);
        } else {
            // In text form the name goes through text::EscapeControls before it is joined to the
            // key and kind with tabs, one row a line.
            out += (key + QLatin1Char('\t') + QString::fromLatin1(kinds[kind]) + QLatin1Char('\t') + text::EscapeControls(name) + QLatin1Char('\n')).toUtf8();
        }
    }
    if (json)
        out = QJsonDocument(list).toJson(QJsonDocument::Indented);
    // The bytes, already UTF-8, are written to stdout as they are, with no conversion on the way.
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

} // namespace vintora::cli
