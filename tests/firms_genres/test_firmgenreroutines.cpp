// The routines of the firm and genre windows on both servers: the choice lists, a firm's page
// (numbers by year, links both ways), a genre's performers and web addresses.
#include "browse/browsefixture.h"
#include "firms_genres/firmgenreroutines.h"
#include "platform/db/routines.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;

namespace {

// Adds to the browse catalogue the rows these tests count on: firms 8 and 9, Parlophone (8) as a
// child of EMI (7), one web address each for firm 7 and genre 1, and genre 3 "Hard Rock" under
// genre 1 as its "Union", which performer 5 holds both as its own Genre and through
// PerformerGenre.
void fill(db::Connection& c)
{
    test::fillBrowseCatalogue(c);
    for (const char* sql : {
             "INSERT INTO Firm (ID, Name) VALUES (8, 'Parlophone'), (9, 'Мелодия')",
             "INSERT INTO FirmParent (Firm, Parent) VALUES (8, 7)",
             "INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('S', 7, 'EMI', 'https://emi.example')",
             "INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('G', 1, 'Rock', 'https://rock.example')",
             "INSERT INTO Genre (ID, Name, \"Union\") VALUES (3, 'Hard Rock', 1)",
             "INSERT INTO PerformerGenre (Performer, Genre) VALUES (5, 3)",
             "UPDATE Performer SET Genre = 3 WHERE ID = 5",
         })
        c.execute(QString::fromUtf8(sql));
}

// Collects one column over all rows in order; a null is turned into an empty QVariant so it
// compares equal to QVariant() in the expected lists, whatever type the server gave it.
QVariantList column(const db::RowSet& r, const char* name)
{
    QVariantList out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        const QVariant v = r.value(i, QString::fromLatin1(name));
        out << (v.isNull() ? QVariant() : v);
    }
    return out;
}

// Calls a registered routine with its single named parameter and returns its rows.
db::RowSet call(db::Connection& c, const char* routine, const char* param, const QVariant& value)
{
    return db::callRoutine(c, QString::fromLatin1(routine), {{QString::fromLatin1(param), value}});
}

} // namespace

class TestFirmGenreRoutines : public QObject {
    Q_OBJECT
private slots:
    // Registers the firm and genre routines once, before any test calls them by name through
    // callRoutine.
    void initTestCase() { firms_genres::registerRoutines(); }

    // The backend column and rows make each test below run once per database server, against a
    // fresh catalogue opened for that server.
    void firms_data() { test::addBackendColumn(); test::addBackendRows(); }
    void firms()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        fill(c);
        // "*" lists every firm by name; "ЛОД" finds Мелодия (9) from the middle of its name in
        // another case; "%" finds nothing.
        QCOMPARE(column(call(c, "GridFirmFind", "NM", u"*"_s), "Name"), (QVariantList{u"EMI"_s, u"Parlophone"_s, u"Мелодия"_s}));
        QCOMPARE(column(call(c, "GridFirmFind", "NM", u"ЛОД"_s), "ID"), (QVariantList{9}));
        QCOMPARE(column(call(c, "GridFirmFind", "NM", u"%"_s), "ID"), QVariantList{});

        const db::RowSet data = call(c, "DataFirm", "FR", 7);
        QCOMPARE(data.value(0, u"YearMin"_s).toString(), u"1979"_s);
        QCOMPARE(data.value(0, u"YearMax"_s).toString(), u"1991"_s);
        QCOMPARE(data.value(0, u"Key"_s).toString(), u"S7"_s);
        // A firm key with no row gives an empty set, not a row of nulls.
        QCOMPARE(call(c, "DataFirm", "FR", 99).size(), 0);

        const db::RowSet numbers = call(c, "GridFirmList", "FR", 7);
        // Firm 7's numbers come ordered by year: 1979 first, then 1991; only the second is the
        // main number and carries a LabelMain of 7.
        QCOMPARE(column(numbers, "Key"), (QVariantList{u"M30"_s, u"I21"_s}));
        QCOMPARE(column(numbers, "OrderYear"), (QVariantList{u"1979"_s, u"1991"_s}));
        QCOMPARE(column(numbers, "Number"), (QVariantList{u"EMSP 330"_s, u"CDP 79"_s}));
        QCOMPARE(column(numbers, "Main"), (QVariantList{false, true}));
        QCOMPARE(column(numbers, "LabelMain"), (QVariantList{QVariant(), 7}));
        QCOMPARE(column(numbers, "Album"), (QVariantList{11, 11}));
        QCOMPARE(numbers.value(1, u"Name"_s).toString(), u"Queen • Live Killers (1979)"_s);
        QVERIFY(!numbers.value(1, u"NumberEdit"_s).isNull());

        const db::RowSet emi = call(c, "GridFirmLink", "FR", 7);
        // EMI's links: a web address (icon 1, no IID, key starting with U), then its child
        // Parlophone (icon 3, IID 8, key with F); from Parlophone the same relation shows once, as
        // its parent EMI with icon 2.
        QCOMPARE(column(emi, "Icon"), (QVariantList{1, 3}));
        QCOMPARE(column(emi, "IID"), (QVariantList{QVariant(), 8}));
        QVERIFY(emi.value(0, u"Key"_s).toString().startsWith(u'U'));
        QVERIFY(emi.value(1, u"Key"_s).toString().startsWith(u'F'));
        const db::RowSet parlophone = call(c, "GridFirmLink", "FR", 8);
        QCOMPARE(column(parlophone, "Icon"), (QVariantList{2}));
        QCOMPARE(column(parlophone, "Name"), (QVariantList{u"EMI"_s}));
    }

    void genres_data() { test::addBackendColumn(); test::addBackendRows(); }
    void genres()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        fill(c);
        // "ROCK" matches case-insensitively, Hard Rock (3) before Rock (1); "2" matches Glam by
        // its key, not its name.
        QCOMPARE(column(call(c, "GridGenreFind", "NM", u"ROCK"_s), "ID"), (QVariantList{3, 1}));
        QCOMPARE(column(call(c, "GridGenreFind", "NM", u"2"_s), "Name"), (QVariantList{u"Glam"_s})); // by its key
        QCOMPARE(call(c, "GridGenreFind", "NM", u"*"_s).size(), 3);
        // A main genre lists its styles' performers too; a performer's own genre is not NotMain.
        db::RowSet rock = call(c, "GridGenreList", "ST", 1);
        QCOMPARE(column(rock, "Performer"), (QVariantList{5, 1}));
        QCOMPARE(column(rock, "NotMain"), (QVariantList{true, true}));
        QCOMPARE(column(rock, "Key"), (QVariantList{u"P5"_s, u"P1"_s}));
        // Genre 2 and genre 3 each list only performers of their own, so NotMain is false there.
        QCOMPARE(column(call(c, "GridGenreList", "ST", 2), "NotMain"), (QVariantList{false}));
        QCOMPARE(column(call(c, "GridGenreList", "ST", 3), "NotMain"), (QVariantList{false}));
        // The genre's web addresses come from the Internet row added for kind G, object 1.
        QCOMPARE(column(call(c, "GridGenreListURL", "ST", 1), "URL"), (QVariantList{u"https://rock.example"_s}));
    }
};

QTEST_GUILESS_MAIN(TestFirmGenreRoutines)
#include "test_firmgenreroutines.moc"
