// Rows read ahead on a second connection: the same rows the writers would read themselves, and
// nothing (never a wait without end) where no second connection can be had.
#include "catalogue/demogenerator.h"
#include "export/encyclroutines.h"
#include "export/listprefetch.h"
#include "export/pageprefetch.h"
#include "platform/db/routines.h"
#include "support/testcatalogue.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace vintora;
using namespace vintora::export_;

class TestPagePrefetch : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { registerRoutines(); }
    void readAheadRowsAreTheDirectRows_data();
    void readAheadRowsAreTheDirectRows();
    void writersReadingThemselvesGetTheSameRows_data();
    void writersReadingThemselvesGetTheSameRows();
    void rowsAheadBoundTheReader_data();
    void rowsAheadBoundTheReader();
    void noSecondConnectionGivesNothing_data();
    void noSecondConnectionGivesNothing();
    void creditsThroughGroupsInTheirOrder();
    void tracksWithoutNumberCountAsZero_data();
    void composedNamesAreTheServers_data();
    void newestFoldersAndCounts_data();
    void newestFoldersAndCounts();
    void composedNamesAreTheServers();
    void tracksWithoutNumberCountAsZero();
    void listsReadAheadAreTheDirectLists_data();
    void listsReadAheadAreTheDirectLists();
};

namespace {

void compareRows(const db::RowSet& ahead, const db::RowSet& direct, const QString& what)
{
    QVERIFY2(ahead.columns == direct.columns, qPrintable(what));
    QVERIFY2(ahead.rows == direct.rows, qPrintable(what));
}

// A small demo catalogue, every object owed: the work list of its full run.
std::vector<WorkItem> demoWork(db::Connection& c)
{
    catalogue::DemoOptions options;
    options.performers = 40;
    catalogue::generateDemo(c, options);
    return dueWork(c);
}

} // namespace

void TestPagePrefetch::readAheadRowsAreTheDirectRows_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// Every routine a page writer calls for an item is answered from what was read ahead, with the
// rows a direct call gives; a routine or key the reader did not read is not answered.
void TestPagePrefetch::readAheadRowsAreTheDirectRows()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    const std::vector<WorkItem> work = demoWork(c);
    QVERIFY(work.size() > 40);
    PagePrefetch prefetch(cat.url(), work);
    int answered = 0;
    for (size_t i = 0; i < work.size(); ++i) {
        prefetch.reach(i);
        const auto [kind, id] = work[i];
        QList<std::pair<QString, QString>> asked;
        if (kind == u'A')
            asked = {{u"EncyclAlbumInfo"_s, u"@AL"_s}, {u"EncyclAlbumPerformer"_s, u"@AL"_s}, {u"EncyclAlbumEdit"_s, u"@AL"_s},
                     {u"EncyclAlbumRelease"_s, u"@AL"_s}, {u"EncyclAlbumTrack"_s, u"@ID"_s}, {u"EncyclAlbumRole"_s, u"@ID"_s}};
        else if (kind == u'P')
            asked = {{u"EncyclPerformerInfo"_s, u"@PR"_s}};
        else if (kind == u'G')
            asked = {{u"EncyclGenreInfo"_s, u"@GN"_s}};
        for (const auto& [routine, param] : asked) {
            const db::Params params{{param, id}};
            const std::optional<db::RowSet> ahead = prefetch.take(routine, params);
            QVERIFY2(ahead.has_value(), qPrintable(routine + u' ' + QString::number(id)));
            compareRows(*ahead, db::callRoutine(c, routine, params), routine + u' ' + QString::number(id));
            ++answered;
        }
        QVERIFY(!prefetch.take(u"EncyclAlbumInfo"_s, {{u"@AL"_s, -1}}).has_value());
        QVERIFY(!prefetch.take(u"EncyclStatistics"_s, {}).has_value());
    }
    QVERIFY(answered > 100);

    // The firm and genre pages, reached by kind and key; items passed over are dropped.
    std::vector<WorkItem> pages;
    for (const QVariantList& row : c.select(u"SELECT ID FROM Firm ORDER BY ID"_s).rows)
        pages.push_back({u'S', row.at(0).toInt()});
    pages.push_back({u'G', c.scalar(u"SELECT MIN(ID) FROM Genre"_s).toInt()});
    PagePrefetch listed(cat.url(), pages, PagePrefetch::Recipe::FirmGenreList);
    for (size_t i = 0; i < pages.size(); i += (i + 3 < pages.size() ? 3 : 1)) {
        const WorkItem item = pages[i];
        listed.reach(item);
        const bool firm = item.kind == u'S';
        const QString routine = firm ? u"EncyclStudioAlbum"_s : u"EncyclGenrePerformer"_s;
        const db::Params params{{firm ? u"@ST"_s : u"@GN"_s, item.id}};
        const std::optional<db::RowSet> ahead = listed.take(routine, params);
        QVERIFY2(ahead.has_value(), qPrintable(routine + u' ' + QString::number(item.id)));
        compareRows(*ahead, db::callRoutine(c, routine, params), routine);
    }
    listed.reach(WorkItem{u'S', -5});
    QVERIFY(!listed.take(u"EncyclStudioInfo"_s, {{u"@ST"_s, -5}}).has_value());
}

