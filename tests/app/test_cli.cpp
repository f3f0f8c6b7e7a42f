// vintora-cli as a collector calls it: init, demo, and clear errors with non-zero exits.
#include "catalogue/migrator.h"
#include "export/texportencyclopaediadm.h"
#include "import/mp3maker.h"
#include "support/testcatalogue.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <QtTest>

using namespace vintora;

namespace {
// Result of one finished vintora-cli run: its exit code, and everything it wrote to standard
// output and standard error, each decoded as UTF-8.
struct Run {
    int exitCode;
    QString out;
    QString err;
};

// Runs the executable at the build-time path VINTORA_CLI with the given arguments. By default it
// passes this test's own environment, so a variable like VINTORA_DB set here also reaches the
// child. It waits at most 120000 ms (two minutes) before reading the exit code and both streams.
Run cli(const QStringList& args, const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment())
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(QStringLiteral(VINTORA_CLI), args);
    p.waitForFinished(120000);
    return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()), QString::fromUtf8(p.readAllStandardError())};
}
} // namespace

class TestCli : public QObject {
    Q_OBJECT
private slots:
    // Adds one row for each backend the test support code offers. Each row runs the same
    // init-then-demo sequence against that backend.
    void initThenDemo_data() { test::addBackendColumn(); test::addBackendRows(); }
    void initThenDemo()
    {
        QFETCH(QString, backend);
        // The PostgreSQL row needs a configured server. Without one the row is skipped rather than
        // failed, so the suite still passes on a machine that has only SQLite.
        if (backend == QLatin1String("postgresql") && test::postgresServer().isEmpty())
            QSKIP("PostgreSQL tests skipped: set VINTORA_TEST_PG");
        // The test makes the catalogue only to get its address. It closes its own connection
        // before the separate process opens the same catalogue, so the test holds no connection
        // while the command works.
        test::TestCatalogue cat(backend, false);
        const QString url = cat.url();
        cat.closeConnection();
        Run r = cli({QStringLiteral("init"), QStringLiteral("--db"), url});
        QCOMPARE(r.exitCode, 0);
        // "schema 0 -> " shows that the first init started from a catalogue with no schema. The
        // second init on the same address must report it is already up to date, so init can be
        // repeated safely.
        QVERIFY2(r.out.contains(QStringLiteral("schema 0 -> ")), qPrintable(r.out));
        r = cli({QStringLiteral("init"), QStringLiteral("--db"), url});
        QVERIFY(r.out.contains(QStringLiteral("up to date")));
        // The environment variable is the default catalogue.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VINTORA_DB"), url);
        // No --db is given here, so demo finds the catalogue only through VINTORA_DB from the
        // environment.
        r = cli({QStringLiteral("demo"), QStringLiteral("--performers"), QStringLiteral("50"), QStringLiteral("--seed"), QStringLiteral("3")}, env);
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith(QStringLiteral("50 performers")), qPrintable(r.out + r.err));
        // The test reopens the catalogue directly and counts rows, so "--performers 50" is checked
        // against the stored data, not only against the printed summary.
        auto c = db::Connection::open(url);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Performer")).toInt(), 50);
    }

    void catalogueStaysAPlainSqliteFile()
    {
        // The standard tool opens what init and demo made, checks it and sorts by its keys.
        const QString sqlite3 = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
        if (sqlite3.isEmpty())
            QSKIP("the sqlite3 tool is not installed");
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("c.db"));
        const QString url = QStringLiteral("sqlite://") + file;
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--db"), url}).exitCode, 0);
        QCOMPARE(cli({QStringLiteral("demo"), QStringLiteral("--db"), url, QStringLiteral("--performers"), QStringLiteral("200")}).exitCode, 0);
        {
            auto c = db::Connection::open(url);
            // These five names get IDs 100000..100004. The sqlite3 query below selects exactly
            // that range, so it orders only these five rows.
            int id = 100000;
            for (const char* name : {"Яр", "Ёлка", "de Burgh", "ежи", "Абба"})
                c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, :N)"),
                           {{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromUtf8(name)}});
            // Names the program's own lower case would fold otherwise than the tool's: the tool
            // checking the indexes must compute the keys the program stored.
            id = 200000;
            // Each name goes in as a performer's LastName and as the Title of an album with the
            // same ID, linked to that performer. The integrity check then covers any stored key of
            // either table that is derived from these names.
            for (const char* name : {"MOTÖRHEAD", "\u212A\u0130 Ёж", "Tab\tКИНО"}) {
                const db::Params p{{QStringLiteral("ID"), id++}, {QStringLiteral("N"), QString::fromUtf8(name)}};
                c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, :N)"), p);
                c->execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (:ID, :ID, :N)"), p);
            }
        }
        // sqlite3 runs each statement argument in turn against the file. It prints each result row
        // on its own line, so the lines come in the order integrity check, five sorted names,
        // count.
        QProcess p;
        p.start(sqlite3, {file, QStringLiteral("PRAGMA integrity_check;"),
                          QStringLiteral("SELECT LastName FROM Performer WHERE ID BETWEEN 100000 AND 100004 ORDER BY NameSort, ID;"),
                          QStringLiteral("SELECT COUNT(*) FROM Performer WHERE LastName LIKE 'd%' AND NameSort < 'de burgh';")});
        QVERIFY(p.waitForFinished(60000));
        // SkipEmptyParts drops the empty piece after the final newline, so lines.value(0) is the
        // integrity check's answer.
        const QStringList lines = QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // "ok" is what integrity_check prints when it finds nothing wrong. Any index entry whose
        // stored key differs from what the tool computes would print something else.
        QCOMPARE(lines.value(0), QStringLiteral("ok"));
        // Sorting by NameSort puts "ежи" before "Ёлка" and both after "Абба". In raw code order, Ё
        // (U+0401) would come before А (U+0410). The stored key therefore folds case and places Ё
        // among the Е words, and "de Burgh" still comes before the Cyrillic names.
        QCOMPARE(lines.mid(1, 5), (QStringList{QStringLiteral("de Burgh"), QStringLiteral("Абба"), QStringLiteral("ежи"),
                                               QStringLiteral("Ёлка"), QStringLiteral("Яр")}));
    }

    // A name or tag with control characters is stored as it came, and printed with them escaped:
    // nothing reaches the terminal raw, and a row stays one line of its columns.
    void controlCharactersAreEscaped()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        QCOMPARE(cli({QStringLiteral("init"), QStringLiteral("--db"), url}).exitCode, 0);
        // The name contains ESC with a screen-clearing sequence, BEL, BS, DEL, a tab, a line feed
        // and U+009B. That covers C0 controls, DEL and a C1 control, plus the two separators rows
        // use.
        const QString evil = QStringLiteral("Evil\x1b[2J\x07\x08\x7f\t\nName\u009b");
        {
            auto c = db::Connection::open(url);
            c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (7, :N)"), {{QStringLiteral("N"), evil}});
            c->execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (8, 7, :N)"), {{QStringLiteral("N"), evil}});
            // The stored value is read back unchanged: escaping happens only on output, never on
            // the way into the catalogue.
            QCOMPARE(c->scalar(QStringLiteral("SELECT LastName FROM Performer WHERE ID = 7")).toString(), evil);
        }
        // The same name is written as an MP3 title tag, so the tags command, which reads files
        // rather than the catalogue, faces the same characters.
        test::Mp3Tags tags;
        tags.artist = QStringLiteral("A");
        tags.title = evil;
        const QString mp3 = dir.filePath(QStringLiteral("evil.mp3"));
        QVERIFY(test::writeFile(mp3, test::mp3File(&tags)));
        // True when the output holds any C0 control other than tab and line feed, or any code from
        // 0x7F to 0x9F. Tab and line feed are allowed because they are the column and row
        // separators of the output itself.
        const auto raw = [](const QString& out) {
            return std::any_of(out.begin(), out.end(), [](QChar ch) {
                const char16_t c = ch.unicode();
                return (c < 0x20 && c != u'\t' && c != u'\n') || (c >= 0x7F && c < 0xA0);
            });
        };
        // Each command reaches the name by a different path: list and search by a word, show by
        // the performer key P7 and the album key A8, and tags through the file.
        const QList<QStringList> commands{
            {QStringLiteral("list"), QStringLiteral("Evil"), QStringLiteral("--db"), url},
            {QStringLiteral("search"), QStringLiteral("Evil"), QStringLiteral("--db"), url},
            {QStringLiteral("show"), QStringLiteral("P7"), QStringLiteral("--db"), url},
            {QStringLiteral("show"), QStringLiteral("A8"), QStringLiteral("--db"), url},
            {QStringLiteral("tags"), mp3}};
        for (const QStringList& args : commands) {
            const Run r = cli(args);
            QCOMPARE(r.exitCode, 0);
            QVERIFY2(!raw(r.out), qPrintable(args.first()));
            QVERIFY2(r.out.contains(QStringLiteral("Evil\\u001b[2J\\u0007\\u0008\\u007f\\t\\nName\\u009b")), qPrintable(r.out));
        }
        // In search output every line must have exactly two tabs, that is three columns. The tab
        // inside the name, escaped as "\t", must not add a fourth column.
        const Run r = cli(commands[1]);
        for (const QString& line : r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            QCOMPARE(line.count(QLatin1Char('\t')), 2);
    }

    void tagsOfAFailedFileAreItsOwn()
    {
        // A good file, then one that is not there: the second line carries nothing of the first.
        QTemporaryDir dir;
        // QFile is used here only for its path; the file is never opened by the test.
        QFile good(QStringLiteral(VINTORA_AUDIO_DATA "/zero-size-frames.mp3"));
        const Run r = cli({QStringLiteral("tags"), QStringLiteral("--json"), good.fileName(), dir.filePath(QStringLiteral("gone.mp3"))});
        // One unreadable file among the arguments makes the whole run exit 1, yet each file still
        // gets its line.
        QCOMPARE(r.exitCode, 1);
        const QStringList lines = r.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines[0].contains(QStringLiteral("\"exists\":true")), qPrintable(lines[0]));
        QVERIFY2(lines[1].contains(QStringLiteral("\"ok\":false")), qPrintable(lines[1]));
        // The failed file's JSON line must carry no "exists":true and no album field. Any tag
        // state left over from the good file read before it would show up here.
        QVERIFY2(!lines[1].contains(QStringLiteral("\"exists\":true")), qPrintable(lines[1]));
        QVERIFY2(!lines[1].contains(QStringLiteral("Album")), qPrintable(lines[1]));
    }

    // A long list is read two runs of files at a time, the second on a thread of its own: the lines still follow the
    // files given, each holds its own file, and the missing ones are reported in their place.
    void tagsOfAListInItsOrder_data()
    {
        // Both output forms run: one JSON object per line, and the tab-separated table.
        QTest::addColumn<bool>("json");
        QTest::newRow("json") << true;
        QTest::newRow("table") << false;
    }
    void tagsOfAListInItsOrder()
    {
        QFETCH(bool, json);
        QTemporaryDir dir;
        const QStringList kinds = QDir(QStringLiteral(VINTORA_AUDIO_DATA)).entryList({QStringLiteral("*.mp3")}, QDir::Files, QDir::Name);
        QVERIFY(kinds.size() >= 3);
        QStringList files;
        // Of 700 entries, each index with i % 97 == 5 is a missing file: 5, 102, 199, 296, 393,
        // 490, 587 and 684, eight in all. Each missing name carries its index, so no two are
        // alike. The rest cycle through the sample MP3 files.
        for (int i = 0; i < 700; ++i) {
            files << (i % 97 == 5 ? dir.filePath(QStringLiteral("gone-%1.mp3").arg(i))
                                  : QStringLiteral(VINTORA_AUDIO_DATA "/") + kinds.at(i % kinds.size()));
        }
        QStringList args{QStringLiteral("tags")};
        if (json)
            args << QStringLiteral("--json");
        const Run all = cli(args + files);
        // Exit 1 follows from the eight missing files.
        QCOMPARE(all.exitCode, 1);
        // The same as the files one by one, put together.
        QString expected, expectedErrors;
        // Each distinct path runs alone only once and its result is reused. Concatenating the
        // single runs in list order gives the exact stdout and stderr the long run must produce,
        // byte for byte.
        QHash<QString, Run> single;
        for (const QString& f : std::as_const(files)) {
            if (!single.contains(f))
                single.insert(f, cli(args + QStringList{f}));
            expected += single.value(f).out;
            expectedErrors += single.value(f).err;
        }
        QCOMPARE(all.out, expected);
        QCOMPARE(all.err, expectedErrors);
    }

    // The first three rows fail on the --object key: a letter that names no kind, a letter with no
    // number, and a performer that does not exist. The last row has no --object and fails on
    // writing the page.
    void exportFailuresSayWhy_data()
    {
        QTest::addColumn<QStringList>("extra");
        QTest::addColumn<QString>("message");
        QTest::newRow("bad key") << QStringList{QStringLiteral("--object"), QStringLiteral("X1")} << QStringLiteral("Неверный ключ");
        QTest::newRow("no number") << QStringList{QStringLiteral("--object"), QStringLiteral("P")} << QStringLiteral("Неверный ключ");
        QTest::newRow("unknown object") << QStringList{QStringLiteral("--object"), QStringLiteral("P999")} << QStringLiteral("не найден");
        QTest::newRow("file that cannot be written") << QStringList{} << QStringLiteral("Не удалось записать файл");
    }
    void exportFailuresSayWhy()
    {
        QFETCH(QStringList, extra);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        {
            auto c = catalogue::openCatalogue(url);
            // The catalogue holds a single performer, ID 1, which the export in the last row tries
            // to write.
            c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Publication) VALUES (1, 'Band', '2000-01-01T00:00:00.000')"));
        }
        const QString site = dir.filePath(QStringLiteral("site"));
        // A folder stands where the performer's page goes.
        QVERIFY(QDir().mkpath(site + QLatin1Char('/') + export_::TExportEncyclopaediaDM::PerformerURL(1)));
        const Run r = cli(QStringList{QStringLiteral("export"), QStringLiteral("--db"), url, QStringLiteral("--site"), site} + extra);
        // All four failures exit 1, and standard error must name the specific cause.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
    }

    void listFromWhereTheFindLands()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        {
            auto c = catalogue::openCatalogue(url);
            // The full list order, checked below, is P5 Kino, P3 Аквариум, P4 Ёлка, P2 Кино, P1
            // Виктор Цой. A performer with a first name is shown as first name then last name, but
            // is sorted by the last name Цой.
            c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName, FirstName) VALUES (1, 'Цой', 'Виктор'), (2, 'Кино', NULL), "
                                      "(3, 'Аквариум', NULL), (4, 'Ёлка', NULL)"));
            // P5's Main points to P2, which list shows as "→ P2" after the name.
            c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Main) VALUES (5, 'Kino', 2)"));
        }
        // "Ки" lands on Кино, the first Cyrillic match; Latin "Kino" does not match. The list runs
        // on from there and --limit 2 stops after P1, giving "P2 Кино" then "P1 Виктор Цой".
        Run r = cli({QStringLiteral("list"), QStringLiteral("--db"), url, QStringLiteral("Ки"), QStringLiteral("--limit"), QStringLiteral("2")});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("P2\tКино\nP1\tВиктор Цой\n"));
        r = cli({QStringLiteral("list"), QStringLiteral("--db"), url});
        QCOMPARE(r.out.split(u'\n', Qt::SkipEmptyParts),
                 (QStringList{QStringLiteral("P5\tKino\t→ P2"), QStringLiteral("P3\tАквариум"), QStringLiteral("P4\tЁлка"),
                              QStringLiteral("P2\tКино"), QStringLiteral("P1\tВиктор Цой")}));
        // "Я" matches no performer. The command still exits 0 and warns on standard error, and the
        // list starts from its top, P5.
        r = cli({QStringLiteral("list"), QStringLiteral("--db"), url, QStringLiteral("Я")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.err.contains(QStringLiteral("no performer")), qPrintable(r.err));
        QVERIFY(r.out.startsWith(QStringLiteral("P5\t")));
    }


    // show prints what the detail frames show, as text and as JSON; other keys and missing
    // objects are clear errors.
    void showPerformerAndAlbum()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        {
            auto c = catalogue::openCatalogue(url);
            for (const char* sql : {
                     "INSERT INTO Performer (ID, LastName, Text) VALUES (1, 'Кино', 'Ленинград')",
                     "INSERT INTO Performer (ID, FirstName, LastName) VALUES (2, 'Виктор', 'Цой')",
                     "INSERT INTO PerformerLink (Performer, Link) VALUES (1, 2)",
                     "INSERT INTO Genre (ID, Name) VALUES (3, 'Рок')",
                     "INSERT INTO PerformerGenre (Performer, Genre) VALUES (1, 3)",
                     "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (10, 1, 1, 'Группа крови', '1988')",
                     "INSERT INTO Album (ID, Performer, Kind, RecordYear) VALUES (11, 1, 2, '1990')",
                     "INSERT INTO Medium (Album, Kind, Self) VALUES (10, 'LP', 1)",
                     "INSERT INTO Track (Album, Number, Title, Length) VALUES (10, 1, 'Группа крови', '4:46')",
                     "INSERT INTO AlbumRole (Album, Performer, Role, Member) VALUES (10, 2, 'вокал', 1)",
                     "INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('A', 10, 'обзор', 'https://kino.example/1988')",
                 })
                c->execute(QString::fromUtf8(sql));
        }
        Run r = cli({QStringLiteral("show"), QStringLiteral("P1"), QStringLiteral("--db"), url});
        QCOMPARE(r.exitCode, 0);
        // Each album row holds the key, year and title, the kind in brackets, and the medium note.
        // Album 11 has no title and shows "...". Kind 1 prints "Студийный альбом" and kind 2
        // prints "Концертный альбом". The LP medium with Self = 1 prints "in the collection,
        // Plate".
        QCOMPARE(r.out, QStringLiteral("P1\tКино\nЛенинград\nalbums: 2\n"
                                       "  A10\t1988 Группа крови\t[Студийный альбом]\tin the collection, Plate\n"
                                       "  A11\t1990 ...\t[Концертный альбом]\n"
                                       "links: 1\n  P2\tВиктор Цой\ngenres: 1\n  G3\tРок\n"));
        r = cli({QStringLiteral("show"), QStringLiteral("A10"), QStringLiteral("--json"), QStringLiteral("--db"), url});
        QCOMPARE(r.exitCode, 0);
        const QJsonObject o = QJsonDocument::fromJson(r.out.toUtf8()).object();
        // The album's JSON name joins the performer, the record year and the title with " • ".
        QCOMPARE(o.value(QStringLiteral("name")).toString(), QStringLiteral("Кино • 1988 • Группа крови"));
        QCOMPARE(o.value(QStringLiteral("performer")).toString(), QStringLiteral("P1"));
        QCOMPARE(o.value(QStringLiteral("tracks")).toArray().at(0).toObject().value(QStringLiteral("Length")).toString(),
                 QStringLiteral("4:46"));
        QCOMPARE(o.value(QStringLiteral("issues")).toArray().at(0).toObject().value(QStringLiteral("Kind")).toString(),
                 QStringLiteral("LP"));
        QCOMPARE(o.value(QStringLiteral("credits")).toArray().at(0).toObject().value(QStringLiteral("AlbumRoleName")).toString(),
                 QStringLiteral("вокал"));
        QCOMPARE(o.value(QStringLiteral("addresses")).toArray().at(0).toObject().value(QStringLiteral("URL")).toString(),
                 QStringLiteral("https://kino.example/1988"));
        r = cli({QStringLiteral("show"), QStringLiteral("A10"), QStringLiteral("--db"), url});
        // In text form the addresses section lists each entry under a key starting with U,
        // followed by its name and URL.
        QVERIFY2(r.out.contains(QStringLiteral("addresses: 1\n  U")) && r.out.contains(QStringLiteral("обзор https://kino.example/1988\n")),
                 qPrintable(r.out));

        // A well-formed key with no object behind it is a failure and exits 1.
        r = cli({QStringLiteral("show"), QStringLiteral("P99"), QStringLiteral("--db"), url});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("P99 is not in the catalogue")), qPrintable(r.err));
        // A genre key, a number with a leading zero and a word are all refused as command-line
        // misuse with exit 2. Across these tests, 2 means bad arguments and 1 means an operation
        // that failed.
        for (const char* key : {"G3", "P01", "x"}) {
            r = cli({QStringLiteral("show"), QString::fromLatin1(key), QStringLiteral("--db"), url});
            QCOMPARE(r.exitCode, 2);
            QVERIFY2(r.err.contains(QStringLiteral("only a performer")), qPrintable(r.err));
        }
    }


    // search lists what the search window would, as text and as JSON.
    void searchByAWord()
    {
        QTemporaryDir dir;
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        {
            auto c = catalogue::openCatalogue(url);
            c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Ёлка'), (2, 'Кино')"));
            c->execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title, RecordYear) VALUES (10, 2, 'Звезда по имени Солнце', '1989')"));
            c->execute(QStringLiteral("INSERT INTO Track (ID, Album, Number, Title) VALUES (7, 10, 1, 'Звезда')"));
        }
        // Upper case and Ё in the query still match "Звезда", so search folds case and Ё/Е. It
        // finds the album and the track but not the performer, and each row is key, kind and a
        // description.
        Run r = cli({QStringLiteral("search"), QStringLiteral("ЗВЁЗД"), QStringLiteral("--db"), url});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QStringLiteral("A10\talbum\tКино • Звезда по имени Солнце (1989)\nT7\ttrack\tКино • Звезда по имени Солнце (1989) • 1. Звезда\n"));
        // The query "елка" with Е finds the performer Ёлка. The JSON form is an array with one
        // object per hit.
        r = cli({QStringLiteral("search"), QStringLiteral("елка"), QStringLiteral("--json"), QStringLiteral("--db"), url});
        const QJsonArray a = QJsonDocument::fromJson(r.out.toUtf8()).array();
        QCOMPARE(a.size(), 1);
        QCOMPARE(a[0].toObject().value(QStringLiteral("key")).toString(), QStringLiteral("P1"));
        QCOMPARE(a[0].toObject().value(QStringLiteral("kind")).toString(), QStringLiteral("performer"));
        // search with no word is a usage error.
        r = cli({QStringLiteral("search"), QStringLiteral("--db"), url});
        QCOMPARE(r.exitCode, 2);
    }

    // Each row gives arguments, an exit code and a piece of the message. Exit 2 marks a malformed
    // command line, and exit 1 marks a catalogue that cannot be opened or created, or a file that
    // cannot be read.
    void errors_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("unknown command") << QStringList{QStringLiteral("frobnicate")} << 2 << QStringLiteral("unknown command");
        QTest::newRow("bad address") << QStringList{QStringLiteral("init"), QStringLiteral("--db"), QStringLiteral("ftp://x")} << 1
                                     << QStringLiteral("sqlite://");
        QTest::newRow("unreachable server")
            << QStringList{QStringLiteral("init"), QStringLiteral("--db"), QStringLiteral("postgresql://nobody@127.0.0.1:1/none")} << 1
            << QStringLiteral("Нельзя подключиться");
        // /proc/none cannot hold a new file, so creating the SQLite catalogue there fails.
        QTest::newRow("folder not writable")
            << QStringList{QStringLiteral("init"), QStringLiteral("--db"), QStringLiteral("sqlite:///proc/none/x.db")} << 1
            << QStringLiteral("Нельзя");
        QTest::newRow("empty catalogue address") << QStringList{QStringLiteral("init"), QStringLiteral("--db"), QString()} << 2
                                                 << QStringLiteral("--db needs");
        QTest::newRow("option without value") << QStringList{QStringLiteral("demo"), QStringLiteral("--performers")} << 2
                                              << QStringLiteral("needs a value");
        QTest::newRow("no command") << QStringList() << 2 << QStringLiteral("usage: vintora-cli COMMAND");
        QTest::newRow("tags --json of a missing file")
            << QStringList{QStringLiteral("tags"), QStringLiteral("--json"), QStringLiteral("/nonexistent/x.mp3")} << 1
            << QStringLiteral("cannot read /nonexistent/x.mp3");
        QTest::newRow("not a number") << QStringList{QStringLiteral("demo"), QStringLiteral("--performers"), QStringLiteral("many")} << 2
                                      << QStringLiteral("whole number");
    }
    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        const Run r = cli(args);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message), qPrintable(r.err));
        // Every error message starts with the program's own prefix or with the usage line, so a
        // calling tool can tell it apart from ordinary output.
        QVERIFY(r.err.startsWith(QStringLiteral("vintora-cli: ")) || r.err.startsWith(QStringLiteral("usage: ")));
    }

    // An export whose catalogue cannot be opened fails before it makes the site's folder.
    void exportOfAnUnreachableCatalogueTouchesNoSite()
    {
        QTemporaryDir dir;
        const QString site = dir.filePath(QStringLiteral("site"));
        const Run r = cli({QStringLiteral("export"), QStringLiteral("--db"), QStringLiteral("postgresql://nobody@127.0.0.1:1/none"),
                           QStringLiteral("--site"), site});
        // The connection fails before the export does any work. The site folder must not exist
        // afterwards, so a failed export leaves nothing half made.
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Нельзя подключиться")), qPrintable(r.err));
        QVERIFY(!QFileInfo::exists(site));
    }
};

// Runs the test class under a non-GUI application object. The CLI itself is always a separate
// process started by cli().
QTEST_GUILESS_MAIN(TestCli)
#include "test_cli.moc"
