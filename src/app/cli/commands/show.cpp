// vintora-cli show KEY [--json] [--db URL]: what the detail window shows of a performer (P…)
// or an album (A…): for a performer its name, note, albums with their kind and marks, links
// and genres; for an album its heading, notes, tracks, issues and credits.
#include "browse/detailreport.h"
#include "catalogue/migrator.h"
#include "cli/cliutil.h"

#include <QJsonDocument>
#include <cstdio>
#include <stdexcept>

namespace vintora::cli {

int command_show(const QStringList& arguments)
{
    QStringList args = arguments;
    const QString usage = QStringLiteral("usage: vintora-cli show KEY [--json] [--db URL]");
    const QString url = takeDatabaseUrl(args);
    const bool json = takeFlag(args, QStringLiteral("json"));
    if (args.size() != 1 || args[0].startsWith(QLatin1String("--")))
        throw UsageError{usage};
    auto connection = catalogue::openCatalogue(url);
    QJsonObject report;
    try {
        report = browse::DetailReport::build(*connection, args[0]);
    } catch (const std::invalid_argument& e) {
        throw UsageError{QStringLiteral("show: %1: %2").arg(args[0], QString::fromUtf8(e.what()))};
    } catch (const std::out_of_range&) {
        printError(QStringLiteral("show: %1 is not in the catalogue").arg(args[0]));
        return 1;
    }
    const QByteArray out = json ? QJsonDocument(report).toJson(QJsonDocument::Indented)
                                : browse::DetailReport::text(report).toUtf8();
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
    return 0;
}

} // namespace vintora::cli