void TestPagePrefetch::writersReadingThemselvesGetTheSameRows_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// Writers that do not wait read for themselves what is not ready, and the reader skips it (an
// item it has begun is waited for, and the next one is then the writers'): whatever the race,
// every answer is the direct rows of the item reached, an album's tracks taken from the block
// read around it included, and the list is gone through to its end.
void TestPagePrefetch::writersReadingThemselvesGetTheSameRows()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    const std::vector<WorkItem> work = demoWork(c);
    PagePrefetch prefetch(cat.url(), work, PagePrefetch::Recipe::DueObjects, PagePrefetch::Behind::ReadThemselves);
    for (size_t i = 0; i < work.size(); ++i) {
        prefetch.reach(i);
        const auto [kind, id] = work[i];
        const QString routine = kind == u'A' ? u"EncyclAlbumTrack"_s : kind == u'P' ? u"EncyclPerformerInfo"_s : u"EncyclGenreInfo"_s;
        const db::Params params{{kind == u'A' ? u"@ID"_s : kind == u'P' ? u"@PR"_s : u"@GN"_s, id}};
        const db::RowSet direct = db::callRoutine(c, routine, params); // the writers' own read
        if (const std::optional<db::RowSet> ahead = prefetch.take(routine, params))
            compareRows(*ahead, direct, routine + u' ' + QString::number(id));
    }
}

void TestPagePrefetch::rowsAheadBoundTheReader_data()
{
    QTest::addColumn<bool>("wait");
    QTest::newRow("writers wait") << true;
    QTest::newRow("writers read themselves") << false;
}

// A reader that may hold hardly any rows ahead still reads the few items a waiting writer asks
// for (it would wait for the writer, and the writer for it), and what it answers is right.
void TestPagePrefetch::rowsAheadBoundTheReader()
{
    QFETCH(bool, wait);
    VINTORA_OPEN_CATALOGUE(cat, u"sqlite"_s);
    db::Connection& c = cat.connection();
    demoWork(c);
    std::vector<WorkItem> pages;
    for (const QVariantList& row : c.select(u"SELECT ID FROM Firm ORDER BY ID"_s).rows)
        pages.push_back({u'S', row.at(0).toInt()});
    QVERIFY(pages.size() > 8);
    PagePrefetch listed(cat.url(), pages, PagePrefetch::Recipe::FirmGenreList,
                        wait ? PagePrefetch::Behind::Wait : PagePrefetch::Behind::ReadThemselves, 1);
    int answered = 0;
    for (const WorkItem& item : pages) {
        listed.reach(item);
        const db::Params params{{u"@ST"_s, item.id}};
        const db::RowSet direct = db::callRoutine(c, u"EncyclStudioAlbum"_s, params);
        if (const std::optional<db::RowSet> ahead = listed.take(u"EncyclStudioAlbum"_s, params)) {
            compareRows(*ahead, direct, u"EncyclStudioAlbum "_s + QString::number(item.id));
            ++answered;
        }
    }
    if (wait)
        QCOMPARE(answered, int(pages.size()));
}

