// Times ListSearch for words on a catalogue (a demo of 100,000 performers) beside a plain LIKE
// scan of the same tables for the same folded word, the two alternated pair by pair, and prints
// each word's median times, rows found and the median of the pairs' ratios.
//
//   bench_search --db sqlite:///tmp/demo.db [--rounds N] [WORD...]
#include "browse/browseroutines.h"
#include "catalogue/migrator.h"
#include "catalogue/namefold.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

using namespace vintora;

namespace {
double median(QList<double> v)
{
    std::sort(v.begin(), v.end());
    return v.isEmpty() ? 0 : v[v.size() / 2];
}
} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString url;
    int rounds = 7;
    QStringList words;
    const QStringList args = app.arguments();
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args[i] == QLatin1String("--db") && i + 1 < args.size())
            url = args[++i];
        else if (args[i] == QLatin1String("--rounds") && i + 1 < args.size())
            rounds = args[++i].toInt();
        else
            words << args[i];
    }
    if (url.isEmpty()) {
        std::fprintf(stderr, "usage: bench_search --db URL [--rounds N] [WORD...]\n");
        return 2;
    }
    if (words.isEmpty())
        words = {QStringLiteral("река"), QStringLiteral("ёлк"), QStringLiteral("wind"), QStringLiteral("machine"),
                 QStringLiteral("brothers"), QStringLiteral("звезда"), QStringLiteral("xyzzy")};
    auto c = catalogue::openCatalogue(url);
    browse::registerRoutines();
    // The same question without the indexes: every name and title read and compared.
    const QString scan = QStringLiteral(
        "SELECT COUNT(*) FROM (SELECT ID FROM Performer WHERE NameSort LIKE :P UNION ALL SELECT ID FROM Album WHERE TitleFold LIKE :P "
        "UNION ALL SELECT ID FROM Track WHERE TitleFold LIKE :P) x");
    std::printf("%d pairs a word, ListSearch then the scan; ratio: the median of the pairs' ratios\n", rounds);
    std::printf("%-12s %12s %12s %10s %8s\n", "word", "ListSearch", "LIKE scan", "rows", "ratio");
    for (const QString& word : words) {
        QList<double> indexed, scanned, ratios;
        qsizetype found = 0;
        qint64 all = 0;
        const db::Params p{{QStringLiteral("P"), QLatin1Char('%') + catalogue::foldName(word) + QLatin1Char('%')}};
        for (int r = 0; r < rounds; ++r) {
            QElapsedTimer t;
            t.start();
            found = db::callRoutine(*c, QStringLiteral("ListSearch"), {{QStringLiteral("Search"), word}}).size();
            indexed << double(t.nsecsElapsed()) / 1e6;
            t.restart();
            all = c->scalar(scan, p).toLongLong();
            scanned << double(t.nsecsElapsed()) / 1e6;
            ratios << scanned.last() / std::max(0.001, indexed.last());
        }
        std::printf("%-12s %9.1f ms %9.1f ms %10lld %7.0fx   (%lld rows match in all)\n", qPrintable(word), median(indexed),
                    median(scanned), qlonglong(found), median(ratios), qlonglong(all));
    }
    return 0;
}
