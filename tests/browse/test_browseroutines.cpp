// The routines of the browsing windows on both servers: the performer list's rows, order, marks
// and the performer a row's detail shows, and where find-as-you-type lands.
#include "browse/browseroutines.h"
#include "browse/browsefixture.h"
#include "catalogue/namefold.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;


namespace {

// Values come in row order, so comparing the result with an expected list also checks the order
// the routine returns.
QVariantList column(const db::RowSet& r, const QString& name)
{
    QVariantList out;
    for (qsizetype i = 0; i < r.size(); ++i)
        out << (r.value(i, name).isNull() ? QVariant() : r.value(i, name)); // a typed null compares as none
    return out;
}

// The values of one column as ints, by default the ID column. A null becomes 0 through toInt.
QList<int> ids(const db::RowSet& r, const QString& name = QStringLiteral("ID"))
{
    QList<int> out;
    for (const QVariant& v : column(r, name))
        out << v.toInt();
    return out;
}

// The routine names are plain ASCII, so Latin-1 text is enough.
db::RowSet call(db::Connection& c, const char* routine, db::Params p)
{
    return db::callRoutine(c, QString::fromLatin1(routine), p);
}

// Most routines here take a single named parameter; this builds that one-entry list.
db::Params args(const char* name, const QVariant& v)
{
    return db::Params{{QString::fromLatin1(name), v}};
}

} // namespace

class TestBrowseRoutines : public QObject {
    Q_OBJECT
private slots:
    // The browsing routines have to be registered before any slot calls them by name through
    // db::callRoutine.
    void initTestCase() { browse::registerRoutines(); }