void TestPagePrefetch::noSecondConnectionGivesNothing_data()
{
    QTest::addColumn<QString>("url");
    QTest::newRow("in memory") << u"sqlite::memory:"_s;
    QTest::newRow("cannot be opened") << u"sqlite:///proc/vintora-none/catalogue.db"_s;
}

void TestPagePrefetch::noSecondConnectionGivesNothing()
{
    QFETCH(QString, url);
    const std::vector<WorkItem> work{{u'A', 1}, {u'P', 1}};
    PagePrefetch prefetch(url, work);
    for (size_t i = 0; i < work.size(); ++i) {
        prefetch.reach(i);
        QVERIFY(!prefetch.take(u"EncyclAlbumInfo"_s, {{u"@AL"_s, 1}}).has_value());
    }
    ListPrefetch lists(url, {u"EncyclStatistics"_s});
    QVERIFY(!lists.take(u"EncyclStatistics"_s).has_value());
}

// Members credited through groups that have no credit of their own close the credit list, group
// by group in the order of their first credit, every run the same: album by album and in a block.
void TestPagePrefetch::creditsThroughGroupsInTheirOrder()
{
    VINTORA_OPEN_CATALOGUE(cat, u"sqlite"_s);
    db::Connection& c = cat.connection();
    c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (1, 'Band')"_s);
    c.execute(u"INSERT INTO Album (ID, Performer, Title) VALUES (1, 1, 'One'), (2, 1, 'Two')"_s);
    QList<int> expected;
    // Eight groups, each with two members credited apart, the groups' first credits in an order
    // no hash keeps: 80, 10, 70, 20, ...
    const QList<int> groups{80, 10, 70, 20, 60, 30, 50, 40};
    for (const int group : groups)
        c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (:G, 'Group'), (:A, 'First'), (:B, 'Second')"_s,
                  {{u"G"_s, group}, {u"A"_s, group + 1}, {u"B"_s, group + 2}});
    for (const int group : groups)
        c.execute(u"INSERT INTO AlbumRole (Album, Performer, Master) VALUES (1, :M, :G)"_s, {{u"M"_s, group + 1}, {u"G"_s, group}});
    for (const int group : groups) {
        c.execute(u"INSERT INTO AlbumRole (Album, Performer, Master) VALUES (1, :M, :G)"_s, {{u"M"_s, group + 2}, {u"G"_s, group}});
        expected << group + 1 << group + 2;
    }
    c.execute(u"INSERT INTO AlbumRole (Album, Performer) VALUES (1, 1), (2, 1)"_s); // the band's own credit leads
    expected.prepend(1);
    const db::RowSet one = db::callRoutine(c, u"EncyclAlbumRole"_s, {{u"@ID"_s, 1}});
    QList<int> got;
    for (qsizetype i = 0; i < one.size(); ++i)
        got << one.value(i, u"Performer"_s).toInt();
    QCOMPARE(got, expected);
    const QHash<int, db::RowSet> block = detail::albumRolesOf(c, {1, 2, 3});
    QCOMPARE(block.value(1).rows, one.rows);
    QCOMPARE(block.value(2).rows, db::callRoutine(c, u"EncyclAlbumRole"_s, {{u"@ID"_s, 2}}).rows);
    QVERIFY(block.value(3).rows.isEmpty());
}

void TestPagePrefetch::listsReadAheadAreTheDirectLists_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// The index pages' lists come with the rows a direct call gives, each once; a routine not
// listed is not answered (and not waited for).
void TestPagePrefetch::listsReadAheadAreTheDirectLists()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    demoWork(c);
    const QStringList routines{u"EncyclAlbumTop"_s, u"EncyclAlbumMp3Last"_s, u"EncyclAlbumNeed"_s, u"EncyclStatistics"_s};
    ListPrefetch lists(cat.url(), routines);
    QVERIFY(!lists.take(u"EncyclPublicateLast"_s).has_value());
    for (const QString& routine : routines) {
        const std::optional<db::RowSet> ahead = lists.take(routine);
        QVERIFY2(ahead.has_value(), qPrintable(routine));
        QVERIFY2(!ahead->isEmpty(), qPrintable(routine));
        compareRows(*ahead, db::callRoutine(c, routine), routine);
        QVERIFY2(!lists.take(routine).has_value(), qPrintable(routine));
    }
}

