// The synonym store from the client side, on both database servers: keys by kind, whole-key
// lookups of any length, deletes by object and kind.
#include "catalogue/tdmcomming.h"
#include "support/testcatalogue.h"
#include "text/tsynonymdm.h"

#include <QTest>

using namespace vintora;
using text::TSynonymDM;

namespace {
// Turns the UTF-8 literals in this source into QString, so the Cyrillic, guillemets and middle
// dots in keys and expected texts match what the store builds and returns.
QString u8(const char* s)
{
    return QString::fromUtf8(s);
}
} // namespace

// Each slot with a matching _data slot that adds the backend column runs once per database server
// row, so every store behaviour below is checked on both servers.
class TestSynonyms : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void setThenGet_data() { test::addBackendColumn(); test::addBackendRows(); }
    void setThenGet();
    void longKeysStayApart_data() { test::addBackendColumn(); test::addBackendRows(); }
    void longKeysStayApart();
    void deleteByObjectAndKind_data() { test::addBackendColumn(); test::addBackendRows(); }
    void deleteByObjectAndKind();
    void moduleFollowsTheCentralModule_data() { test::addBackendColumn(); test::addBackendRows(); }
    void moduleFollowsTheCentralModule();
    void staleSynonymIsDropped_data() { test::addBackendColumn(); test::addBackendRows(); }
    void staleSynonymIsDropped();
};

// Numbers are padded hex: 1234 is 0x4D2, giving "0004D2" at six digits, and 10 gives "0A" at two.
// Wider values keep every digit, so 0x1FF gives "1FF". Firms use the prefix "S" in keys.
void TestSynonyms::keys_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    QTest::newRow("album") << TSynonymDM::albumKey(1234, u8("1971"), u8("Meddle")) << u8("A|0004D2|1971|Meddle");
    QTest::newRow("track") << TSynonymDM::trackKey(300, 10, u8("Echoes")) << u8("T|00012C|0A|Echoes");
    QTest::newRow("more digits when needed")
        << TSynonymDM::trackKey(0x1ABCDEF, 0x1FF, u8("x")) << u8("T|1ABCDEF|1FF|x");
    QTest::newRow("album, unknown year") << TSynonymDM::albumKey(0, u8("????"), u8("Кино")) << u8("A|000000|????|Кино");
    QTest::newRow("performer") << TSynonymDM::performerKey(u8("Аквариум")) << u8("P|Аквариум");
    QTest::newRow("genre") << TSynonymDM::genreKey(u8("Rock")) << u8("G|Rock");
    QTest::newRow("firm") << TSynonymDM::firmKey(u8("Мелодия")) << u8("S|Мелодия");
    // -1 at width 6 gives eight F's, so negatives are written as their 32-bit two's complement and
    // not cut to the width.
    QTest::newRow("negative as 32 bits") << TSynonymDM::hexDigits(-1, 6) << u8("FFFFFFFF");
}

void TestSynonyms::keys()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(key, expected);
}

namespace {
// The objects the synonyms below point at: a synonym of a missing row is dropped when read.
void addObjects(vintora::db::Connection& c)
{
    // ID 5 exists in every table, so one object number can carry a synonym of each kind. 77, 78,
    // 501, 9 and 6 match the objects named by the other tests, so their synonyms are not dropped
    // as stale when read.
    c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'a'), (2, 'b'), (5, 'c'), (9, 'd')"));
    c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (5, 1, 'x'), (77, 1, 'y'), (78, 1, 'z')"));
    c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Title) VALUES (5, 5, 't'), (501, 5, 'u')"));
    c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (5, 'g')"));
    c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (5, 'f'), (6, 'e')"));
}
} // namespace

void TestSynonyms::setThenGet()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    addObjects(cat.connection());
    TSynonymDM synonyms(cat.connection());
    const QString album = u8("A|0004D2|1971|Meddle");
    const QString track = u8("T|00012C|0A|Echoes");
    // GetSynonym returns 0 when no key matches, and every test below uses 0 as "not found".
    QCOMPARE(synonyms.GetSynonym(album), 0);
    synonyms.SetSynonym(77, album);
    synonyms.SetSynonym(501, track);
    QCOMPARE(synonyms.GetSynonym(album), 77);
    QCOMPARE(synonyms.GetSynonym(track), 501);

    // Compared whole and exactly: other case, a prefix or a longer text are other keys.
    QCOMPARE(synonyms.GetSynonym(u8("A|0004D2|1971|meddle")), 0);
    QCOMPARE(synonyms.GetSynonym(u8("A|0004D2|1971|Medd")), 0);
    QCOMPARE(synonyms.GetSynonym(album + u8(" ")), 0);
    QCOMPARE(synonyms.GetSynonym(QString()), 0);

    // A new choice replaces the old one.
    synonyms.SetSynonym(78, album);
    QCOMPARE(synonyms.GetSynonym(album), 78);
    // Exactly one row for the key shows that SetSynonym overwrote the old row and did not add a
    // second one.
    QCOMPARE(cat.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Synonym WHERE \"Key\" = :K"),
                                     {{QStringLiteral("K"), album}}).toInt(), 1);

    const QString cyrillic = u8("P|Борис Гребенщиков · «Аквариум» ёж");
    synonyms.SetSynonym(5, cyrillic);
    QCOMPARE(synonyms.GetSynonym(cyrillic), 5);
    // Lowercase Cyrillic misses too, so case matters beyond ASCII.
    QCOMPARE(synonyms.GetSynonym(u8("P|борис гребенщиков · «аквариум» ёж")), 0);

    // An empty key is no synonym.
    synonyms.SetSynonym(9, QString());
    // Even after SetSynonym(9, empty), an empty lookup yields 0.
    QCOMPARE(synonyms.GetSynonym(QString()), 0);
}

