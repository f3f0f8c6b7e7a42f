// The catalogue's schema on both servers: migrations, computed columns, views, keys and deletes.
#include "catalogue/migrator.h"
#include "catalogue/namefold.h"
#include "catalogue/schema.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;

namespace {
// Returns the first column of the first row as an int; QVariant gives 0 for a NULL, so an
// aggregate such as MAX(ID) over an empty table also reads as 0.
int count(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toInt();
}

// The schema a SQLite catalogue has once every migration ran: each table followed by its indexes,
// triggers and views, as the catalogue itself states them.
QString currentSchema(db::Connection& c)
{
    // This header is part of the text compared whole against schema.sql, so any edit here makes
    // currentSchemaFileIsUpToDate fail until the file is written again.
    QString text = QStringLiteral(
        "-- The catalogue's current schema on SQLite, as its migrations (catalogue/schema.cpp) leave it:\n"
        "-- every table with its indexes and triggers, then the views. Written by test_schema, which\n"
        "-- fails when this file differs from a new catalogue (VINTORA_WRITE_SCHEMA=1 writes it anew).\n"
        "-- The program never reads it.\n");
    // The search tables' own storage tables are SQLite's business, not the catalogue's.
    const db::RowSet rows = c.select(QStringLiteral(
        "SELECT type, name, tbl_name, sql FROM sqlite_master WHERE sql IS NOT NULL "
        "AND name NOT LIKE '%Search\\_%' ESCAPE '\\' "
        "ORDER BY type = 'view', tbl_name, CASE type WHEN 'table' THEN 0 WHEN 'index' THEN 1 ELSE 2 END, name"));
    // Holds the tbl_name of the previous row. Rows come ordered with views last, then by table,
    // then table before its indexes and before its triggers, then by name. LIKE treats '_' as a
    // wildcard, so the filter escapes it to skip only names containing the literal "Search_".
    QString table;
    for (const QVariantList& row : rows.rows) {
        // Starts a new block with a blank line whenever the owning table changes. Because table
        // starts empty, the first table's block is also separated from the header.
        if (row.at(2).toString() != table) {
            table = row.at(2).toString();
            text += QLatin1Char('\n');
        }
        // sqlite_master keeps each CREATE text without its closing semicolon, so one is added to
        // make the file read as runnable SQL.
        text += row.at(3).toString() + QStringLiteral(";\n");
    }
    return text;
}
} // namespace

// Each private slot is a Qt Test case run in declaration order. A slot ending in _data fills the
// rows that the slot of the same name then runs once each, here mostly once per backend.
class TestSchema : public QObject {
    Q_OBJECT
private slots:
    // catalogue/schema.sql shows every table as it is now; it must not fall behind the migrations.
    void currentSchemaFileIsUpToDate()
    {
        // Built with only the backend name, unlike the false form used further down that starts at
        // version 0. This catalogue is the migrated one the file must match.
        test::TestCatalogue cat(QStringLiteral("sqlite"));
        const QString now = currentSchema(cat.connection());
        QFile file(QStringLiteral(VINTORA_SOURCE_DIR "/src/catalogue/schema.sql"));
        // qEnvironmentVariableIntValue gives 0 when the variable is unset or not a number, so only
        // an explicit 1 rewrites the file. The comparison below still runs, so a writing run
        // passes once the write succeeded.
        if (qEnvironmentVariableIntValue("VINTORA_WRITE_SCHEMA") == 1) {
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(now.toUtf8());
            file.close();
        }
        // The comparison is exact text, header and blank lines included, so a reordered index or a
        // changed migration statement shows up here.
        QVERIFY2(file.open(QIODevice::ReadOnly), "src/catalogue/schema.sql is missing");
        QVERIFY2(QString::fromUtf8(file.readAll()) == now,
                 "src/catalogue/schema.sql differs from a new catalogue: run test_schema with VINTORA_WRITE_SCHEMA=1");
    }