void TestPagePrefetch::tracksWithoutNumberCountAsZero_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// Tracks come by number, one without a number counting as 0, then by key, on both servers (which
// sort a missing number apart), album by album and in a block; a track by another performer
// than the album's names that performer, one by the album's own does not; a track with a video
// link is marked so, read either way.
void TestPagePrefetch::tracksWithoutNumberCountAsZero()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (1, 'Band'), (2, 'Guest')"_s);
    c.execute(u"INSERT INTO Album (ID, Performer, Title) VALUES (1, 1, 'Mixed'), (2, 1, 'Plain')"_s);
    c.execute(u"INSERT INTO Track (ID, Album, Number, Title, Performer) VALUES (11, 1, 2, 'k11', NULL), "
              "(12, 1, NULL, 'k12', 2), (13, 1, 0, 'k13', 1), (14, 1, 1, 'k14', NULL), (15, 1, NULL, 'k15', NULL), "
              "(16, 1, -1, 'k16', NULL), (21, 2, 2, 'p21', NULL), (22, 2, 1, 'p22', NULL)"_s);
    c.execute(u"UPDATE Track SET Description = 'live', Length = '3:00' WHERE ID = 12"_s);
    c.execute(u"UPDATE Track SET Description = '  ', Length = '4:10' WHERE ID = 13"_s);
    c.execute(u"INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('T', 13, 'Clip', 'http://example.org/13'), "
              "('P', 14, 'Not a video', 'http://example.org/p14')"_s);
    const QStringList mixed{u"k16"_s, u"k12"_s, u"k13"_s, u"k15"_s, u"k14"_s, u"k11"_s};
    const QStringList plain{u"p22"_s, u"p21"_s};
    const auto titles = [](const db::RowSet& r) {
        QStringList out;
        for (qsizetype i = 0; i < r.rows.size(); ++i)
            out << r.value(i, u"Title"_s).toString();
        return out;
    };
    const db::RowSet one = db::callRoutine(c, u"EncyclAlbumTrack"_s, {{u"@ID"_s, 1}});
    QCOMPARE(titles(one), mixed);
    QCOMPARE(titles(db::callRoutine(c, u"EncyclAlbumTrack"_s, {{u"@ID"_s, 2}})), plain);
    QCOMPARE(one.value(1, u"AddOn"_s).toString(), u" (live) [3:00] \u2022 Guest"_s);
    QCOMPARE(one.value(2, u"AddOn"_s).toString(), u" [4:10]"_s);
    QCOMPARE(one.value(3, u"AddOn"_s).toString(), QString());
    QStringList videos;
    for (qsizetype i = 0; i < one.size(); ++i) {
        if (one.value(i, u"IsVideo"_s).toBool())
            videos << one.value(i, u"Title"_s).toString();
    }
    QCOMPARE(videos, QStringList{u"k13"_s});
    const QHash<int, db::RowSet> block = detail::albumTracksOf(c, {2, 1}, detail::tracksWithVideo(c));
    QCOMPARE(titles(block.value(1)), mixed);
    QCOMPARE(titles(block.value(2)), plain);
    QCOMPARE(block.value(1).rows, one.rows);
}

