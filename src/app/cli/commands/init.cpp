// vintora-cli init [--db URL]: creates or migrates a catalogue.
#include "catalogue/migrator.h"
#include "cli/cliutil.h"

namespace vintora::cli {

int command_init(const QStringList& arguments)
{
    // The copy is what the option reader works on; anything still in it afterwards is an argument
    // this command does not take.
    QStringList args = arguments;
    const QString url = takeDatabaseUrl(args);
    if (!args.isEmpty())
        throw UsageError{QStringLiteral("usage: vintora-cli init [--db URL]")};
    auto connection = db::Connection::open(url);
    // The version is read before migrating so the message can say where the schema started;
    // applied is the number of migrations run, and zero means the schema was already at the latest
    // version.
    const int before = catalogue::Migrator::currentVersion(*connection);
    const int applied = catalogue::Migrator::migrate(*connection);
    if (applied == 0)
        printLine(QStringLiteral("%1: schema %2, up to date").arg(url, QString::number(before)));
    else
        printLine(QStringLiteral("%1: schema %2 -> %3")
                      .arg(url, QString::number(before), QString::number(catalogue::Migrator::latestVersion())));
    return 0;
}

} // namespace vintora::cli