void TestSynonyms::longKeysStayApart()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    addObjects(cat.connection());
    TSynonymDM synonyms(cat.connection());
    // A folder path of a scan can be longer than the routine's declared 500 characters.
    const QString common = u8("P|/media/архив/") + QString(600, QChar(u'ж'));
    const QString first = common + u8("/первый");
    const QString second = common + u8("/второй");
    synonyms.SetSynonym(1, first);
    synonyms.SetSynonym(2, second);
    QCOMPARE(synonyms.GetSynonym(first), 1);
    QCOMPARE(synonyms.GetSynonym(second), 2);
    // The first 500 characters alone do not match, so lookups compare the full stored text and not
    // a truncated form.
    QCOMPARE(synonyms.GetSynonym(first.left(500)), 0);
    QCOMPARE(synonyms.GetSynonym(common), 0);
    // Reading the column back checks that the full key was stored, not only that lookup happens to
    // work.
    const QVariant stored = cat.connection().scalar(QStringLiteral("SELECT \"Key\" FROM Synonym WHERE Object = 2"));
    QCOMPARE(stored.toString(), second);
}

void TestSynonyms::deleteByObjectAndKind()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    // Here the connection and DeleteSynonyms come from TdmComming, so deletes and lookups go
    // through the same catalogue.
    catalogue::TdmComming dm(cat.url());
    addObjects(dm.cnVintora());
    TSynonymDM synonyms(dm.cnVintora());
    const QString performer = TSynonymDM::performerKey(u8("Pink Floyd"));
    const QString album = TSynonymDM::albumKey(5, u8("1971"), u8("Meddle"));
    const QString genre = TSynonymDM::genreKey(u8("Rock"));
    const QString track = TSynonymDM::trackKey(5, 1, u8("One Of These Days"));
    const QString firm = TSynonymDM::firmKey(u8("Harvest"));
    const QString otherFirm = TSynonymDM::firmKey(u8("EMI"));
    for (const QString& key : {performer, album, genre, track, firm})
        synonyms.SetSynonym(5, key);
    // A second firm under object 6 shows that a delete is limited to its object number.
    synonyms.SetSynonym(6, otherFirm);

    // Firms are deleted under "F" while their keys begin with "S|".
    dm.DeleteSynonyms(5, QStringLiteral("F"));
    QCOMPARE(synonyms.GetSynonym(firm), 0);
    QCOMPARE(synonyms.GetSynonym(otherFirm), 6);
    QCOMPARE(synonyms.GetSynonym(performer), 5);
    QCOMPARE(synonyms.GetSynonym(album), 5);

    // Only the kind asked for: object 5 as a performer is not object 5 as an album.
    dm.DeleteSynonyms(5, QStringLiteral("P"));
    QCOMPARE(synonyms.GetSynonym(performer), 0);
    QCOMPARE(synonyms.GetSynonym(album), 5);
    QCOMPARE(synonyms.GetSynonym(genre), 5);
    QCOMPARE(synonyms.GetSynonym(track), 5);
    // Album and track deletes leave the genre under the same object and the firm of object 6.
    dm.DeleteSynonyms(5, QStringLiteral("A"));
    dm.DeleteSynonyms(5, QStringLiteral("T"));
    QCOMPARE(synonyms.GetSynonym(album), 0);
    QCOMPARE(synonyms.GetSynonym(track), 0);
    QCOMPARE(synonyms.GetSynonym(genre), 5);
    QCOMPARE(synonyms.GetSynonym(otherFirm), 6);
}

void TestSynonyms::moduleFollowsTheCentralModule()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    // Both catalogues are opened on the same server type, and only cat gets the genre row and
    // synonym.
    VINTORA_OPEN_CATALOGUE(other, backend);
    cat.connection().execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (3, 'Джаз')"));
    const QString key = TSynonymDM::genreKey(u8("Джаз"));
    {
        catalogue::TdmComming dm(cat.url());
        // The shared instance() is not given a connection here, so it writes to the catalogue of
        // the TdmComming alive in this scope.
        TSynonymDM::instance().SetSynonym(3, key);
        // Every call to instance() returns the same object.
        QCOMPARE(&TSynonymDM::instance(), &TSynonymDM::instance());
        QCOMPARE(TSynonymDM::instance().GetSynonym(key), 3);
    }
    // A new central module on another catalogue: the store reads that one.
    catalogue::TdmComming dm(other.url());
    // The key was set only on cat, so 0 here shows the lookup went to the other catalogue's table.
    QCOMPARE(TSynonymDM::instance().GetSynonym(key), 0);
}

void TestSynonyms::staleSynonymIsDropped()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    auto& c = cat.connection();
    addObjects(c);
    TSynonymDM synonyms(c);
    const QString key = TSynonymDM::performerKey(u8("Pink Floyd"));
    synonyms.SetSynonym(9, key);
    // The row goes behind the catalogue's back (an older program, another tool without triggers).
    c.execute(QStringLiteral("INSERT INTO Synonym (Kind, Object, \"Key\") VALUES ('A', 999, 'A|stale')"));
    QCOMPARE(synonyms.GetSynonym(u8("A|stale")), 0);
    // The count is 0 after the lookup, so reading a stale key also deletes its row.
    QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Synonym WHERE \"Key\" = 'A|stale'")).toInt(), 0);
    // Dropping the stale row leaves valid synonyms in place.
    QCOMPARE(synonyms.GetSynonym(key), 9);
}

// QTEST_MAIN supplies main, which runs every private slot. The moc include that follows builds the
// meta-object code Q_OBJECT needs.
QTEST_MAIN(TestSynonyms)
#include "test_synonyms.moc"