void TestPagePrefetch::composedNamesAreTheServers_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// The names and titles the routines compose from their parts are the server's computed columns,
// for every mix of missing, empty, blank and padded parts.
void TestPagePrefetch::composedNamesAreTheServers()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    const QVariantList parts{QVariant(), u""_s, u" "_s, u"Ёж"_s, u" a b "_s};
    int id = 0;
    for (const QVariant& first : parts) {
        for (const QVariant& last : parts) {
            for (const QVariant& addOn : parts) {
                const db::Params p{{u"ID"_s, ++id}, {u"F"_s, first}, {u"L"_s, last}, {u"A"_s, addOn}};
                c.execute(u"INSERT INTO Performer (ID, FirstName, LastName, AddOn) VALUES (:ID, :F, :L, :A)"_s, p);
                c.execute(u"INSERT INTO Album (ID, Performer, Title, RecordYear, RecordYearAdd, EditDescription) "
                          "VALUES (:ID, :ID, :F, :L, :A, :F)"_s, p);
                c.execute(u"INSERT INTO Album (ID, Performer, Title, RecordYear, RecordYearAdd, EditDescription) "
                          "VALUES (:ID + 1000, :ID, :A, :F, :L, :L)"_s, p);
            }
        }
    }
    const db::RowSet performers = c.select(u"SELECT FirstName, LastName, AddOn, NameFull, NameOrder FROM Performer"_s);
    QCOMPARE(performers.size(), id);
    for (const QVariantList& r : performers.rows) {
        QCOMPARE(detail::nameFull(r.at(0), r.at(1), r.at(2)), r.at(3).toString());
        QCOMPARE(detail::nameOrder(r.at(0), r.at(1), r.at(2)), r.at(4).toString());
    }
    const db::RowSet albums = c.select(u"SELECT Title, RecordYear, RecordYearAdd, EditDescription, TitleFull, "
                                       "TitleDescription, \"Order\" FROM Album"_s);
    QCOMPARE(albums.size(), 2 * id);
    for (const QVariantList& r : albums.rows) {
        QCOMPARE(detail::titleFull(r.at(0), r.at(1), r.at(2), r.at(3)), r.at(4).toString());
        QCOMPARE(detail::titleDescription(r.at(0), r.at(3)), r.at(5).toString());
        QCOMPARE(detail::albumOrder(r.at(1), r.at(2), r.at(0)), r.at(6).toString());
    }
}

void TestPagePrefetch::newestFoldersAndCounts_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// The albums whose folders were registered last: by their newest folder, twenty of them, none
// without a folder. The statistics count tracks without the heading lines and lyrics that are
// not empty.
void TestPagePrefetch::newestFoldersAndCounts()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (1, 'Band')"_s);
    c.execute(u"INSERT INTO MediumMpegPlace (ID, Name) VALUES (1, 'disk')"_s);
    for (int album = 1; album <= 26; ++album) {
        c.execute(u"INSERT INTO Album (ID, Performer, Title) VALUES (:A, 1, :T)"_s, {{u"A"_s, album}, {u"T"_s, u"t%1"_s.arg(album)}});
        if (album <= 25)
            c.execute(u"INSERT INTO MediumMpegDir (ID, Album, Place, Path) VALUES (:D, :A, 1, :P)"_s,
                      {{u"D"_s, 100 + album}, {u"A"_s, album}, {u"P"_s, u"/m/%1"_s.arg(album)}});
    }
    c.execute(u"INSERT INTO MediumMpegDir (ID, Album, Place, Path) VALUES (200, 3, 1, '/m/3 again')"_s);
    QList<int> expected{3};
    for (int album = 25; expected.size() < 20; --album)
        expected << album;
    QList<int> ids;
    for (const QVariantList& row : db::callRoutine(c, u"EncyclAlbumMp3Last"_s).rows)
        ids << row.at(0).toInt();
    QCOMPARE(ids, expected);

    c.execute(u"INSERT INTO Track (Album, Number, SubNumber, Title, Lyrics) VALUES (1, 1, NULL, 'a', 'la'), "
              "(1, 2, '0', 'b', NULL), (1, 3, '(', 'c', ''), (1, 4, 'a', 'd', 'x'), (1, 5, '', 'e', NULL)"_s);
    QStringList lines;
    for (const QVariantList& row : db::callRoutine(c, u"EncyclStatistics"_s).rows)
        lines << row.at(0).toString();
    QVERIFY2(lines.contains(u"Треков: 3"_s), qPrintable(lines.join(u'|')));
    QVERIFY2(lines.contains(u"Текстов песен: 2"_s), qPrintable(lines.join(u'|')));
    QCOMPARE(lines.size(), 9);
}

QTEST_GUILESS_MAIN(TestPagePrefetch)
#include "test_pageprefetch.moc"
