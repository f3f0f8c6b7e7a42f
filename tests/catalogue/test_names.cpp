// Names as a Russian collector compares them, detail keys, and the rows that go with a deleted
// object: sort and fold keys, case-blind lookups, owned rows, widths of computed titles.
#include "catalogue/detailkey.h"
#include "catalogue/namefold.h"
#include "catalogue/namelookups.h"
#include "platform/db/dataset.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;

namespace {
// Runs the query through scalar and reads its single value as an int. The tests use it only for
// COUNT(*) queries.
int count(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toInt();
}

// An empty first name is stored as SQL NULL, not as an empty string. The server-computed columns
// such as NameFull and NameSort are therefore built from a missing first name.
void addPerformer(db::Connection& c, int id, const QString& last, const QString& first = {})
{
    c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, FirstName) VALUES (:ID, :L, :F)"),
              {{QStringLiteral("ID"), id}, {QStringLiteral("L"), last},
               {QStringLiteral("F"), first.isEmpty() ? QVariant() : QVariant(first)}});
}
} // namespace

// Most tests run on both backends and compare what the server computes (folds, sort keys, computed
// titles, owned-row deletes) with what the program expects.
class TestNames : public QObject {
    Q_OBJECT
private slots:
    // Each case runs against sqlite and postgresql. The expected folds lower only ASCII and
    // Russian capitals, turn Ё and ё into е, keep й, and pass every other character through
    // unchanged.
    void foldIsTheSameInProgramAndServer_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        for (const char* b : {"sqlite", "postgresql"}) {
            const QString backend = QString::fromLatin1(b);
            QTest::addRow("%s latin", b) << backend << QStringLiteral("QUEEN Live") << QStringLiteral("queen live");
            QTest::addRow("%s cyrillic", b) << backend << QStringLiteral("КИНО Группа") << QStringLiteral("кино группа");
            QTest::addRow("%s yo", b) << backend << QStringLiteral("Ёлка ёж") << QStringLiteral("елка еж");
            QTest::addRow("%s short i kept", b) << backend << QStringLiteral("ЙОЖ й") << QStringLiteral("йож й");
            // Й in the alphabet row lowers to й, not to и, matching the "short i kept" row. Ё is
            // checked separately in the "yo" row.
            QTest::addRow("%s whole alphabet", b) << backend << QStringLiteral("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ")
                                                  << QStringLiteral("абвгдежзийклмнопрстуфхцчшщъыьэюя");
            // The ö is already lower case, and the capitals І and Ї are outside the folded set, so
            // only the ASCII letters change.
            QTest::addRow("%s other letters kept", b) << backend << QStringLiteral("Motörhead ІЇ") << QStringLiteral("motörhead ІЇ");
            QTest::addRow("%s signs kept", b) << backend << QStringLiteral("AC/DC 'n' «Ж»") << QStringLiteral("ac/dc 'n' «ж»");
            QTest::addRow("%s digits", b) << backend << QStringLiteral("1984 Z") << QStringLiteral("1984 z");
            QTest::addRow("%s latin and russian", b) << backend << QStringLiteral("Кино KINO") << QStringLiteral("кино kino");
            // Beside a character outside ASCII and Russian, a general lower case would change
            // what the fold keeps: the other capital, the Kelvin sign (to "k"), the dotted I.
            QTest::addRow("%s other capitals kept", b) << backend << QStringLiteral("MOTÖRHEAD \u212A \u0130")
                                                       << QStringLiteral("motÖrhead \u212A \u0130");
            // A tab is passed through like any other sign, so the fold changes letters only.
            QTest::addRow("%s control characters", b) << backend << QStringLiteral("A\tB Ж") << QStringLiteral("a\tb ж");
        }
    }
    // The same text is folded twice: by catalogue::foldName in the program, and by the server when
    // the Genre row is written. Both must equal the expected value, so a change to either fold
    // alone fails here.
    void foldIsTheSameInProgramAndServer()
    {
        QFETCH(QString, backend);
        QFETCH(QString, text);
        QFETCH(QString, folded);
        QCOMPARE(catalogue::foldName(text), folded);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // Written by the server from the row itself, as any program writing the row gets it.
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (1, :N)"), {{QStringLiteral("N"), text}});
        QCOMPARE(c.scalar(QStringLiteral("SELECT NameFold FROM Genre WHERE ID = 1")).toString(), folded);
    }

    void performersSortAsInTheAlphabet_data() { test::addBackendColumn(); test::addBackendRows(); }
    // NameSort puts every Latin name before every Cyrillic one and ignores case, which places "de
    // Burgh" between "ABBA" and "Dylan". Ё sorts as Е, so "ежи" < "Елена" < "Ёлка" (ж before л, ен
    // before ел… after folding ё to е, "елена" < "елка" since н < к is false; e-л-е < e-л-к). ID
    // breaks ties between equal keys.
    void performersSortAsInTheAlphabet()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        const QStringList names = {QStringLiteral("Zappa"), QStringLiteral("de Burgh"), QStringLiteral("Ёлка"),
                                   QStringLiteral("Абба"), QStringLiteral("Яр"), QStringLiteral("ежи"),
                                   QStringLiteral("Dylan"), QStringLiteral("Елена"), QStringLiteral("ABBA")};
        for (int i = 0; i < names.size(); ++i)
            addPerformer(c, i + 1, names[i]);
        QStringList order;
        for (const QVariantList& r : c.select(QStringLiteral("SELECT LastName FROM Performer ORDER BY NameSort, ID")).rows)
            order << r[0].toString();
        QCOMPARE(order, (QStringList{QStringLiteral("ABBA"), QStringLiteral("de Burgh"), QStringLiteral("Dylan"),
                                     QStringLiteral("Zappa"), QStringLiteral("Абба"), QStringLiteral("ежи"),
                                     QStringLiteral("Елена"), QStringLiteral("Ёлка"), QStringLiteral("Яр")}));
        // The performer list's find goes by a range of the same key.
        const QString prefix = catalogue::foldName(QStringLiteral("ЕЖ"));
        // The prefix is the folded "еж". The first NameSort at or after it is that of "ежи", which
        // shows that a range query on the same key finds the right performer.
        QCOMPARE(c.scalar(QStringLiteral("SELECT LastName FROM Performer WHERE NameSort >= :P ORDER BY NameSort, ID LIMIT 1"),
                          {{QStringLiteral("P"), prefix}}).toString(),
                 QStringLiteral("ежи"));
    }

    // On sqlite, EXPLAIN QUERY PLAN puts its detail text in the last column. The plan must use the
    // PerformerNameSort index and must show no TEMP B-TREE, meaning the list is read in index
    // order without a separate sort.
    void performerListOpensFromAnIndex()
    {
        test::TestCatalogue cat(QStringLiteral("sqlite"));
        QString plan;
        for (const QVariantList& r :
             cat.connection().select(QStringLiteral("EXPLAIN QUERY PLAN SELECT ID, NameFull FROM Performer ORDER BY NameSort, ID")).rows)
            plan += r.last().toString() + QLatin1Char('\n');
        QVERIFY2(plan.contains(QLatin1String("PerformerNameSort")), qPrintable(plan));
        QVERIFY2(!plan.contains(QLatin1String("TEMP B-TREE")), qPrintable(plan));
    }

    void lookupsIgnoreCase_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Lookups match by folded text, but an exact spelling beats a folded match. A prefix such as
    // "Кин" matches nothing.
    void lookupsIgnoreCase()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        addPerformer(c, 1, QStringLiteral("Queen"));
        addPerformer(c, 2, QStringLiteral("Кино"));
        addPerformer(c, 3, QStringLiteral("QUEEN"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title, RecordYear) VALUES (1, 2, 'Группа крови', '1988')"));
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (1, 'Рок')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (1, 1, 'Группа крови'), (1, NULL, 'Ёж')"));
        using L = catalogue::NameLookups;
        QCOMPARE(L::performer(c, QStringLiteral("queen")), 1);
        // "Queen" (1) and "QUEEN" (3) fold to the same key. "queen" matches neither exactly and
        // gets the first, 1, while "QUEEN" matches row 3 exactly.
        QCOMPARE(L::performer(c, QStringLiteral("QUEEN")), 3); // written exactly so wins
        QCOMPARE(L::performer(c, QStringLiteral("КИНО")), 2);
        QCOMPARE(L::performer(c, QStringLiteral("Кин")), 0);
        QCOMPARE(L::album(c, 2, QStringLiteral("1988"), QStringLiteral("ГРУППА КРОВИ")), 1);
        // An album lookup also needs the performer and the year. Performer 1 has no such album, so
        // the result is 0.
        QCOMPARE(L::album(c, 1, QStringLiteral("1988"), QStringLiteral("ГРУППА КРОВИ")), 0);
        QCOMPARE(L::genre(c, QStringLiteral("РОК")), 1);
        // The server chose the track IDs here, so the test reads the lowest one and expects the
        // unnumbered "Ёж" to be the next ID.
        const int first = c.scalar(QStringLiteral("SELECT MIN(ID) FROM Track")).toInt();
        QCOMPARE(L::track(c, 1, 1, QStringLiteral("группа КРОВИ")), first);
        // unnumberedTrack matches the track whose Number is NULL, and "еж" finds "Ёж" through the
        // fold.
        QCOMPARE(L::unnumberedTrack(c, 1, QStringLiteral("еж")), first + 1);
        QCOMPARE(L::trackByTitle(c, 1, QStringLiteral("ЁЖ")), first + 1);
        // Of tracks of the same number and folded title, the one written exactly so wins, else
        // the first; a track without a title is no match, not even for an empty one.
        c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Number, Title) VALUES (100, 1, 2, NULL), (101, 1, 2, 'Ёж'), "
                                 "(102, 1, 2, 'ёж'), (103, 1, 2, 'ЕЖ'), (104, 1, 3, 'ёж')"));
        // Among the number-2 tracks, "ёж" matches 102 exactly. "еЖ" matches none exactly, so the
        // first folded match, 101, is returned. Track 100 has a NULL title and matches nothing,
        // not even a null QString. Number 4 has no tracks.
        QCOMPARE(L::track(c, 1, 2, QStringLiteral("ёж")), 102);
        QCOMPARE(L::track(c, 1, 2, QStringLiteral("еЖ")), 101);
        QCOMPARE(L::track(c, 1, 2, QString()), 0);
        QCOMPARE(L::track(c, 1, 4, QStringLiteral("ёж")), 0);
    }

    // A valid key is a known kind letter followed by the ID written plainly in decimal, for a row
    // that exists. "A1" fails because only album 7 exists, and "P01", "P+1", "X1", "P", "Pabc" and
    // an empty key are all rejected.
    void detailKeys_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("exists");
        QTest::newRow("performer") << QStringLiteral("P1") << true;
        QTest::newRow("album") << QStringLiteral("A7") << true;
        QTest::newRow("track") << QStringLiteral("T1") << true;
        QTest::newRow("firm") << QStringLiteral("S3") << true;
        QTest::newRow("genre") << QStringLiteral("G4") << true;
        QTest::newRow("deleted performer") << QStringLiteral("P2") << false;
        QTest::newRow("album number of a performer") << QStringLiteral("A1") << false;
        QTest::newRow("leading zero") << QStringLiteral("P01") << false;
        QTest::newRow("sign") << QStringLiteral("P+1") << false;
        QTest::newRow("unknown kind") << QStringLiteral("X1") << false;
        QTest::newRow("no number") << QStringLiteral("P") << false;
        QTest::newRow("not a number") << QStringLiteral("Pabc") << false;
        QTest::newRow("empty") << QString() << false;
    }
    void detailKeys()
    {
        QFETCH(QString, key);
        QFETCH(bool, exists);
        test::TestCatalogue cat(QStringLiteral("sqlite"));
        auto& c = cat.connection();
        addPerformer(c, 1, QStringLiteral("Queen"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (7, 1, 'Jazz')"));
        c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Title) VALUES (1, 7, 'Mustapha')"));
        c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (3, 'EMI')"));
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (4, 'Рок')"));
        // detailKeyExists and the DetailKeyCompleteList view must agree on every row: exactly one
        // view row means the key exists.
        QCOMPARE(catalogue::detailKeyExists(c, key), exists);
        // The same answer as the view of every key.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM DetailKeyCompleteList WHERE \"Key\" = :K"),
                       {{QStringLiteral("K"), key}}) == 1,
                 exists);
    }

    void deletedObjectsTakeTheirOwnedRows_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Each of the six objects gets one Internet, one Task and one Synonym row under its kind and
    // ID. Deleting the object must remove all three, including for a track removed by cascade and
    // inside a rolled-back transaction.
    void deletedObjectsTakeTheirOwnedRows()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        addPerformer(c, 1, QStringLiteral("Queen"));
        addPerformer(c, 2, QStringLiteral("Кино"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (1, 1, 'Jazz')"));
        c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Title) VALUES (5, 1, 'Mustapha')"));
        c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (1, 'EMI')"));
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (1, 'Рок')"));
        const QList<QPair<QString, int>> objects = {{QStringLiteral("P"), 1}, {QStringLiteral("P"), 2}, {QStringLiteral("A"), 1},
                                                    {QStringLiteral("T"), 5}, {QStringLiteral("S"), 1}, {QStringLiteral("G"), 1}};
        for (const auto& [kind, id] : objects) {
            const db::Params p{{QStringLiteral("K"), kind}, {QStringLiteral("O"), id},
                               {QStringLiteral("S"), QStringLiteral("%1|%2").arg(kind).arg(id)}};
            c.execute(QStringLiteral("INSERT INTO Internet (Kind, Object, Name, URL) VALUES (:K, :O, 'site', 'http://x')"), p);
            c.execute(QStringLiteral("INSERT INTO Task (Kind, Object, Task) VALUES (:K, :O, 'check')"), p);
            c.execute(QStringLiteral("INSERT INTO Synonym (Kind, Object, \"Key\") VALUES (:K, :O, :S)"), p);
        }
        // Adds up the rows for one kind and object across the three tables, so 3 means all owned
        // rows are still there and 0 means all are gone.
        auto owned = [&c](const QString& kind, int id) {
            int n = 0;
            for (const char* t : {"Internet", "Task", "Synonym"})
                n += count(c, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Kind = :K AND Object = :O").arg(QLatin1String(t)),
                           {{QStringLiteral("K"), kind}, {QStringLiteral("O"), id}});
            return n;
        };
        // A refused delete keeps them.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = 1")));
        // The delete threw, and all three rows owned by performer 1 remain.
        QCOMPARE(owned(QStringLiteral("P"), 1), 3);
        // The album's delete takes its track's rows too (the track goes by cascade).
        c.execute(QStringLiteral("DELETE FROM Album WHERE ID = 1"));
        // Deleting the album also removes the rows owned by track 5, which goes with it.
        QCOMPARE(owned(QStringLiteral("A"), 1), 0);
        QCOMPARE(owned(QStringLiteral("T"), 5), 0);
        c.execute(QStringLiteral("DELETE FROM Firm WHERE ID = 1"));
        c.execute(QStringLiteral("DELETE FROM Genre WHERE ID = 1"));
        {
            // Rolled back with the delete.
            db::Transaction t(c);
            c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = 2"));
            // Inside the transaction, the performer's delete has already taken its owned rows.
            QCOMPARE(owned(QStringLiteral("P"), 2), 0);
        }
        // The transaction was left without a commit, so the delete and the removal of the owned
        // rows both come back, and the count is again 3.
        QCOMPARE(owned(QStringLiteral("P"), 2), 3);
        c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = 2"));
        // The firm, the genre and performer 2 are gone for good, and so are all their owned rows.
        QCOMPARE(owned(QStringLiteral("S"), 1) + owned(QStringLiteral("G"), 1) + owned(QStringLiteral("P"), 2), 0);
        // A new performer under the freed key starts clean.
        addPerformer(c, c.emptyId(QStringLiteral("P")), QStringLiteral("Новый"));
        // Whatever ID emptyId hands out, performer 2 has no leftover rows, and performer 1, whose
        // delete was refused, keeps its three.
        QCOMPARE(owned(QStringLiteral("P"), 2), 0);
        QCOMPARE(owned(QStringLiteral("P"), 1), 3);
    }

    void longestTitlesFit_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Each source column is filled to a large length, and the lengths of the computed columns are
    // pinned. For NameSort, the parts alone give 100 + 30 + 500 = 630 of its 632 characters.
    void longestTitlesFit()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        addPerformer(c, 1, QString(100, QChar(u'Ж')), QString(30, QChar(u'ж')));
        c.execute(QStringLiteral("UPDATE Performer SET AddOn = :A"), {{QStringLiteral("A"), QString(500, QLatin1Char('a'))}});
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title, RecordYear, RecordYearAdd, EditDescription) "
                                 "VALUES (1, 1, :T, :Y, :YA, :E)"),
                  {{QStringLiteral("T"), QString(200, QChar(u'я'))}, {QStringLiteral("Y"), QString(10, QLatin1Char('1'))},
                   {QStringLiteral("YA"), QString(10, QLatin1Char('2'))}, {QStringLiteral("E"), QString(200, QChar(u'э'))}});
        QCOMPARE(c.scalar(QStringLiteral("SELECT TitleFull FROM Album")).toString().size(), 426);
        QCOMPARE(c.scalar(QStringLiteral("SELECT TitleDescription FROM Album")).toString().size(), 403);
        QCOMPARE(c.scalar(QStringLiteral("SELECT NameSort FROM Performer")).toString().size(), 632);
    }

    void editedRowRereadsItsComputedColumns_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Only FirstName is changed through the dataset. After post, the dataset shows the
    // server-computed NameFull and NameSort for "Linda", so post must reread the row from the
    // server.
    void editedRowRereadsItsComputedColumns()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        addPerformer(c, 1, QStringLiteral("McCartney"), QStringLiteral("Paul"));
        db::DataSet ds(&c);
        ds.setSql(QStringLiteral("select * from Performer where ID = :ID"));
        ds.setParam(QStringLiteral("ID"), 1);
        ds.open();
        ds.edit();
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Linda"));
        ds.post();
        QCOMPARE(ds.text(QStringLiteral("NameFull")), QStringLiteral("Linda McCartney"));
        // NameSort is folded and starts with the surname, unlike NameFull, which keeps the written
        // case and puts the first name first.
        QCOMPARE(ds.text(QStringLiteral("NameSort")), QStringLiteral("mccartney linda"));
    }
};

// These tests need no windows, so a GUI-less application object is enough.
QTEST_GUILESS_MAIN(TestNames)
#include "test_names.moc"