    // One row per server, so every check below runs on SQLite and on PostgreSQL.
    void performerList_data() { test::addBackendColumn(); test::addBackendRows(); }
    void performerList()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // Four performers that cover each mark. ID 1 has notes only, 2 a publication only, 3 both,
        // and 4 has an empty note and Main 2, which makes it a name variant of ID 2.
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, FirstName, Text) VALUES (1, 'Цой', 'Виктор', 'биография')"));
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Publication) VALUES (2, 'Кино', :P)"),
                  {{QStringLiteral("P"), c.getDate()}});
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Text, Publication) VALUES (3, 'abba', 'x', :P)"),
                  {{QStringLiteral("P"), c.getDate()}});
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Main, Text) VALUES (4, 'КИНО', 2, '')"));
        const db::RowSet r = db::callRoutine(c, QStringLiteral("ListPerformerByName"), {});
        QStringList order;
        for (qsizetype i = 0; i < r.size(); ++i)
            order << r.value(i, QStringLiteral("LastName")).toString();
        // The expected order puts the Latin name first and "Кино" before "КИНО"; both servers have
        // to give exactly this order.
        QCOMPARE(order, (QStringList{QStringLiteral("abba"), QStringLiteral("Кино"), QStringLiteral("КИНО"), QStringLiteral("Цой")}));
        // Finds a row by its ID. It returns -1 when the ID is missing, so a missing row makes the
        // checks below read a row that does not exist.
        auto row = [&r](int id) {
            for (qsizetype i = 0; i < r.size(); ++i)
                if (r.value(i, QStringLiteral("ID")).toInt() == id)
                    return i;
            return qsizetype(-1);
        };
        // Marks: notes 1, publication 2, both 3, neither empty (an empty note is none).
        QCOMPARE(r.value(row(1), QStringLiteral("NoteIcon")).toInt(), 1);
        QCOMPARE(r.value(row(2), QStringLiteral("NoteIcon")).toInt(), 2);
        QCOMPARE(r.value(row(3), QStringLiteral("NoteIcon")).toInt(), 3);
        QVERIFY(r.value(row(4), QStringLiteral("NoteIcon")).isNull());
        // A name variant shows its main entry.
        QCOMPARE(r.value(row(4), QStringLiteral("GoID")).toInt(), 2);
        // A performer with no Main goes to itself.
        QCOMPARE(r.value(row(1), QStringLiteral("GoID")).toInt(), 1);
        QCOMPARE(r.value(row(1), QStringLiteral("FirstName")).toString(), QStringLiteral("Виктор"));
    }


    // What each filter value selects, for the performer list (ID) and the detail (PER) alike.
    void performerAlbums_data()
    {
        // The ID lists are exact and ordered. KD -1 means no filter: for performer 1 this is 10
        // and 13 (1975), then 11 and 12 (1979), then 14 (1980). Album 15 is Mercury's and is never
        // in Queen's list. Each case is added once for each server, named after the server.
        test::addBackendColumn();
        QTest::addColumn<int>("performer");
        QTest::addColumn<int>("kd");
        QTest::addColumn<QList<int>>("albums");
        for (const char* b : {"sqlite", "postgresql"}) {
            auto row = [b](const char* name, int performer, int kd, QList<int> albums) {
                QTest::newRow((QByteArray(b) + " " + name).constData())
                    << QString::fromLatin1(b) << performer << kd << albums;
            };
            row("every album and participation, by year", 1, -1, {10, 13, 11, 12, 14});
            row("studio", 1, 1, {10});
            row("singles of a name variant", 1, 3, {13});
            // The live filter brings the main album 11 and its edition 12 together.
            row("live, editions included", 1, 8, {11, 12});
            row("soundtracks: none", 1, 6, {});
            row("a compilation with one track", 1, 2, {14});
            row("participation by a track", 1, 5, {14});
            row("no hidden participation", 1, 14, {});
            // Mercury's credit on album 10 has Member set, so it counts as Queen's. It is left out
            // here and shows up only under the hidden-participation filter (14) in the next row.
            row("credit through a group is hidden from all", 2, -1, {14, 15});
            row("hidden participation", 2, 14, {10});
            row("own credit is a participation", 2, 5, {14});
            row("another value: own albums of that kind", 1, 4, {13});
            row("no such performer", 99, -1, {});
        }
    }
    // The performer list passes the performer as ID, the detail passes it as PER; the routine must
    // return the same albums for either name.
    void performerAlbums()
    {
        QFETCH(QString, backend);
        QFETCH(int, performer);
        QFETCH(int, kd);
        QFETCH(QList<int>, albums);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        test::fillBrowseCatalogue(cat.connection());
        db::Params list{{QStringLiteral("ID"), performer}, {QStringLiteral("KD"), kd}};
        db::Params detail{{QStringLiteral("PER"), performer}, {QStringLiteral("KD"), kd}};
        QCOMPARE(ids(call(cat.connection(), "GridPerformerAlbum", list)), albums);
        QCOMPARE(ids(call(cat.connection(), "GridPerformerAlbum", detail)), albums);
    }

    // The marks of an album row: bold when the collector has it, the other performer's marker,
    // what the collector holds it on, the year with its addition.
    void performerAlbumMarks_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Rows come in the order of the unfiltered list for Queen: 10, 13, 11, 12, 14.
    void performerAlbumMarks()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        const db::RowSet r = call(c, "GridPerformerAlbum", {{QStringLiteral("ID"), 1}, {QStringLiteral("KD"), -1}});
        // The column list is checked in full, names and order, since the windows read columns by
        // these names.
        QCOMPARE(r.columns, (QStringList{u"ID"_s, u"Kind"_s, u"Title"_s, u"Plate"_s, u"CD"_s, u"Mp3"_s, u"NoteIcon"_s, u"RecordYear"_s, u"Bold"_s,
                                         u"Order"_s, u"IsTitle"_s, u"MainPerformer"_s, u"MainPerformerFull"_s, u"NotPlay"_s}));
        QCOMPARE(column(r, u"Bold"_s), (QVariantList{1, 0, 1, 0, 0}));  // a CD of the collector's, an MP3 folder
        QCOMPARE(column(r, u"CD"_s), (QVariantList{true, false, false, false, false}));
        QCOMPARE(column(r, u"Plate"_s), (QVariantList{false, false, true, false, false})); // an LP, though not the collector's
        QCOMPARE(column(r, u"Mp3"_s), (QVariantList{false, false, true, false, false}));
        // Only the compilation 14, where Queen is on one track, is not one of Queen's own titles.
        QCOMPARE(column(r, u"IsTitle"_s), (QVariantList{1, 1, 1, 1, 0}));
        QCOMPARE(r.value(0, QStringLiteral("MainPerformer")), QVariant());
        // The name variant's single carries the variant's full name after a bullet. Queen's own
        // album 10 has no main-performer text, and the compilation names its main performer,
        // Various.
        QCOMPARE(r.value(1, QStringLiteral("MainPerformerFull")).toString(), QStringLiteral("• Queen +"));
        QCOMPARE(r.value(4, QStringLiteral("MainPerformer")).toString(), QStringLiteral("Various"));
        // The edition's title gets its description in brackets.
        QCOMPARE(r.value(3, QStringLiteral("Title")).toString(), QStringLiteral("Live Killers (remaster)"));
        QCOMPARE(r.value(0, QStringLiteral("RecordYear")).toString(), QStringLiteral("1975"));
        QCOMPARE(r.value(0, QStringLiteral("Kind")).toInt(), 1);
    }

    // Links both ways, own first; the detail adds web addresses under "U" keys.
    void performerLinks_data() { test::addBackendColumn(); test::addBackendRows(); }
    // ListPerformerLink returns Queen's own link to Mercury (Title 0) first, then May's link to
    // Queen, whose Title of 1 comes back as 3. The detail puts the link rows first, keyed "L" plus
    // the row ID, and adds the web address as a "U" row with the address text in LastName and the
    // URL in AddOn.
    void performerLinks()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        const db::RowSet list = call(c, "ListPerformerLink", args("ID", 1));
        QCOMPARE(ids(list, u"Link"_s), (QList<int>{2, 5}));
        QCOMPARE(column(list, u"Title"_s), (QVariantList{0, 3})); // own plain link; May's title link to Queen
        QCOMPARE(list.value(0, QStringLiteral("FirstName")).toString(), QStringLiteral("Freddie"));
        const db::RowSet detail = call(c, "GridPerformerLink", args("PF", 1));
        QCOMPARE(detail.size(), 3);
        QVERIFY(detail.value(0, QStringLiteral("Key")).toString().startsWith(u'L'));
        QCOMPARE(detail.value(0, QStringLiteral("Key")).toString().mid(1).toInt(), detail.value(0, QStringLiteral("ID")).toInt());
        QCOMPARE(column(detail, u"Title"_s), (QVariantList{0, 4, QVariant()}));
        QVERIFY(detail.value(2, QStringLiteral("Key")).toString().startsWith(u'U'));
        QCOMPARE(detail.value(2, QStringLiteral("LastName")).toString(), QStringLiteral("site"));
        QCOMPARE(detail.value(2, QStringLiteral("AddOn")).toString(), QStringLiteral("https://queen.example"));
        // Various has no links either way, so the list is empty.
        QCOMPARE(call(c, "ListPerformerLink", args("ID", 4)).size(), 0);
    }

    // Genres (main first, keyed "G"), and the commands that change a performer.
    void performerGenresAndCommands_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Queen's main genre is Glam (Performer.Genre 2), so Glam is first. Each row is keyed "G" plus
    // the genre ID.
    void performerGenresAndCommands()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        db::RowSet g = call(c, "GridPerformerGenre", args("PF", 1));
        QCOMPARE(column(g, u"GenreName"_s), (QVariantList{u"Glam"_s, u"Rock"_s}));
        QCOMPARE(column(g, u"Main"_s), (QVariantList{true, false}));
        QCOMPARE(column(g, u"Key"_s), (QVariantList{u"G2"_s, u"G1"_s}));
        QCOMPARE(ids(g, u"Genre"_s), (QList<int>{2, 1}));
        QCOMPARE(ids(g, u"Performer"_s), (QList<int>{1, 1}));
        // Passing the ID of the second row (Rock) makes Rock the main genre. The list then puts
        // Rock first, and Performer.Genre follows with 1.
        call(c, "ExecPerformerGenreMain", args("GN", g.value(1, QStringLiteral("ID"))));
        g = call(c, "GridPerformerGenre", args("PF", 1));
        QCOMPARE(column(g, u"GenreName"_s), (QVariantList{u"Rock"_s, u"Glam"_s}));
        QCOMPARE(c.scalar(QStringLiteral("SELECT Genre FROM Performer WHERE ID = 1")).toInt(), 1);

        // Without PQ the command sets PlayQuery to 1; with PQ false it sets it back to 0.
        call(c, "ExePlayQuery", args("ID", 2));
        QCOMPARE(c.scalar(QStringLiteral("SELECT PlayQuery FROM Performer WHERE ID = 2")).toInt(), 1);
        call(c, "ExePlayQuery", {{QStringLiteral("ID"), 2}, {QStringLiteral("PQ"), false}});
        QCOMPARE(c.scalar(QStringLiteral("SELECT PlayQuery FROM Performer WHERE ID = 2")).toInt(), 0);
    }

    // Media of an album: physical ones, then MP3 folders as "MP".
    void albumMedia_data() { test::addBackendColumn(); test::addBackendRows(); }
    void albumMedia()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        // For album 11 the LP medium 30 comes first, named "number • year • maker" with the
        // maker's firm ID in Studio. The MP3 folder 41 follows with kind "MP", named "place:
        // path", and a null Studio.
        const db::RowSet m = call(c, "ListMediumByAlbum", args("ID", 11));
        QCOMPARE(m.columns, (QStringList{u"ID"_s, u"Kind"_s, u"Name"_s, u"Studio"_s}));
        QCOMPARE(column(m, u"Kind"_s), (QVariantList{u"LP"_s, u"MP"_s}));
        QCOMPARE(column(m, u"Name"_s), (QVariantList{u"EMSP 330 • 1979 • EMI"_s, u"disk: /Queen/1979"_s}));
        QCOMPARE(column(m, u"Studio"_s), (QVariantList{7, QVariant()}));
        QCOMPARE(ids(m), (QList<int>{30, 41}));
    }

    // The album detail's lists: tracks, credits (with the track performers that have none),
    // issues and relations, and the commands that change them.
    void albumLists_data() { test::addBackendColumn(); test::addBackendRows(); }
    void albumLists()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        // Track numbers come back as text. A track with its own performer gets that name after a
        // bullet, and IsLyrics is true only for the track with lyrics.
        const db::RowSet t = call(c, "ListAlbumTrack", args("ALB", 10));
        QCOMPARE(column(t, u"Number"_s), (QVariantList{u"1"_s, u"3"_s}));
        QCOMPARE(column(t, u"Title"_s), (QVariantList{u"Death on Two Legs"_s, u"Good Company • Brian May"_s}));
        QCOMPARE(column(t, u"IsLyrics"_s), (QVariantList{false, true}));
        QCOMPARE(column(t, u"IsVideo"_s), (QVariantList{false, false}));

        // Mercury's credit is a member credit, so "(Queen)" is added, and it is bold with icon 2.
        // May has no credit row, only track 3, so he is listed from the tracks as "треки 3", with
        // a null ID and no icon.
        const db::RowSet r = call(c, "ListAlbumRole", args("ALB", 10));
        QCOMPARE(column(r, u"PerformerRole"_s), (QVariantList{u"Freddie Mercury: vocals (Queen)"_s, u"Brian May: треки 3"_s}));
        QCOMPARE(column(r, u"Bold"_s), (QVariantList{1, 0}));
        QCOMPARE(column(r, u"Icon"_s), (QVariantList{2, QVariant()}));
        QCOMPARE(ids(r, u"Performer"_s), (QList<int>{2, 5}));
        QVERIFY(r.value(1, QStringLiteral("ID")).isNull());
        QCOMPARE(r.value(0, QStringLiteral("PerformerName")).toString(), QStringLiteral("Freddie Mercury"));
        QCOMPARE(r.value(0, QStringLiteral("AlbumRoleName")).toString(), QStringLiteral("vocals (Queen)"));

        // For album 11 the issues come first with the main one (21) before 20, then the edition
        // 12, the medium 30 and the MP3 folder 41. Each key is KindKey followed by the ID, so the
        // folder is "3" + "41". Only the medium cannot be edited; the edition and the folder
        // cannot be deleted.
        const db::RowSet i = call(c, "GridAlbumRelease", args("AL", 11));
        QCOMPARE(column(i, u"Key"_s), (QVariantList{u"I21"_s, u"I20"_s, u"A12"_s, u"M30"_s, u"341"_s}));
        QCOMPARE(column(i, u"KindKey"_s), (QVariantList{u"I"_s, u"I"_s, u"A"_s, u"M"_s, u"3"_s}));
        QCOMPARE(column(i, u"Kind"_s), (QVariantList{u"CD"_s, u"LP"_s, u"Ред"_s, u"LP"_s, u"Mp3"_s}));
        QCOMPARE(column(i, u"CanEdit"_s), (QVariantList{1, 1, 1, 0, 1}));
        QCOMPARE(column(i, u"CanDelete"_s), (QVariantList{1, 1, 0, 1, 0}));
        QCOMPARE(column(i, u"FirmName"_s), (QVariantList{u"EMI"_s, QVariant(), u"Queen"_s, u"EMI"_s, u"disk"_s}));
        QCOMPARE(column(i, u"Number"_s), (QVariantList{u"CDP 79"_s, QVariant(), u"Live Killers (remaster)"_s, u"EMSP 330"_s, u"/Queen/1979"_s}));
        QCOMPARE(column(i, u"Year"_s), (QVariantList{u"1991"_s, u"1979"_s, u"1979"_s, u"1979"_s, QVariant()}));
        // The edition sees its main edition.
        QCOMPARE(column(call(c, "GridAlbumRelease", args("AL", 12)), u"Key"_s), (QVariantList{u"A11"_s}));

        // Making issue 20 main also clears the main flag of issue 21, so album 11 keeps exactly
        // one main issue.
        call(c, "ExecIssueMain", args("IS", 20));
        QCOMPARE(c.scalar(QStringLiteral("SELECT SUM(Main) FROM AlbumIssue WHERE Album = 11")).toInt(), 1);
        QCOMPARE(c.scalar(QStringLiteral("SELECT Main FROM AlbumIssue WHERE ID = 20")).toInt(), 1);
        // Three tracks get authors (two on album 10, one on 14). Clearing album 10 leaves only
        // album 14's track set.
        c.execute(QStringLiteral("UPDATE Track SET Authors = 'Mercury' WHERE Album IN (10, 14)"));
        call(c, "ExecAlbumClearTrackAuthors", args("AL", 10));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE Authors IS NOT NULL")).toInt(), 1);
    }


    // Search by a word: inside names and titles, case and ё aside, each kind in name order; the
    // index follows renames and deletes; signs are plain text; a short word finds names that
    // begin with it.
    void search_data()
    {
        // Each expected entry is "kind:ID"; the ID column read depends on the kind, see the search
        // slot. The lists are ordered, so name order within a kind is checked too.
        test::addBackendColumn();
        QTest::addColumn<QString>("word");
        QTest::addColumn<QStringList>("found"); // kind:ID of the found object
        for (const char* b : {"sqlite", "postgresql"}) {
            auto row = [b](const char* name, const char* word, QStringList found) {
                QTest::newRow((QByteArray(b) + " " + name).constData()) << QString::fromLatin1(b) << QString::fromUtf8(word) << found;
            };
            row("performers, any case", "QUEEN", {u"1:1"_s, u"1:3"_s});
            row("inside a title", "ill", {u"2:11"_s, u"2:12"_s});
            row("a track, with its album and performer", "legs", {u"3:1"_s});
            row("ё found by е", "елоч", {u"3:4"_s});
            row("е found by ё", "ЁЛК", {u"1:6"_s});
            row("signs are text", "100%", {u"3:5"_s});
            // The underscore must match itself, not any character, so "10_" does not find "100%
            // Pure".
            row("no wildcard", "10_", {});
            // "m" is short, so it matches only at the start of a name. May comes before Mercury,
            // and "Queen + " is not matched by its inner letters.
            row("short word: names that begin with it", "m", {u"1:5"_s, u"1:2"_s});
            row("nothing", "  ", {});
            row("no match", "zzz", {});
        }
    }
    void search()
    {
        QFETCH(QString, backend);
        QFETCH(QString, word);
        QFETCH(QStringList, found);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        // Extra rows for the ё cases and for literal signs. The tracks get IDs 4 and 5, after the
        // fixture's three tracks.
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (6, 'Ёлка')"));
        c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Number, Title, Lyrics) VALUES (4, 14, 5, 'Ёлочка', 'слова')"));
        c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Number, Title) VALUES (5, 14, 6, '100% Pure')"));
        const db::RowSet r = call(c, "ListSearch", args("Search", word));
        QStringList got;
        for (qsizetype i = 0; i < r.size(); ++i) {
            const int kind = r.value(i, u"Kind"_s).toInt();
            // Kind 1 is a performer, 2 an album, anything else a track, and each kind reports the
            // ID of its own column.
            const char* idColumn = kind == 1 ? "Performer" : kind == 2 ? "Album" : "Track";
            got << QStringLiteral("%1:%2").arg(kind).arg(r.value(i, QString::fromLatin1(idColumn)).toInt());
        }
        QCOMPARE(got, found);
    }

    void searchRowsAndIndexUpkeep_data() { test::addBackendColumn(); test::addBackendRows(); }
    // A search row names its object as "performer • album (year) • number. title". NoteIcon is
    // null without lyrics and 1 with them, and an album hit has a null Track.
    void searchRowsAndIndexUpkeep()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        db::RowSet r = call(c, "ListSearch", args("Search", u"legs"_s));
        QCOMPARE(r.columns, (QStringList{u"Kind"_s, u"Performer"_s, u"Album"_s, u"Track"_s, u"Name"_s, u"NoteIcon"_s}));
        QCOMPARE(r.value(0, u"Name"_s).toString(), u"Queen • A Night at the Opera (1975) • 1. Death on Two Legs"_s);
        QCOMPARE(r.value(0, u"Performer"_s).toInt(), 1);
        QCOMPARE(r.value(0, u"Album"_s).toInt(), 10);
        QVERIFY(r.value(0, u"NoteIcon"_s).isNull());
        r = call(c, "ListSearch", args("Search", u"company"_s)); // a track with lyrics
        QCOMPARE(r.value(0, u"NoteIcon"_s).toInt(), 1);
        r = call(c, "ListSearch", args("Search", u"rhapsody"_s));
        QCOMPARE(r.value(0, u"Name"_s).toString(), u"Queen + • Bohemian Rhapsody (1975)"_s);
        QVERIFY(r.value(0, u"Track"_s).isNull());

        // Each change is followed by searches: after a rename the old word finds nothing and the
        // new one finds the object, and a deleted track can no longer be found, so the search
        // index is updated with every write.
        c.execute(QStringLiteral("UPDATE Album SET Title = 'Radio Ga Ga' WHERE ID = 13"));
        QCOMPARE(call(c, "ListSearch", args("Search", u"rhapsody"_s)).size(), 0);
        QCOMPARE(call(c, "ListSearch", args("Search", u"radio"_s)).size(), 1);
        c.execute(QStringLiteral("UPDATE Performer SET FirstName = 'Farrokh' WHERE ID = 2"));
        QCOMPARE(call(c, "ListSearch", args("Search", u"farrokh"_s)).size(), 1);
        QCOMPARE(call(c, "ListSearch", args("Search", u"freddie"_s)).size(), 0);
        c.execute(QStringLiteral("DELETE FROM Track WHERE Title = 'Flash'"));
        QCOMPARE(call(c, "ListSearch", args("Search", u"flash"_s)).size(), 0);
        // A copy of an album is found as well.
        db::callRoutine(c, u"ExecAlbumCopy"_s, {{u"AL"_s, 10}});
        QCOMPARE(call(c, "ListSearch", args("Search", u"opera"_s)).size(), 2);
    }


    // Tasks: the open ones newest first, all of them, one group's; an object's open tasks;
    // headings; done; and the wanted albums.
    void tasksAndWanted_data() { test::addBackendColumn(); test::addBackendRows(); }
    void tasksAndWanted()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        // Open tasks for a performer, an album and a general ('C', object 0), each created later
        // than the one before, and a done performer task created last.
        const char* tasks[] = {
            "INSERT INTO Task (ID, Kind, Object, Task, Created, Done) VALUES (1, 'P', 1, 'дискография', '2026-01-01 10:00:00', 0)",
            "INSERT INTO Task (ID, Kind, Object, Task, Created, Done) VALUES (2, 'A', 10, 'обложка', '2026-02-01 10:00:00', 0)",
            "INSERT INTO Task (ID, Kind, Object, Task, Created, Done) VALUES (3, 'C', 0, 'общее', '2026-03-01 10:00:00', 0)",
            "INSERT INTO Task (ID, Kind, Object, Task, Created, Done) VALUES (4, 'P', 2, 'сделано', '2026-04-01 10:00:00', 1)",
            "UPDATE Album SET Need = 1 WHERE ID IN (11, 15)",
        };
        for (const char* sql : tasks)
            c.execute(QString::fromUtf8(sql));
        auto list = [&c](int dn, int gr) {
            return db::callRoutine(c, u"ListTask"_s, {{u"DN"_s, dn}, {u"GR"_s, gr}});
        };
        // DN 1 lists open tasks only, newest first, keyed kind plus object. The album task names
        // its object as "performer • album (year)", the general task has icon 0 and group 0.
        db::RowSet r = list(1, 0);
        QCOMPARE(column(r, u"Key"_s), (QVariantList{u"C0"_s, u"A10"_s, u"P1"_s}));
        QCOMPARE(column(r, u"Icon"_s), (QVariantList{0, 2, 1}));
        QCOMPARE(column(r, u"ObjectGroup"_s), (QVariantList{0, 1, 1}));
        QCOMPARE(r.value(1, u"Object"_s).toString(), u"Queen • A Night at the Opera (1975)"_s);
        QCOMPARE(r.value(2, u"Object"_s).toString(), u"Queen"_s);
        QCOMPARE(r.value(2, u"Date"_s).toDateTime(), QDateTime(QDate(2026, 1, 1), QTime(10, 0)));
        QCOMPARE(call(c, "GrigObjeclList", args("KEY", u"P1"_s)).value(0, u"TaskMoment"_s).toDate(), QDate(2026, 1, 1));
        // DN 2 lists all four tasks, the done one included; GR 1 keeps only tasks bound to an
        // object, so the general task drops out.
        QCOMPARE(list(2, 0).size(), 4);
        QCOMPARE(column(list(1, 1), u"Key"_s), (QVariantList{u"A10"_s, u"P1"_s}));
        QCOMPARE(column(call(c, "GrigObjeclList", args("KEY", u"P1"_s)), u"Task"_s), (QVariantList{u"дискография"_s}));
        QCOMPARE(call(c, "GrigObjeclList", args("KEY", u"P2"_s)).size(), 0); // done
        QCOMPARE(db::callRoutine(c, u"EditTaskHead"_s, {{u"KD"_s, u"P"_s}, {u"ID"_s, 1}}).value(0, u"Head"_s).toString(),
                 u"Исполнитель: Queen"_s);
        QCOMPARE(db::callRoutine(c, u"EditTaskHead"_s, {{u"KD"_s, u"C"_s}, {u"ID"_s, 0}}).value(0, u"Head"_s).toString(),
                 u"Общее задание"_s);
        // Once task 2 is done, the open list loses A10 and keeps the others in the same order.
        call(c, "ExecTaskDone", args("ID", 2));
        QCOMPARE(column(list(1, 0), u"Key"_s), (QVariantList{u"C0"_s, u"P1"_s}));

        // Album 15 comes before 11. Only 11 has an LP and an MP3 folder, and its folder's ID is
        // returned in mp3ID; albums without one get a null there.
        const db::RowSet need = call(c, "ListAlbumNeed", {});
        QCOMPARE(column(need, u"AlbumID"_s), (QVariantList{15, 11}));
        QCOMPARE(column(need, u"Plate"_s), (QVariantList{false, true}));
        QCOMPARE(column(need, u"mp3"_s), (QVariantList{false, true}));
        QCOMPARE(column(need, u"mp3ID"_s), (QVariantList{QVariant(), 41}));
        QCOMPARE(column(need, u"Performer"_s), (QVariantList{u"Freddie Mercury"_s, u"Queen"_s}));
    }


    // The lists and the command of the editing frames.
    void editingLists_data() { test::addBackendColumn(); test::addBackendRows(); }
    void editingLists()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        test::fillBrowseCatalogue(c);
        // Calls a routine with two named parameters.
        auto two = [&c](const char* routine, const char* p1, const QVariant& v1, const char* p2, const QVariant& v2) {
            return db::callRoutine(c, QString::fromLatin1(routine), {{QString::fromLatin1(p1), v1}, {QString::fromLatin1(p2), v2}});
        };
        QCOMPARE(ids(two("LookupAlbumMaster", "PL", 1, "KD", 2)), (QList<int>{11})); // 12 is an edition
        QCOMPARE(ids(two("LookupAlbumMaster", "PL", 1, "KD", 0)), (QList<int>{10, 11}));
        // With PL -1 the lookup returns five rows instead of the four returned for performer 1.
        QCOMPARE(ids(two("LookupAlbumPerformer", "PL", 1, "AL", 10)), (QList<int>{5, 2, 1, 3}));
        QCOMPARE(two("LookupAlbumPerformer", "PL", -1, "AL", 10).size(), 5);
        // The main issue reads "kind • year • firm catalogue number"; album 10 has no issues, so
        // no row.
        QCOMPARE(call(c, "LookupAlbumIssueMain", args("AL", 11)).value(0, u"IssueName"_s).toString(), u"CD • 1991 • EMI CDP 79"_s);
        QCOMPARE(call(c, "LookupAlbumIssueMain", args("AL", 10)).size(), 0);
        QCOMPARE(db::callRoutine(c, u"LookupAlbumСompound"_s).size(), 4);
        const db::RowSet choice = call(c, "LookupAlbumChoice", args("PL", 1));
        // The choice list holds Queen's albums and the variant's single, but not the compilation
        // 14. Each title carries its year and, for another performer, that name after a bullet.
        QCOMPARE(ids(choice), (QList<int>{10, 13, 11, 12}));
        QCOMPARE(choice.value(1, u"Title"_s).toString(), u"Bohemian Rhapsody (1975) • Queen +"_s);
        QVERIFY(choice.value(0, u"Order"_s).toString().startsWith(u"1975"_s));
        // The performer and album finders match case aside; a short word again matches only the
        // start of a name.
        QCOMPARE(ids(call(c, "GridPerformerFind", args("NM", u"QUE"_s))), (QList<int>{1, 3}));
        QCOMPARE(ids(call(c, "GridPerformerFind", args("NM", u"m"_s))), (QList<int>{5, 2}));
        QCOMPARE(ids(call(c, "GridAlbumFind", args("TL", u"kill"_s))), (QList<int>{11, 12}));
        // Queen's albums on which Mercury has no credit are 11 and 12; 10 has his credit.
        QCOMPARE(ids(two("ListMemberNoRole", "PR", 2, "GR", 1)), (QList<int>{11, 12}));
        db::RowSet roles = two("ListMemberRole", "PR", 2, "GR", 1);
        QCOMPARE(ids(roles, u"Album"_s), (QList<int>{10}));
        QCOMPARE(roles.value(0, u"RoleText"_s).toString(), u"vocals"_s);
        QCOMPARE(roles.value(0, u"Member"_s).toBool(), true);
        // Adding a credit on album 11 stores Master 1, and 11 moves from the uncredited list to
        // the credited one, leaving only 12 without.
        db::callRoutine(c, u"InsertMemberRole"_s, {{u"AL"_s, 11}, {u"PR"_s, 2}, {u"RL"_s, u"piano"_s}, {u"MM"_s, true}});
        roles = two("ListMemberRole", "PR", 2, "GR", 1);
        QCOMPARE(ids(roles, u"Album"_s), (QList<int>{10, 11}));
        QCOMPARE(c.scalar(u"SELECT Master FROM AlbumRole WHERE Album = 11 AND Performer = 2"_s).toInt(), 1);
        QCOMPARE(ids(two("ListMemberNoRole", "PR", 2, "GR", 1)), (QList<int>{12}));
        QCOMPARE(column(call(c, "ListPerformerURL", args("PF", 1)), u"URL"_s), (QVariantList{u"https://queen.example"_s}));
        QCOMPARE(column(call(c, "ListPerformerGenre", args("ID", 1)), u"Name"_s), (QVariantList{u"Glam"_s, u"Rock"_s}));
    }

    // The expected value is the row index in the list built by the test (abba, Кино, КИНО, Цой),
    // or -1 when nothing matches.
    void findAsYouType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("one letter") << QStringLiteral("К") << 1;
        QTest::newRow("two letters") << QStringLiteral("Ки") << 1;
        // Upper-case "КИ" finds "КИНО" (row 2), not "Кино" (row 1), so the case typed decides the
        // row.
        QTest::newRow("case as typed") << QStringLiteral("КИ") << 2;
        QTest::newRow("blanks trimmed") << QStringLiteral("  Цо ") << 3;
        QTest::newRow("nothing begins so") << QStringLiteral("Я") << -1;
        QTest::newRow("lower case finds no capital") << QStringLiteral("цой") << -1;
        // Empty text selects the first row.
        QTest::newRow("nothing typed: the first row") << QString() << 0;
    }
    void findAsYouType()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        db::RowSet r;
        r.columns = QStringList{QStringLiteral("ID"), QStringLiteral("LastName"), QStringLiteral("NameSort")};
        // Each row gets ID 1 to 4, the name, and the name folded by catalogue::foldName as
        // NameSort, the columns a performer list would carry.
        for (const char* name : {"abba", "Кино", "КИНО", "Цой"})
            r.rows << QVariantList{int(r.rows.size() + 1), QString::fromUtf8(name), catalogue::foldName(QString::fromUtf8(name))};
        QCOMPARE(browse::findAsYouType(r, text), row);
    }
};

// The tests need no windows, so a GUI-less application runs them.
QTEST_GUILESS_MAIN(TestBrowseRoutines)
#include "test_browseroutines.moc"