    // addBackendColumn and addBackendRows supply a backend string per row, and migrateNewAndOld
    // runs once for each.
    void migrateNewAndOld_data() { test::addBackendColumn(); test::addBackendRows(); }
    void migrateNewAndOld()
    {
        QFETCH(QString, backend);
        // PostgreSQL rows need a configured server; without one the row is skipped rather than
        // failed.
        if (backend == QLatin1String("postgresql") && test::postgresServer().isEmpty())
            QSKIP("PostgreSQL tests skipped: set VINTORA_TEST_PG");
        // The false argument leaves the catalogue unmigrated, which the next check confirms by
        // expecting version 0.
        test::TestCatalogue cat(backend, false);
        auto& c = cat.connection();
        QCOMPARE(catalogue::Migrator::currentVersion(c), 0);
        // An older catalogue: only the first step applied, by hand, as an old program left it.
        c.execute(catalogue::expand(QStringLiteral("CREATE TABLE SchemaMigration (Number INTEGER PRIMARY KEY, "
                                                   "Description VARCHAR(200), Applied TIMESTAMP)"), false));
        // Replays step one the way the migrator would. PostgreSQL runs postgresBefore, then the
        // shared statements, then postgresAfter; SQLite runs the shared statements and then
        // sqliteAfter.
        const catalogue::Migration& first = catalogue::migrations().first();
        const bool pg = c.dialect() == db::Dialect::PostgreSQL;
        for (const QString& s : (pg ? first.postgresBefore : QStringList()) + first.statements +
                                    (pg ? first.postgresAfter : first.sqliteAfter))
            c.execute(catalogue::expand(s, pg));
        // The version comes from the rows of SchemaMigration. Recording number 1 by hand is what
        // makes currentVersion answer 1 below.
        c.execute(QStringLiteral("INSERT INTO SchemaMigration (Number, Description) VALUES (1, 'old')"));
        QCOMPARE(catalogue::Migrator::currentVersion(c), 1);
        // After step one AlbumKind already exists, since counting it does not throw, but it holds
        // no rows yet; referenceRows expects them once every step ran.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM AlbumKind")), 0);
        // migrate returns how many steps it applied. Starting from 1 it applies every later step,
        // and a second call applies none, so rerunning migrations on a current catalogue changes
        // nothing.
        QCOMPARE(catalogue::Migrator::migrate(c), catalogue::Migrator::latestVersion() - 1);
        QCOMPARE(catalogue::Migrator::migrate(c), 0);
        QCOMPARE(catalogue::Migrator::currentVersion(c), catalogue::Migrator::latestVersion());
        // A catalogue from a newer program is refused, not damaged.
        c.execute(QStringLiteral("INSERT INTO SchemaMigration (Number, Description) VALUES (999, 'future')"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, catalogue::Migrator::migrate(c));
    }

    // A SQLite catalogue of the folds' first form gets the quicker one: the same keys, its
    // indexes (a collector's own too) and search triggers back as they were, and new rows
    // folded and found as before.
    void quickerFoldsKeepKeysAndReaders()
    {
        // Raw SQLite at version 0, brought to version 10 by hand so that migrations from 11 on
        // meet tables and rows made by the older fold.
        test::TestCatalogue cat(QStringLiteral("sqlite"), false);
        auto& c = cat.connection();
        c.execute(QStringLiteral("CREATE TABLE SchemaMigration (Number INTEGER PRIMARY KEY, Description VARCHAR(200), Applied TIMESTAMP)"));
        // Mirrors the migrator for each early step: the before statements, the shared ones, the
        // after statements, the optional fill callback, then the version row. The break stops at
        // the first number above 10, so it assumes migrations() is in ascending order.
        for (const catalogue::Migration& m : catalogue::migrations()) {
            if (m.number > 10)
                break;
            for (const QString& statement : m.sqliteBefore + m.statements + m.sqliteAfter)
                c.execute(catalogue::expand(statement, false));
            if (m.fill)
                m.fill(c);
            c.execute(QStringLiteral("INSERT INTO SchemaMigration (Number, Description) VALUES (:N, 'old')"), {{QStringLiteral("N"), m.number}});
        }
        // Each name mixes cases and scripts whose folding is not plain ASCII: Cyrillic ё, an
        // upper-case umlaut, the Kelvin sign U+212A, a dotted capital I U+0130 and a tab. Old and
        // new folds have to agree on all of them.
        const QStringList names{QStringLiteral("Ёлка"), QStringLiteral("MOTÖRHEAD"), QStringLiteral("de Burgh"),
                                QStringLiteral("Кино KINO"), QStringLiteral("\u212A\u0130 Tab\there"), QStringLiteral("ІЇ ёж")};
        // Name i goes in with ID i + 1 in all five tables, so the keys query can join them on ID
        // and read one row per name.
        for (int i = 0; i < names.size(); ++i) {
            const db::Params p{{QStringLiteral("ID"), i + 1}, {QStringLiteral("N"), names[i]}};
            // The same name is bound to both LastName and FirstName.
            c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, FirstName) VALUES (:ID, :N, :N)"), p);
            c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (:ID, :ID, :N)"), p);
            c.execute(QStringLiteral("INSERT INTO Track (ID, Album, Title) VALUES (:ID, :ID, :N)"), p);
            c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (:ID, :N)"), p);
            c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (:ID, :N)"), p);
        }
        // A user-made index that no migration knows about. Later steps that rebuild Album must
        // still leave it in place.
        c.execute(QStringLiteral("CREATE INDEX CollectorsTitles ON Album (TitleFold DESC, ID)"));
        const QString keys = QStringLiteral("SELECT p.NameSort, p.LastFold, a.TitleFold, t.TitleFold, g.NameFold, f.NameFold "
                                            "FROM Performer p JOIN Album a ON a.ID = p.ID JOIN Track t ON t.ID = p.ID "
                                            "JOIN Genre g ON g.ID = p.ID JOIN Firm f ON f.ID = p.ID ORDER BY p.ID");
        // sqlite_master gives NULL sql for indexes SQLite makes on its own, so the filter keeps
        // only indexes and triggers that were written out as statements.
        const QString readers = QStringLiteral("SELECT type, name, sql FROM sqlite_master WHERE type IN ('index', 'trigger') "
                                               "AND sql IS NOT NULL ORDER BY name");
        const db::RowSet keysBefore = c.select(keys), readersBefore = c.select(readers);

        // Starting from version 10, migrate applies every step above it, so the count is
        // latestVersion minus 10.
        QCOMPARE(catalogue::Migrator::migrate(c), catalogue::Migrator::latestVersion() - 10);
        // Selecting TitleFoldKind throws if the column is absent. The row count shows every one of
        // the six albums is still there.
        QVERIFY(c.select(QStringLiteral("SELECT TitleFoldKind FROM Album")).size() == names.size());
        // Every fold and sort key stored before the new steps must read back unchanged, row by
        // row.
        QCOMPARE(c.select(keys).rows, keysBefore.rows);
        // Every index and trigger is kept as it was (later migrations add their own).
        const db::RowSet readersAfter = c.select(readers);
        // The check is containment rather than equality, since later steps add readers of their
        // own. Each old (type, name, sql) row must still be present byte for byte.
        for (const auto& row : readersBefore.rows)
            QVERIFY2(readersAfter.rows.contains(row), qPrintable(row.at(1).toString()));
        // SQLite answers 'ok' to integrity_check only when tables and indexes agree.
        QCOMPARE(c.scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        // Column 2 is the album TitleFold written by the old fold. The C++ foldName has to produce
        // the same key for each name, so code and stored rows stay interchangeable.
        for (int i = 0; i < names.size(); ++i)
            QCOMPARE(keysBefore.rows.at(i).at(2).toString(), catalogue::foldName(names[i]));

        // A row written after migration gets its NameSort from the new fold: 'ЖУК Beetle' becomes
        // 'жук beetle', with both scripts lower-cased.
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (7, 'ЖУК Beetle')"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT NameSort FROM Performer WHERE ID = 7")).toString(), QStringLiteral("жук beetle"));
        // The search triggers still feed PerformerSearch, whose rowid is the performer ID, so
        // searching 'beetle' finds ID 7.
        QCOMPARE(c.scalar(QStringLiteral("SELECT rowid FROM PerformerSearch WHERE PerformerSearch MATCH 'beetle'")).toInt(), 7);
        // The updated title contains ё, but the search term uses е and still finds album 2, so the
        // folding makes ё and е match.
        c.execute(QStringLiteral("UPDATE Album SET Title = 'Ёжик в тумане' WHERE ID = 2"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT rowid FROM AlbumSearch WHERE AlbumSearch MATCH '\"ежик\"'")).toInt(), 2);
    }

    void referenceRows_data() { test::addBackendColumn(); test::addBackendRows(); }
    void referenceRows()
    {
        QFETCH(QString, backend);
        // Opens a migrated catalogue on the row's backend under the name cat.
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // The album kinds come as fixed reference rows with IDs 1 to 12, all present.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM AlbumKind WHERE ID BETWEEN 1 AND 12")), 12);
        // "Order" is quoted because ORDER is an SQL keyword. The kind sorted first is the studio
        // album.
        QCOMPARE(c.scalar(QStringLiteral("SELECT DisplayName FROM AlbumKind ORDER BY \"Order\" LIMIT 1")).toString(),
                 QStringLiteral("Студийный альбом"));
        QVERIFY(count(c, QStringLiteral("SELECT COUNT(*) FROM IssueKind")) >= 10);
        QCOMPARE(c.scalar(QStringLiteral("SELECT DisplayName FROM IssueKind WHERE ID = 'CD'")).toString(),
                 QStringLiteral("CD • Компакт-диск"));
        QCOMPARE(c.scalar(QStringLiteral("SELECT DisplayName FROM Country WHERE ID = 'RU'")).toString(), QStringLiteral("Россия"));
        // Only the two active delimiters are counted. Item is trimmed before comparison because
        // the stored text may carry padding. 45 is the ASCII code of '-'.
        const db::RowSet d = c.select(QStringLiteral("SELECT Item, Code FROM DelimiterRole WHERE Active = 1 ORDER BY ID"));
        QCOMPARE(d.size(), 2);
        QCOMPARE(d.value(0, QStringLiteral("Item")).toString().trimmed(), QStringLiteral("-"));
        QCOMPARE(d.value(0, QStringLiteral("Code")).toInt(), 45);
        QCOMPARE(d.value(1, QStringLiteral("Code")).toInt(), 58);
    }

    // The same six characters are tried on each backend. The expected numbers above 127 are
    // single-byte code-page values, not Unicode ones; и, for example, is U+0438, far above 255.
    void delimiterCodeIsTheCodePageByte_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QString>("item");
        QTest::addColumn<int>("code");
        for (const char* b : {"sqlite", "postgresql"}) {
            const QString backend = QString::fromLatin1(b);
            QTest::addRow("%s ascii", b) << backend << QStringLiteral(",") << 44;
            QTest::addRow("%s cyrillic", b) << backend << QStringLiteral("и") << 232;
            QTest::addRow("%s yo", b) << backend << QStringLiteral("ё") << 184;
            QTest::addRow("%s em dash", b) << backend << QStringLiteral("—") << 151;
            QTest::addRow("%s middle dot", b) << backend << QStringLiteral("·") << 183;
            QTest::addRow("%s guillemet", b) << backend << QStringLiteral("»") << 187;
        }
    }
    void delimiterCodeIsTheCodePageByte()
    {
        QFETCH(QString, backend);
        QFETCH(QString, item);
        QFETCH(int, code);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // Code is left out, so the value read back is the one the catalogue derives from Item.
        // Active = 0 separates this row from the active reference rows.
        c.execute(QStringLiteral("INSERT INTO DelimiterRole (Item, Active) VALUES (:I, 0)"), {{QStringLiteral("I"), item}});
        QCOMPARE(c.scalar(QStringLiteral("SELECT Code FROM DelimiterRole WHERE Active = 0")).toInt(), code);
    }

    void computedColumns_data() { test::addBackendColumn(); test::addBackendRows(); }
    void computedColumns()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // NameFull joins first name, last name and AddOn; NameOrder puts the last name first; Key
        // is 'P' followed by the ID.
        c.execute(QStringLiteral("INSERT INTO Performer (ID, FirstName, LastName, AddOn) VALUES (1, 'Paul', 'McCartney', '(UK)')"));
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (2, 'Кино')"));
        db::RowSet p = c.select(QStringLiteral("SELECT NameFull, NameOrder, \"Key\" FROM Performer ORDER BY ID"));
        QCOMPARE(p.value(0, QStringLiteral("NameFull")).toString(), QStringLiteral("Paul McCartney (UK)"));
        QCOMPARE(p.value(0, QStringLiteral("NameOrder")).toString(), QStringLiteral("McCartney Paul (UK)"));
        QCOMPARE(p.value(0, QStringLiteral("Key")).toString(), QStringLiteral("P1"));
        // With only LastName set, NameFull is just the last name, with no stray spaces for the
        // empty parts.
        QCOMPARE(p.value(1, QStringLiteral("NameFull")).toString(), QStringLiteral("Кино"));

        // Album 10 is the master edition and album 11 an edition of it, named by EditMaster 10 and
        // EditDescription.
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title, RecordYear, Range, Notes) "
                                 "VALUES (10, 1, 1, 'Ram', '1971', 7, 'notes')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title, EditMaster, EditDescription, Publication) "
                                 "VALUES (11, 1, 1, 'Ram', 10, 'Remaster', :P)"),
                  {{QStringLiteral("P"), c.getDate()}});
        db::RowSet a = c.select(QStringLiteral("SELECT ID, TitleFull, TitleDescription, EditGroup, IsNote, NoteIcon, "
                                               "RangeDisplay, \"Order\", \"Key\" FROM Album ORDER BY ID"));
        // RecordYear goes in parentheses after the title, while an edition's description goes in
        // brackets in TitleFull and in parentheses in TitleDescription.
        QCOMPARE(a.value(0, QStringLiteral("TitleFull")).toString(), QStringLiteral("Ram (1971)"));
        QCOMPARE(a.value(1, QStringLiteral("TitleFull")).toString(), QStringLiteral("Ram [Remaster]"));
        QCOMPARE(a.value(1, QStringLiteral("TitleDescription")).toString(), QStringLiteral("Ram (Remaster)"));
        // The master and its edition share EditGroup 10: the master's own ID, and the edition's
        // EditMaster.
        QCOMPARE(a.value(0, QStringLiteral("EditGroup")).toInt(), 10);
        QCOMPARE(a.value(1, QStringLiteral("EditGroup")).toInt(), 10);
        // Album 10 has Notes and gets NoteIcon 1. Album 11 has no notes but a Publication date and
        // gets 2.
        QCOMPARE(a.value(0, QStringLiteral("IsNote")).toInt(), 1);
        QCOMPARE(a.value(0, QStringLiteral("NoteIcon")).toInt(), 1);
        QCOMPARE(a.value(1, QStringLiteral("NoteIcon")).toInt(), 2);
        QCOMPARE(a.value(0, QStringLiteral("RangeDisplay")).toString(), QStringLiteral("7"));
        QCOMPARE(a.value(0, QStringLiteral("Key")).toString(), QStringLiteral("A10"));
        // The edition's Order must sort after the master's, unless the edition's Order begins with
        // '~'.
        QVERIFY(a.value(0, QStringLiteral("Order")).toString() < a.value(1, QStringLiteral("Order")).toString() ||
                a.value(1, QStringLiteral("Order")).toString().startsWith(QLatin1Char('~')));

        // Groups: only genres without a group are offered as groups.
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (1, 'Рок')"));
        // Hard rock and art rock both name genre 1 as their Union; art rock also has UnionAddition
        // set.
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name, \"Union\") VALUES (2, 'Хард-рок', 1)"));
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name, \"Union\", UnionAddition) VALUES (3, 'Арт-рок', 1, 1)"));
        db::RowSet g = c.select(QStringLiteral("select ID, Name from Genre where \"Union\" is NULL order by Name"));
        QCOMPARE(g.size(), 1);
        QCOMPARE(g.value(0, QStringLiteral("Name")).toString(), QStringLiteral("Рок"));
        // The observed mapping is 1 for the genre with no Union, 0 for a plain member, and 3 for
        // the member that also has UnionAddition.
        db::RowSet icons = c.select(QStringLiteral("SELECT UnionIcon FROM Genre ORDER BY ID"));
        QCOMPARE(icons.value(0, QStringLiteral("UnionIcon")).toInt(), 1);
        QCOMPARE(icons.value(1, QStringLiteral("UnionIcon")).toInt(), 0);
        QCOMPARE(icons.value(2, QStringLiteral("UnionIcon")).toInt(), 3);
    }

    void views_data() { test::addBackendColumn(); test::addBackendRows(); }
    void views()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Queen'), (2, 'May')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (3, 1, 1, 'Jazz', '1978')"));
        c.execute(QStringLiteral("INSERT INTO AlbumRole (Album, Performer, Role) VALUES (3, 2, 'гитара')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (3, 1, 'Mustapha')"));
        c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (4, 'EMI')"));
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (5, 'Рок')"));
        QStringList keys;
        // DetailKeyCompleteList gives one key per row across the tables, as a letter plus the ID.
        // The firm here gets 'S'. The list is sorted before comparing because the view's order is
        // not fixed.
        for (const QVariantList& r : c.select(QStringLiteral("SELECT \"Key\" FROM DetailKeyCompleteList")).rows)
            keys << r[0].toString();
        keys.sort();
        // The track was inserted without an ID, so its key is built from the ID the database
        // assigned.
        const int track = c.scalar(QStringLiteral("SELECT ID FROM Track")).toInt();
        QCOMPARE(keys, (QStringList{QStringLiteral("A3"), QStringLiteral("G5"), QStringLiteral("P1"), QStringLiteral("P2"),
                                    QStringLiteral("S4"), QStringLiteral("T%1").arg(track)}));
        // Performer 2 also appears in AlbumRole, but its key still comes back only once.
        QCOMPARE(count(c, QStringLiteral("select COUNT(*) from DetailKeyCompleteList where \"Key\" = :K"),
                       {{QStringLiteral("K"), QStringLiteral("P2")}}), 1);
        db::RowSet power = c.select(QStringLiteral(
            "SELECT AlbumTitlePower.Performer, Performer.NameFull, AlbumTitlePower.TitleYear FROM AlbumTitlePower "
            "INNER JOIN Performer ON AlbumTitlePower.Performer = Performer.ID WHERE (AlbumTitlePower.Album = :ID) "
            "ORDER BY AlbumTitlePower.Performer"), {{QStringLiteral("ID"), 3}});
        // One row: the album's own performer; a credited guest is not the album's performer.
        QCOMPARE(power.size(), 1);
        // Queen is the album's performer, so it is listed. May is only credited in AlbumRole and
        // is not.
        QCOMPARE(power.value(0, QStringLiteral("Performer")).toInt(), 1);
        QCOMPARE(power.value(0, QStringLiteral("NameFull")).toString(), QStringLiteral("Queen"));
        QCOMPARE(power.value(0, QStringLiteral("TitleYear")).toString(), QStringLiteral("Jazz (1978)"));

        // insertReturningId returns the new row's ID, which links place, directory and files
        // without fixed numbers.
        const qint64 place = c.insertReturningId(QStringLiteral("INSERT INTO MediumMpegPlace (Kind, Computer, Volume) VALUES (3, 'PC', 'MUSIC')"));
        const qint64 dir = c.insertReturningId(QStringLiteral("INSERT INTO MediumMpegDir (Album, Place, Path) VALUES (3, :P, '/Queen/Jazz')"),
                                               {{QStringLiteral("P"), place}});
        // Two files of 3145728 bytes (3 MB) and 185 seconds each, at bit rates 128 and 192.
        for (int i = 0; i < 2; ++i)
            c.execute(QStringLiteral("INSERT INTO MediumMpegFile (Directory, Name, Size, BitRate, VBR, Duration) "
                                     "VALUES (:D, :N, 3145728, :B, 0, 185)"),
                      {{QStringLiteral("D"), dir}, {QStringLiteral("N"), QStringLiteral("%1.mp3").arg(i)},
                       {QStringLiteral("B"), i ? 192 : 128}});
        db::RowSet f = c.select(QStringLiteral("SELECT * FROM MpegDirFormat"));
        // The directory summary joins Computer and Volume as 'PC: MUSIC' and shows the bit rate as
        // min-max. It adds up 2 × 3145728 = 6291456 bytes = 6 MB and 2 × 185 = 370 s = 6:10.
        QCOMPARE(f.value(0, QStringLiteral("Volume")).toString(), QStringLiteral("PC: MUSIC"));
        QCOMPARE(f.value(0, QStringLiteral("Count")).toInt(), 2);
        QCOMPARE(f.value(0, QStringLiteral("BitRate")).toString(), QStringLiteral("128-192"));
        QCOMPARE(f.value(0, QStringLiteral("Size")).toString(), QStringLiteral("6 MB"));
        QCOMPARE(f.value(0, QStringLiteral("Duration")).toString(), QStringLiteral("6:10"));
        // A single file's 185 seconds show as 3:05.
        QCOMPARE(c.select(QStringLiteral("select * from MpegFileFormat order by Name")).value(0, QStringLiteral("Duration")).toString(),
                 QStringLiteral("3:05"));
        // What the export still has to do: due marks now, spread marks later.
        c.execute(QStringLiteral("UPDATE Performer SET Publication = GETDATE() WHERE ID = 1"));
        c.execute(QStringLiteral("UPDATE Performer SET Publication = EncyclPublicateNull(5) WHERE ID = 2"));
        db::RowSet info = c.select(QStringLiteral("SELECT * FROM EncyclInfo ORDER BY Line"));
        QCOMPARE(info.value(0, QStringLiteral("Amount")).toString(), QStringLiteral("1"));
        QCOMPARE(info.value(4, QStringLiteral("Amount")).toString(), QStringLiteral("1"));
    }

    void emptyId_data() { test::addBackendColumn(); test::addBackendRows(); }
    void emptyId()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        // emptyId gives the lowest ID not yet used in the table picked by the letter, which is 1
        // for an empty table.
        QCOMPARE(c.emptyId(QStringLiteral("P")), 1);
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, 'a')"), {{QStringLiteral("ID"), c.emptyId(QStringLiteral("P"))}});
        // Two inserts in a row each ask again.
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, 'b')"), {{QStringLiteral("ID"), c.emptyId(QStringLiteral("P"))}});
        // The first insert lands before the second emptyId call, so the IDs come out as 1 and 2.
        QCOMPARE(count(c, QStringLiteral("SELECT MAX(ID) FROM Performer")), 2);
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (5, 'c')"));
        QCOMPARE(c.emptyId(QStringLiteral("P")), 3); // the first gap
        c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = 1"));
        // With 1 deleted and 2 and 5 left, the lowest free ID is 1 again.
        QCOMPARE(c.emptyId(QStringLiteral("P")), 1);
        for (const char* k : {"A", "I", "F", "G"})
            QCOMPARE(c.emptyId(QString::fromLatin1(k)), 1);
        // A letter that names no table makes emptyId throw DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.emptyId(QStringLiteral("X")));
    }

    void referencedDeletes_data() { test::addBackendColumn(); test::addBackendRows(); }
    void referencedDeletes()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (1, 'Рок'), (2, 'Хард-рок')"));
        c.execute(QStringLiteral("UPDATE Genre SET \"Union\" = 1 WHERE ID = 2"));
        // Performer 1 has genre 2 and is the album's performer; performer 2 is only credited on
        // the album and linked from performer 1.
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Genre) VALUES (1, 'Queen', 2), (2, 'May', NULL)"));
        c.execute(QStringLiteral("INSERT INTO PerformerLink (Performer, Link) VALUES (1, 2)"));
        c.execute(QStringLiteral("INSERT INTO PerformerGenre (Performer, Genre) VALUES (1, 2)"));
        c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (1, 'EMI')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title) VALUES (1, 1, 1, 'Jazz')"));
        c.execute(QStringLiteral("INSERT INTO AlbumIssue (ID, Album, Kind) VALUES (1, 1, 'LP')"));
        c.execute(QStringLiteral("INSERT INTO AlbumIssueLabel (Issue, Label) VALUES (1, 1)"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (1, 1, 'Mustapha')"));
        c.execute(QStringLiteral("INSERT INTO AlbumRole (Album, Performer, Role) VALUES (1, 2, 'гитара')"));

        // Refused: the album's performer, a credited performer, a label in use, a group with members.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = '1'")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = '2'")));
        try {
            c.execute(QStringLiteral("DELETE FROM Firm WHERE ID = :ID"), {{QStringLiteral("ID"), 1}});
            QFAIL("a firm with labels deleted");
        } catch (const db::DbError& e) {
            // What refused and what depends on it, not the statement.
            QVERIFY2(e.message().contains(QStringLiteral("таблицы Firm ссылаются")) && !e.message().contains(QStringLiteral(":ID")),
                     qPrintable(e.message()));
        }
        // Genre 1 is the Union of genre 2, so deleting it is refused.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("DELETE FROM Genre WHERE ID = '1'")));
        // None of the refused deletes removed a performer.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Performer")), 2);
        // An issue kind in use, and an issue of a kind the catalogue does not have; a kind of no
        // issue goes. The kind the year rule writes is a row.
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("DELETE FROM IssueKind WHERE ID = 'LP'")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("UPDATE AlbumIssue SET Kind = 'XX' WHERE ID = 1")));
        QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QStringLiteral("INSERT INTO AlbumIssue (Album, Kind) VALUES (1, 'XX')")));
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM IssueKind WHERE ID = 'info'")), 1);
        // No issue uses SACD, so this delete must succeed.
        c.execute(QStringLiteral("DELETE FROM IssueKind WHERE ID = 'SACD'"));
        // Nothing its own parent: edition master, main entry, union, founder.
        for (const char* own : {"UPDATE Album SET EditMaster = 1 WHERE ID = 1", "UPDATE Performer SET Main = 2 WHERE ID = 2",
                                "UPDATE Genre SET \"Union\" = 1 WHERE ID = 1", "UPDATE Genre SET UnionAddition = 2 WHERE ID = 2",
                                "INSERT INTO FirmParent (Firm, Parent) VALUES (1, 1)",
                                "INSERT INTO Performer (ID, LastName, Main) VALUES (9, 'Self', 9)"})
            QVERIFY_THROWS_EXCEPTION(db::DbError, c.execute(QString::fromLatin1(own)));
        // The refused FirmParent insert left no row behind.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM FirmParent")), 0);
        // A credit's role becomes a recent value once, however often it is saved.
        c.execute(QStringLiteral("INSERT INTO AlbumRole (Album, Performer, Role) VALUES (1, 1, 'гитара')"));
        c.execute(QStringLiteral("UPDATE AlbumRole SET Role = 'бас-гитара' WHERE Role = 'гитара' AND Performer = 1"));
        QCOMPARE(c.select(QStringLiteral("SELECT Name FROM MRUList WHERE Unit = 'RL' ORDER BY Name")).rows,
                 (QList<QVariantList>{{QStringLiteral("бас-гитара")}, {QStringLiteral("гитара")}}));

        // A genre in use by a performer goes; the performer keeps living without it.
        c.execute(QStringLiteral("DELETE FROM Genre WHERE ID = '2'"));
        QVERIFY(c.scalar(QStringLiteral("SELECT Genre FROM Performer WHERE ID = 1")).isNull());
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM PerformerGenre")), 0);
        // An album takes its issues, labels, tracks and credits with it.
        c.execute(QStringLiteral("DELETE FROM Album WHERE ID = '1'"));
        for (const char* t : {"AlbumIssue", "AlbumIssueLabel", "Track", "AlbumRole"})
            QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 0);
        // With its credit gone, performer 2 can be deleted, and its PerformerLink row goes with
        // it.
        c.execute(QStringLiteral("DELETE FROM Performer WHERE ID = '2'"));
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM PerformerLink")), 0);
    }

    void twoConnectionsSideBySide()
    {
        test::TestCatalogue cat(QStringLiteral("sqlite"));
        auto second = cat.openAnother();
        // The second connection writes inside an open transaction that has not committed yet.
        db::Transaction t(*second);
        second->execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (1, 'EMI')"));
        // The first copy still reads while the second writes (WAL).
        QCOMPARE(cat.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Firm")).toInt(), 0);
        t.commit();
        QCOMPARE(cat.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Firm")).toInt(), 1);
        // journal_mode and foreign_keys are read on the first connection. SQLite enforces foreign
        // keys only when they are turned on for that connection.
        QCOMPARE(cat.connection().scalar(QStringLiteral("PRAGMA journal_mode")).toString(), QStringLiteral("wal"));
        QCOMPARE(cat.connection().scalar(QStringLiteral("PRAGMA foreign_keys")).toInt(), 1);
    }

    void transactionsRollBack_data() { test::addBackendColumn(); test::addBackendRows(); }
    void transactionsRollBack()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        {
            db::Transaction outer(c);
            c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (1, 'kept')"));
            {
                // The inner transaction ends without commit. Only its own insert must vanish,
                // while the outer one can still commit row 1.
                db::Transaction inner(c);
                c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (2, 'dropped')"));
            }
            outer.commit();
        }
        {
            // Ending this transaction without commit must discard row 3, so only row 1 remains and
            // no transaction is left open.
            db::Transaction lost(c);
            c.execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (3, 'dropped')"));
        }
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Firm")), 1);
        QCOMPARE(c.transactionDepth(), 0);
    }
};

// Builds main with a QCoreApplication and no GUI. The .moc include is needed because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "test_schema.moc"
