// A writer adding many rows in one transaction has the search index changes queued and replayed
// before it commits: the index must end as the triggers would have left it row by row, what a
// rolled-back savepoint queued must go with it, and a mark left committed must not hide rows
// from searches.
#include "catalogue/migrator.h"
#include "catalogue/searchindex.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;
using namespace Qt::Literals::StringLiterals;

namespace {

int insertTrack(db::Connection& c, int album, int number, const QString& title)
{
    return c.scalar(u"INSERT INTO Track (Album, Number, Title) VALUES (:A, :N, :T) RETURNING ID"_s,
                    {{u"A"_s, album}, {u"N"_s, number}, {u"T"_s, title}})
        .toInt();
}

// Inserts, a rename of each kind, deletes, and a savepoint rolled back.
void change(db::Connection& c)
{
    c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (101, 'Alpha Centauri'), (102, 'Beta Ray')"_s);
    c.execute(u"INSERT INTO Album (ID, Performer, Title) VALUES (201, 101, 'Moonlight Hours'), (202, 102, 'Ёлочка')"_s);
    insertTrack(c, 201, 1, u"Sunlight"_s);
    const int gone = insertTrack(c, 201, 2, u"Starlight Express"_s);
    insertTrack(c, 202, 1, u"Зелёная"_s);
    c.execute(u"UPDATE Performer SET LastName = 'Gamma Ray' WHERE ID = 102"_s);
    c.execute(u"UPDATE Album SET Title = 'Daylight Hours' WHERE ID = 201"_s);
    c.execute(u"UPDATE Track SET Title = 'Sunlight Again' WHERE Album = 201 AND Number = 1"_s);
    c.execute(u"DELETE FROM Track WHERE ID = :ID"_s, {{u"ID"_s, gone}});
    {
        db::Transaction dropped(c);
        insertTrack(c, 202, 2, u"Nightlight"_s);
        c.execute(u"UPDATE Performer SET LastName = 'Delta' WHERE ID = 101"_s);
    } // rolled back
    c.execute(u"INSERT INTO Album (ID, Performer, Title) VALUES (203, 101, 'Short-lived')"_s);
    c.execute(u"DELETE FROM Album WHERE ID = 203"_s);
}

QList<qlonglong> found(db::Connection& c, const QString& index, const QString& word)
{
    QList<qlonglong> ids;
    for (const QVariantList& row : c.select(u"SELECT rowid FROM %1 WHERE %1 MATCH :W ORDER BY rowid"_s.arg(index),
                                            {{u"W"_s, u"\"%1\""_s.arg(word)}}).rows)
        ids.append(row.at(0).toLongLong());
    return ids;
}

const QStringList indexes{u"PerformerSearch"_s, u"AlbumSearch"_s, u"TrackSearch"_s};
const QStringList words{u"alpha"_s, u"ray"_s, u"gamma"_s, u"beta"_s, u"delta"_s, u"light"_s, u"moon"_s,
                        u"day"_s, u"star"_s, u"night"_s, u"again"_s, u"елоч"_s, u"зелен"_s, u"short"_s};

} // namespace

class TestSearchIndex : public QObject {
    Q_OBJECT
private slots:
    void deferredEndsAsImmediate()
    {
        VINTORA_OPEN_CATALOGUE(immediate, u"sqlite"_s);
        VINTORA_OPEN_CATALOGUE(deferred, u"sqlite"_s);
        change(immediate.connection());
        db::Connection& c = deferred.connection();
        {
            db::Transaction t(c);
            catalogue::SearchIndex::defer(c);
            change(c);
            QVERIFY(c.scalar(u"SELECT COUNT(*) FROM SearchQueue"_s).toInt() > 0);
            QCOMPARE(found(c, u"TrackSearch"_s, u"sunlight"_s), QList<qlonglong>()); // not yet
            catalogue::SearchIndex::catchUp(c);
            t.commit();
        }
        for (const QString& index : indexes) {
            for (const QString& word : words)
                QCOMPARE(found(c, index, word), found(immediate.connection(), index, word));
            c.execute(u"INSERT INTO %1 (%1) VALUES ('integrity-check')"_s.arg(index));
        }
        QCOMPARE(found(c, u"TrackSearch"_s, u"light"_s).size(), 1); // "Sunlight Again" only
        QCOMPARE(c.scalar(u"SELECT COUNT(*) FROM SearchQueue"_s).toInt(), 0);
        QCOMPARE(c.scalar(u"SELECT COUNT(*) FROM SearchDeferred"_s).toInt(), 0);
        // Later single writes reach the index at once again.
        insertTrack(c, 202, 3, u"Twilight"_s);
        QCOMPARE(found(c, u"TrackSearch"_s, u"twilight"_s).size(), 1);
    }

    void rolledBackLeavesNothing()
    {
        VINTORA_OPEN_CATALOGUE(cat, u"sqlite"_s);
        db::Connection& c = cat.connection();
        {
            db::Transaction t(c);
            catalogue::SearchIndex::defer(c);
            change(c);
        } // rolled back, mark and queue with it
        QCOMPARE(c.scalar(u"SELECT COUNT(*) FROM SearchDeferred"_s).toInt(), 0);
        QCOMPARE(c.scalar(u"SELECT COUNT(*) FROM SearchQueue"_s).toInt(), 0);
        c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (5, 'Alpha')"_s);
        QCOMPARE(found(c, u"PerformerSearch"_s, u"alpha"_s), QList<qlonglong>{5});
    }

    // A writer that committed without catching up: the next opening of the catalogue does it.
    void leftoverCaughtUpOnOpening()
    {
        VINTORA_OPEN_CATALOGUE(cat, u"sqlite"_s);
        {
            db::Connection& c = cat.connection();
            db::Transaction t(c);
            catalogue::SearchIndex::defer(c);
            change(c);
            t.commit();
            QCOMPARE(found(c, u"AlbumSearch"_s, u"daylight"_s), QList<qlonglong>());
        }
        const auto reopened = catalogue::openCatalogue(cat.url());
        QCOMPARE(found(*reopened, u"AlbumSearch"_s, u"daylight"_s), QList<qlonglong>{201});
        QCOMPARE(found(*reopened, u"PerformerSearch"_s, u"gamma"_s), QList<qlonglong>{102});
        QCOMPARE(reopened->scalar(u"SELECT COUNT(*) FROM SearchDeferred"_s).toInt(), 0);
    }

    // PostgreSQL's indexes follow their tables: the calls change nothing there.
    void postgresNeedsNothing()
    {
        VINTORA_OPEN_CATALOGUE(cat, u"postgresql"_s);
        db::Connection& c = cat.connection();
        db::Transaction t(c);
        catalogue::SearchIndex::defer(c);
        change(c);
        catalogue::SearchIndex::catchUp(c);
        t.commit();
        QCOMPARE(c.scalar(u"SELECT COUNT(*) FROM Track WHERE TitleFold LIKE '%light%'"_s).toInt(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSearchIndex)
#include "test_searchindex.moc"
