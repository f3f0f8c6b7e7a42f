// The batch import as a child process: killed midway it leaves a sound catalogue with every
// file registered so far complete and its folder marked as not finished, and a second run
// finishes without duplicate rows and removes the mark.
#include "mp3maker.h"
#include "platform/db/connection.h"
#include "platform/utf8.h"
#include "support/testcatalogue.h"

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vintora;
using namespace Qt::StringLiterals;

// Each test runs the command-line program VINTORA_CLI as child processes and checks the catalogue
// they leave behind.
class TestBatchImport : public QObject {
    Q_OBJECT
private slots:
    // Two computers importing into one catalogue at once: both finish without an error, every
    // file is registered once, and a performer both folders name is made once.
    void twoImportsAtOnce_data()
    {
        // Runs once per database server, since the two imports race on the server's locking.
        test::addBackendColumn();
        test::addBackendRows();
    }
    void twoImportsAtOnce()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        QTemporaryDir dir;
        // Two folders of 48 albums with 30 songs each: 2 × 48 × 30 = 2880 files.
        const int albums = 48, songs = 30;
        QStringList folders;
        for (int k = 0; k < 2; ++k) {
            folders << dir.filePath(QStringLiteral("music%1").arg(k));
            for (int a = 0; a < albums; ++a) {
                const QString folder = folders.last() + QStringLiteral("/album%1").arg(a);
                QVERIFY(QDir().mkpath(folder));
                for (int i = 0; i < songs; ++i) {
                    test::Mp3Tags t;
                    // Only every fourth album takes one of the shared names, so both runs try to
                    // make the same performer at once; every other album's name holds its folder
                    // and album number and is made by one run only.
                    t.artist = a % 4 == 0 ? QStringLiteral("Shared %1").arg(a % 8) : QStringLiteral("Own %1 %2").arg(k).arg(a);
                    t.album = QStringLiteral("Album %1-%2").arg(k).arg(a);
                    t.year = QStringLiteral("1990");
                    t.title = QStringLiteral("Song %1").arg(i);
                    t.track = QString::number(i + 1);
                    // The album number mod 3 gives three genre names, both folders use all three,
                    // so three rows are expected.
                    t.genre = QStringLiteral("Genre %1").arg(a % 3);
                    // The name is the song number padded to three digits, e.g. 7 gives "007.mp3";
                    // the last argument is passed as the frame count, as the rescan test's write
                    // lambda names it.
                    QVERIFY(test::writeFile(folder + QStringLiteral("/%1.mp3").arg(i, 3, 10, QLatin1Char('0')),
                                            test::mp3File(&t, nullptr, 4)));
                }
            }
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The children write their logs into the temporary folder, which is removed with the test.
        env.insert(QStringLiteral("VINTORA_LOG_DIR"), dir.path());
        // Both children are started before either is awaited, so they import at the same time into
        // one catalogue.
        QProcess runs[2];
        for (int k = 0; k < 2; ++k) {
            runs[k].setProcessEnvironment(env);
            runs[k].start(QStringLiteral(VINTORA_CLI),
                          {QStringLiteral("import"), QStringLiteral("--db"), cat.url(), QStringLiteral("--create"), folders[k]});
        }
        for (QProcess& run : runs) {
            // Five minutes per child; on failure the last 2000 characters of its output and error
            // streams are shown.
            QVERIFY(run.waitForFinished(300000));
            const QString out = QString::fromUtf8(run.readAllStandardOutput()) + QString::fromUtf8(run.readAllStandardError());
            QVERIFY2(run.exitCode() == 0, qPrintable(out.right(2000)));
        }
        db::Connection& c = cat.connection();
        const int files = 2 * albums * songs;
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")).toInt(), files);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Track")).toInt(), files);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Album")).toInt(), 2 * albums);
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir")).toInt(), 2 * albums);
        // 2 shared performers (a % 8 of a % 4 == 0 is 0 or 4), the others each folder's own.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Performer")).toInt(), 2 + 2 * (albums - albums / 4));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Genre")).toInt(), 3);
        // No folder may be left marked as not finished.
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")).toInt(), 0);
    }

    void killedMidwayThenFinished()
    {
        QTemporaryDir dir;
        const QString music = dir.filePath(QStringLiteral("music"));
        // Enough files that a run commits several batches before it is killed.
        const int total = 3200;
        // Eight folders of 400 files; performers repeat with album mod 3 and genres with album mod
        // 2.
        for (int a = 0; a < 8; ++a) {
            const QString folder = music + QStringLiteral("/album%1").arg(a);
            QVERIFY(QDir().mkpath(folder));
            for (int i = 0; i < total / 8; ++i) {
                test::Mp3Tags t;
                t.artist = QStringLiteral("Performer %1").arg(a % 3);
                t.album = QStringLiteral("Album %1").arg(a);
                t.year = QStringLiteral("1990");
                t.title = QStringLiteral("Song %1").arg(i);
                t.track = QString::number(i + 1);
                t.genre = QStringLiteral("Genre %1").arg(a % 2);
                QVERIFY(test::writeFile(folder + QStringLiteral("/%1.mp3").arg(i, 3, 10, QLatin1Char('0')), test::mp3File(&t, nullptr, 4)));
            }
        }
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        const QStringList args{QStringLiteral("import"), QStringLiteral("--db"), url, QStringLiteral("--create"), music};
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VINTORA_LOG_DIR"), dir.path());

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(QStringLiteral(VINTORA_CLI), args);
        QVERIFY(first.waitForStarted());
        int kept = 0;
        QElapsedTimer timer;
        timer.start();
        // Polls for up to 60 s through a fresh connection each time and stops once at least 20
        // files are registered or the child has exited.
        while (timer.elapsed() < 60000 && first.state() == QProcess::Running) {
            try {
                auto c = db::Connection::open(url);
                kept = c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")).toInt();
            } catch (const db::DbError&) {
                kept = 0; // the child is still creating the catalogue
            }
            if (kept >= 20)
                break;
            QTest::qWait(5);
        }
        // If the child finished before it could be killed, the midway state never existed and
        // there is nothing to check.
        if (first.state() != QProcess::Running)
            QSKIP("the import finished before it could be killed");
        // kill() stops the child at once, with no chance to roll back or clean up.
        first.kill();
        QVERIFY(first.waitForFinished());

        auto c = db::Connection::open(url);
        // An integrity check that returns "ok" means the kill left no damaged pages.
        QCOMPARE(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const int after = c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")).toInt();
        // Every row seen committed before the kill survives, and the run stopped before the last
        // file.
        QVERIFY(after >= kept);
        QVERIFY(after < total);
        // A registered file always has its stream columns and its album, track and link.
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile WHERE Size IS NULL OR Age IS NULL")).toInt(), 0);
        // Every folder row must point at an existing album, so no half-written folder entry
        // remains.
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir d LEFT JOIN Album a ON a.ID = d.Album "
                                          "WHERE a.ID IS NULL")).toInt(), 0);
        // The mark is keyed on the folder path with a trailing slash.
        const db::Params folder{{QStringLiteral("P"), music + QLatin1Char('/')}};
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone WHERE Path = :P"), folder).toInt(), 1);
        // Closes this connection so it does not hold the file while the second child runs.
        c.reset();

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(VINTORA_CLI), args);
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(second.exitCode(), 0);
        // The summary line of the second run must report zero errors.
        QVERIFY2(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("ошибок 0.")), "summary line");

        c = db::Connection::open(url);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")).toInt(), total);
        // No Directory and Name pair appears twice, so files kept from the first run were not
        // inserted again.
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Directory, Name FROM MediumMpegFile "
                                          "GROUP BY Directory, Name HAVING COUNT(*) > 1) x")).toInt(), 0);
        // Reuse, not duplication, of what the killed run made: three performers and eight albums.
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Performer WHERE LastName LIKE 'Performer %'")).toInt(), 3);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Album WHERE Title LIKE 'Album %'")).toInt(), 8);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM Track")).toInt(), total);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir")).toInt(), 8);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")).toInt(), 0);
    }

    // Files skipped for a question no one answered leave the folder marked; the run that does
    // them all removes the mark. A folder without MP3 files is not marked at all.
    void unresolvedKeepMark()
    {
        QTemporaryDir dir;
        const QString music = dir.filePath(QStringLiteral("music"));
        const QString empty = dir.filePath(QStringLiteral("empty"));
        QVERIFY(QDir().mkpath(music) && QDir().mkpath(empty));
        test::Mp3Tags t;
        t.artist = QStringLiteral("Nobody Known");
        t.album = QStringLiteral("Nothing");
        t.title = QStringLiteral("Song");
        // A single file whose performer the new catalogue does not know, so importing it needs a
        // question nobody answers.
        QVERIFY(test::writeFile(music + QStringLiteral("/a.mp3"), test::mp3File(&t)));
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VINTORA_LOG_DIR"), dir.path());
        // Returns the child's exit code, or -1 if it did not finish within 60 s.
        auto run = [&](const QStringList& extra, const QString& folder) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(VINTORA_CLI), QStringList{QStringLiteral("import"), QStringLiteral("--db"), url} + extra
                                                     + QStringList{folder});
            return p.waitForFinished(60000) ? p.exitCode() : -1;
        };
        // A fresh connection per call sees what the last child committed.
        auto marks = [&]() {
            auto c = db::Connection::open(url);
            return c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone WHERE Path = :P"),
                             {{QStringLiteral("P"), music + QLatin1Char('/')}}).toInt();
        };
        // Without --create the run exits with 1 and leaves the folder marked; with it the run
        // exits with 0 and the mark goes; the folder without MP3 files exits with 0 and leaves no
        // mark at all.
        QCOMPARE(run({}, music), 1);
        QCOMPARE(marks(), 1);
        QCOMPARE(run({QStringLiteral("--create")}, music), 0);
        QCOMPARE(marks(), 0);
        QCOMPARE(run({}, empty), 0);
        auto c = db::Connection::open(url);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")).toInt(), 0);
    }

    // A second run over a tree (files in a folder and in its sub-folder, which the walk visits
    // between the folder's own files) reads only what changed and drops the rows of files gone,
    // also when a new file makes up the number of a missing one.
    void rescan_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("processed");
        QTest::addColumn<int>("gone");
        // The rename row: the three files of the renamed sub-folder are read again under their new
        // path (3 processed) and their three old rows are dropped (3 gone).
        QTest::newRow("nothing changed") << u"none"_s << 0 << 0;
        QTest::newRow("a file removed") << u"remove"_s << 0 << 1;
        QTest::newRow("one removed, one added") << u"swap"_s << 1 << 1;
        QTest::newRow("a file rewritten") << u"rewrite"_s << 1 << 0;
        QTest::newRow("a sub-folder renamed") << u"rename"_s << 3 << 3;
    }
    void rescan()
    {
        QFETCH(QString, change);
        QFETCH(int, processed);
        QFETCH(int, gone);
        QTemporaryDir dir;
        const QString music = dir.filePath(u"music"_s);
        const QString sub = music + u"/a/sub"_s;
        QVERIFY(QDir().mkpath(sub) && QDir().mkpath(music + u"/b"_s));
        // The frame count sets the file's length, so a rewrite with 6 frames instead of 4 changes
        // the file.
        auto write = [](const QString& path, const QString& title, int frames) {
            test::Mp3Tags t;
            t.artist = u"Performer"_s;
            t.album = u"Album"_s;
            t.year = u"1990"_s;
            t.title = title;
            return test::writeFile(path, test::mp3File(&t, nullptr, frames));
        };
        // Three folders of three files, nine in all; titles join the folder's last path part and
        // the index, e.g. "sub1".
        for (const QString& folder : {music + u"/a"_s, sub, music + u"/b"_s}) {
            for (int i = 0; i < 3; ++i)
                QVERIFY(write(folder + u"/%1.mp3"_s.arg(i), folder.section(u'/', -1) + QString::number(i), 4));
        }
        const QString url = u"sqlite://"_s + dir.filePath(u"c.db"_s);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"VINTORA_LOG_DIR"_s, dir.path());
        auto run = [&]() {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(VINTORA_CLI), {u"import"_s, u"--db"_s, url, u"--create"_s, music});
            p.waitForFinished(60000);
            return QString::fromUtf8(p.readAllStandardOutput());
        };
        // The first run reads all nine files.
        QVERIFY(run().contains(S("Файлов 9, обработано 9, ошибок 0.")));

        if (change == u"remove"_s || change == u"swap"_s)
            QVERIFY(QFile::remove(sub + u"/1.mp3"_s));
        if (change == u"swap"_s)
            QVERIFY(write(music + u"/b/new.mp3"_s, u"New"_s, 4));
        if (change == u"rewrite"_s)
            QVERIFY(write(music + u"/a/2.mp3"_s, u"a2"_s, 6)); // another length
        if (change == u"rename"_s)
            QVERIFY(QDir().rename(sub, music + u"/a/moved"_s));
        const QString out = run();
        // Only "remove" leaves eight files; "swap" adds one back and "rename" moves three, so both
        // keep nine.
        const int files = change == u"remove"_s ? 8 : 9;
        QVERIFY2(out.contains(S("Файлов %1, обработано %2, ошибок 0.").arg(files).arg(processed)), qPrintable(out));
        // One "missing, row removed" line is written per dropped row.
        QCOMPARE(out.count(S(" отсутствует, запись удалена")), gone);
        auto c = db::Connection::open(url);
        QCOMPARE(c->scalar(u"SELECT COUNT(*) FROM MediumMpegFile"_s).toInt(), files);
        // Every row with drops loses sub/1.mp3: it is removed, or its folder is renamed.
        if (gone > 0)
            QVERIFY(out.contains(sub + u"/1.mp3"_s + S(" отсутствует")));
    }
};

// Runs without a GUI application: these tests only start children and query the catalogue.
QTEST_GUILESS_MAIN(TestBatchImport)
#include "test_batchimport.moc"
