// The catalogue's own routines: synonyms and album copies, on both servers.
#include "catalogue/tdmcomming.h"
#include "platform/db/routines.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;

namespace {
// Calls ExecGetSynonym with the key as @VAL and reads the ID column of the first result row as an
// int. The tests below expect 0 for a key that has no synonym.
int getSynonym(db::Connection& c, const QString& key)
{
    return db::callRoutine(c, QStringLiteral("ExecGetSynonym;1"), {{QStringLiteral("@VAL"), key}})
        .value(0, QStringLiteral("ID"))
        .toInt();
}
// Calls ExecSetSynonym with the object's ID as @OBJ and the key as @VAL. The result is discarded,
// so only later lookups through getSynonym show what the call did.
void setSynonym(db::Connection& c, int id, const QString& key)
{
    db::callRoutine(c, QStringLiteral("ExecSetSynonym;1"), {{QStringLiteral("@OBJ"), id}, {QStringLiteral("@VAL"), key}});
}
} // namespace

// Both tests take their backend from test::addBackendRows, so each assertion runs once per backend
// row on a catalogue freshly opened by VINTORA_OPEN_CATALOGUE.
class TestCatalogueRoutines : public QObject {
    Q_OBJECT
private slots:
    void synonyms_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Works through the whole life of a synonym key: lookup before any set, set, case-sensitive
    // lookup, re-pointing, long keys, the table's refusal of a duplicate, and deletion by object
    // and kind letter.
    void synonyms()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // The rows the synonyms name (one of a missing row is dropped when read).
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'a'), (2, 'b'), (7, 'c'), (8, 'd')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (1234, 1, 'Meddle')"));
        c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Title) VALUES (300, 1234, 'Echoes')"));
        c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (9, 'EMI')"));
        // Nothing has been set yet, so the lookup of this key comes back as 0.
        QCOMPARE(getSynonym(c, QStringLiteral("P|The Beatles")), 0);
        setSynonym(c, 7, QStringLiteral("P|The Beatles"));
        setSynonym(c, 1234, QStringLiteral("A|0004D2|1971|Meddle"));
        setSynonym(c, 300, QStringLiteral("T|00012C|0A|Echoes"));
        setSynonym(c, 9, QStringLiteral("S|EMI"));
        QCOMPARE(getSynonym(c, QStringLiteral("P|The Beatles")), 7);
        // The key is matched as written: the same text in lower case finds nothing and gives 0,
        // unlike the case-blind name lookups.
        QCOMPARE(getSynonym(c, QStringLiteral("P|the beatles")), 0);
        QCOMPARE(getSynonym(c, QStringLiteral("A|0004D2|1971|Meddle")), 1234);
        QCOMPARE(getSynonym(c, QStringLiteral("T|00012C|0A|Echoes")), 300);
        // Setting a key again points it elsewhere.
        setSynonym(c, 8, QStringLiteral("P|The Beatles"));
        // The second set moves the key from 7 to 8 instead of adding a row. The raw INSERT below
        // shows that the table would refuse a second row for the same key.
        QCOMPARE(getSynonym(c, QStringLiteral("P|The Beatles")), 8);
        // Long keys are compared whole: two texts alike in their first 600 characters stay apart.
        const QString common(600, QLatin1Char('x'));
        setSynonym(c, 1, QStringLiteral("P|") + common + QStringLiteral("one"));
        setSynonym(c, 2, QStringLiteral("P|") + common + QStringLiteral("two"));
        // Both keys are "P|" plus 600 x's, then a different ending, so they first differ after 602
        // characters. Each still reads back its own object: 1 for the first, 2 for the second.
        QCOMPARE(getSynonym(c, QStringLiteral("P|") + common + QStringLiteral("one")), 1);
        QCOMPARE(getSynonym(c, QStringLiteral("P|") + common + QStringLiteral("two")), 2);
        // The catalogue itself refuses a second row of one key (two programs setting it at once).
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("INSERT INTO Synonym (Kind, Object, \"Key\") VALUES ('P', 3, :K)"),
                                                        {{QStringLiteral("K"), QStringLiteral("P|The Beatles")}}));
        // Deleting by object and kind: a firm's kind letter F removes its S| keys.
        db::callRoutine(c, QStringLiteral("ExecDelSynonym;1"), {{QStringLiteral("@OBJ"), 8}, {QStringLiteral("@VAL"), QStringLiteral("A")}});
        // The key still reads 8 after deleting with object 8 and kind "A", because the key belongs
        // to a performer. Only the call with kind "P" clears it.
        QCOMPARE(getSynonym(c, QStringLiteral("P|The Beatles")), 8);
        db::callRoutine(c, QStringLiteral("ExecDelSynonym;1"), {{QStringLiteral("@OBJ"), 8}, {QStringLiteral("@VAL"), QStringLiteral("P")}});
        QCOMPARE(getSynonym(c, QStringLiteral("P|The Beatles")), 0);
        // TdmComming is built on a second connection to the same catalogue URL. DeleteSynonyms(9,
        // "F") removes the firm's "S|EMI" key, while the album's key set earlier still resolves to
        // 1234.
        catalogue::TdmComming dm(db::Connection::open(cat.url()));
        dm.DeleteSynonyms(9, QStringLiteral("F"));
        QCOMPARE(getSynonym(c, QStringLiteral("S|EMI")), 0);
        QCOMPARE(getSynonym(c, QStringLiteral("A|0004D2|1971|Meddle")), 1234);
    }

    void albumCopies_data() { test::addBackendColumn(); test::addBackendRows(); }
    // The source album has two tracks, one role and one issue, so each count below shows which
    // related rows CloneAlbum copies.
    void albumCopies()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        catalogue::TdmComming dm(db::Connection::open(cat.url()));
        auto& c = dm.cnVintora();
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Pink Floyd'), (2, 'Gilmour')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title, RecordYear, Notes) VALUES (1, 1, 1, 'Meddle', '1971', 'n')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title, Length) VALUES (1, 1, 'One of These Days', '5:57'), "
                                 "(1, 2, 'Echoes', '23:31')"));
        c.execute(QStringLiteral("INSERT INTO AlbumRole (Album, Performer, Role) VALUES (1, 2, 'гитара')"));
        c.execute(QStringLiteral("INSERT INTO AlbumIssue (ID, Album, Kind) VALUES (1, 1, 'LP')"));

        // CloneAlbum returns the new album's ID, here 2. The copy's EditMaster is the source (1),
        // both tracks and the role come along, and the issue does not.
        const int copy = dm.CloneAlbum(1);
        QCOMPARE(copy, 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT EditMaster FROM Album WHERE ID = 2")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE Album = 2")).toInt(), 2);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AlbumRole WHERE Album = 2")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AlbumIssue WHERE Album = 2")).toInt(), 0);
        // A clone of an edition belongs to the same main edition.
        QCOMPARE(dm.CloneAlbum(2), 3);
        // Cloning album 2 gives album 3, whose EditMaster is 1 and not 2. The master is taken from
        // the source's own EditMaster, not from the source's ID.
        QCOMPARE(c.scalar(QStringLiteral("SELECT EditMaster FROM Album WHERE ID = 3")).toInt(), 1);
        // Album 99 has no row, and CloneAlbum reports this by throwing db::DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError, dm.CloneAlbum(99));

        // Copy from the master fills what the edition lacks and keeps what it has.
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title, EditMaster, RecordYear) VALUES (4, 1, 1, 'Meddle', 1, '1972')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (4, 1, 'Own track')"));
        // Album 4 has master 1. Its own RecordYear 1972 stays, its NULL Notes gets "n" from the
        // master, its one own track stays with no master tracks added, and the master's role is
        // copied in.
        dm.CopyAlbumFromMaster(4);
        QCOMPARE(c.scalar(QStringLiteral("SELECT RecordYear FROM Album WHERE ID = 4")).toString(), QStringLiteral("1972"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Notes FROM Album WHERE ID = 4")).toString(), QStringLiteral("n"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE Album = 4")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM AlbumRole WHERE Album = 4")).toInt(), 1);
        // An album without a master is left alone.
        dm.CopyAlbumFromMaster(1);
        // Album 1 has no EditMaster, so CopyAlbumFromMaster(1) leaves it as it was, with its two
        // tracks.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE Album = 1")).toInt(), 2);
    }
};

// These tests need no windows, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestCatalogueRoutines)
#include "test_catalogueroutines.moc"
