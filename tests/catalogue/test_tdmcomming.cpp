// The central data module: colours of play dates, the version hint, kept-open rule tables.
#include "catalogue/tdmcomming.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;
using catalogue::TdmComming;

// Each slot checks the data module TdmComming against a catalogue that the test support opens.
class TestTdmComming : public QObject {
    Q_OBJECT
private slots:
    void lastPlayColor_data()
    {
        QTest::addColumn<double>("days");
        QTest::addColumn<quint32>("expected");
        // A year counts 365.25 days here, so seven months are 365.25 × 7 / 12 = 213.0625 days and
        // three years are 1095.75 days; a date exactly on a boundary already takes the older
        // colour.
        const quint32 grid = 0xFFFFFF, green = 0xC0DCC0, yellow = 0xFFFFDD, red = 0xFFDDDD;
        QTest::newRow("fresh") << 10.0 << grid;
        // 0.0001 day, or 8.64 seconds, below the seven-month boundary still expects grid, the same
        // value this test passes as the first argument.
        QTest::newRow("just under seven months") << 213.0624 << grid;
        QTest::newRow("seven months") << 213.0625 << green;
        QTest::newRow("just under a year") << 365.2499 << green;
        QTest::newRow("a year") << 365.25 << yellow;
        QTest::newRow("just under three years") << 1095.7499 << yellow;
        QTest::newRow("three years") << 1095.75 << red;
        // A date 400 days ahead is coloured like one 400 days past.
        QTest::newRow("future counts by distance") << -400.0 << yellow;
    }
    void lastPlayColor()
    {
        QFETCH(double, days);
        QFETCH(quint32, expected);
        const QDateTime now(QDate(2026, 12, 11), QTime(12, 0));
        // The product is cast to qint64, which drops any fraction of a millisecond before the date
        // is moved back.
        const QDateTime date = now.addMSecs(-qint64(days * 86400000.0));
        QCOMPARE(TdmComming::LastPlayColor(0xFFFFFF, date, now), expected);
        // An invalid date expects red, the colour of dates three years old or more.
        QCOMPARE(TdmComming::LastPlayColor(0xFFFFFF, QDateTime(), now), 0xFFDDDDu);
    }

    void versionHint_data() { test::addBackendColumn(); test::addBackendRows(); }
    void versionHint()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        TdmComming dm(db::Connection::open(cat.url()));
        // The entry is dated tomorrow, so it is the newest in the table.
        dm.cnVintora().execute(QStringLiteral("INSERT INTO DataBaseInstant (Instant, Text) VALUES (:A, 'Перенос 2')"),
                               {{QStringLiteral("A"), QDateTime::currentDateTime().addDays(1)}});
        const QString hint = dm.BuildVersionHint();
        // The hint separates its lines with CR alone, so splitting at CR gives them.
        QVERIFY(!hint.contains(QLatin1Char('\n')));
        const QStringList lines = hint.split(QLatin1Char('\r'));
        QCOMPARE(lines.first(), QStringLiteral("Версия программы."));
        QCOMPARE(lines[2], QString());
        QCOMPARE(lines[3], QStringLiteral("Перенос данных:"));
        // The entry dated tomorrow comes before the one written when the catalogue was created.
        QCOMPARE(lines[4], QStringLiteral("Перенос 2")); // newest first
        QCOMPARE(lines[5], QStringLiteral("Создание каталога."));
        QVERIFY(TdmComming::VersionCaption().startsWith(QStringLiteral("Версия 5.8.07901534 от ")));
    }

    void ruleTablesKeptUntilClosed_data() { test::addBackendColumn(); test::addBackendRows(); }
    void ruleTablesKeptUntilClosed()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        TdmComming dm(db::Connection::open(cat.url()));
        auto& c = dm.cnVintora();
        QCOMPARE(dm.taSubstitute().recordCount(), 0);
        QCOMPARE(dm.taDelimiter().recordCount(), 2);
        c.execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES ('Rolling Stones', 'The Rolling Stones')"));
        c.execute(QStringLiteral("UPDATE DelimiterRole SET Active = 0 WHERE Item = ':'"));
        c.execute(QStringLiteral("INSERT INTO DelimiterName (Delimiter) VALUES (' & ')"));
        // taSubstitute still returns the count it had before the inserts.
        QCOMPARE(dm.taSubstitute().recordCount(), 0); // the snapshot stands until its editor closes it
        QCOMPARE(dm.openDelimiterName()->recordCount(), 1); // read afresh at every use
        dm.closeRuleTables();
        // closeRuleTables drops the snapshots, so the next access reads the tables again.
        QCOMPARE(dm.taSubstitute().recordCount(), 1);
        // The reread no longer counts the delimiter row that was set inactive.
        QCOMPARE(dm.taDelimiter().recordCount(), 1);
        // On this fresh catalogue GetEmptyID returns 1 for "G".
        QCOMPARE(dm.GetEmptyID(QStringLiteral("G")), 1);
        // The constructed module is what instance() returns.
        QCOMPARE(TdmComming::instance(), &dm);
    }
};

QTEST_GUILESS_MAIN(TestTdmComming)
#include "test_tdmcomming.moc"
