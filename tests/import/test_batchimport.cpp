// The batch import as a child process: killed midway it leaves a sound catalogue with every
// file registered so far complete and its folder marked as not finished, and a second run
// finishes without duplicate rows and removes the mark.
#include "mp3maker.h"
#include "platform/db/connection.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QStandardPaths>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace vintora;

namespace {

struct Run {
    bool finished;
    int exitCode;
    QString out;
};

// The import as an ordinary user: root reads every file, so permission cases run the CLI as
// "nobody" when the tests run as root. Empty when that cannot be done here.
QStringList asOrdinaryUser(const QStringList& command)
{
    if (::geteuid() != 0)
        return command;
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    if (runuser.isEmpty())
        return {};
    return QStringList{runuser, QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--")} + command;
}

Run importAs(const QStringList& command, const QProcessEnvironment& env, int wait = 60000)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(command.first(), command.mid(1));
    const bool finished = p.waitForFinished(wait);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    return {finished, p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError())};
}

// A folder every user may use (QTemporaryDir makes its own for its owner only).
void openToAll(const QString& path)
{
    ::chmod(QFile::encodeName(path).constData(), 0777);
}

} // namespace

class TestBatchImport : public QObject {
    Q_OBJECT
private slots:
    void killedMidwayThenFinished()
    {
        QTemporaryDir dir;
        const QString music = dir.filePath(QStringLiteral("music"));
        const int total = 400;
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
        if (first.state() != QProcess::Running)
            QSKIP("the import finished before it could be killed");
        first.kill();
        QVERIFY(first.waitForFinished());

        auto c = db::Connection::open(url);
        QCOMPARE(c->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
        const int after = c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")).toInt();
        QVERIFY(after >= kept);
        QVERIFY(after < total);
        // A registered file always has its stream columns and its album, track and link.
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile WHERE Size IS NULL OR Age IS NULL")).toInt(), 0);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir d LEFT JOIN Album a ON a.ID = d.Album "
                                          "WHERE a.ID IS NULL")).toInt(), 0);
        const db::Params folder{{QStringLiteral("P"), music + QLatin1Char('/')}};
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone WHERE Path = :P"), folder).toInt(), 1);
        c.reset();

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(QStringLiteral(VINTORA_CLI), args);
        QVERIFY(second.waitForFinished(120000));
        QCOMPARE(second.exitCode(), 0);
        QVERIFY2(QString::fromUtf8(second.readAllStandardOutput()).contains(QStringLiteral("ошибок 0.")), "summary line");

        c = db::Connection::open(url);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")).toInt(), total);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT Directory, Name FROM MediumMpegFile "
                                          "GROUP BY Directory, Name HAVING COUNT(*) > 1) x")).toInt(), 0);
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
        QVERIFY(test::writeFile(music + QStringLiteral("/a.mp3"), test::mp3File(&t)));
        const QString url = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("c.db"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VINTORA_LOG_DIR"), dir.path());
        auto run = [&](const QStringList& extra, const QString& folder) {
            QProcess p;
            p.setProcessEnvironment(env);
            p.start(QStringLiteral(VINTORA_CLI), QStringList{QStringLiteral("import"), QStringLiteral("--db"), url} + extra
                                                     + QStringList{folder});
            return p.waitForFinished(60000) ? p.exitCode() : -1;
        };
        auto marks = [&]() {
            auto c = db::Connection::open(url);
            return c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone WHERE Path = :P"),
                             {{QStringLiteral("P"), music + QLatin1Char('/')}}).toInt();
        };
        QCOMPARE(run({}, music), 1);
        QCOMPARE(marks(), 1);
        QCOMPARE(run({QStringLiteral("--create")}, music), 0);
        QCOMPARE(marks(), 0);
        QCOMPARE(run({}, empty), 0);
        auto c = db::Connection::open(url);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")).toInt(), 0);
    }
};

class TestBatchImportFaults : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_music, m_url;
    QProcessEnvironment m_env;

    QStringList importCommand(const QStringList& extra = {}) const
    {
        return QStringList{QStringLiteral(VINTORA_CLI), QStringLiteral("import"), QStringLiteral("--db"), m_url} + extra +
               QStringList{m_music};
    }
    int rows(const QString& sql) const
    {
        auto c = db::Connection::open(m_url);
        return c->scalar(sql).toInt();
    }
    void song(const QString& path, const QString& album, const QString& title = QStringLiteral("Song"))
    {
        test::Mp3Tags t;
        t.artist = QStringLiteral("Кино");
        t.album = album;
        t.year = QStringLiteral("1988");
        t.title = title;
        t.track = QStringLiteral("1");
        QVERIFY(test::writeFile(path, test::mp3File(&t, nullptr, 4)));
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        const QString base = m_dir.filePath(QString::number(QDateTime::currentMSecsSinceEpoch()));
        m_music = base + QStringLiteral("/music");
        QVERIFY(QDir().mkpath(m_music));
        openToAll(m_dir.path());
        openToAll(base);
        openToAll(m_music);
        m_url = QStringLiteral("sqlite://") + base + QStringLiteral("/c.db");
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("VINTORA_LOG_DIR"), base);
        m_env.insert(QStringLiteral("HOME"), base);
    }

    // Files that cannot be imported are errors: each has its line, nothing of it is written,
    // and the next run tries it again.
    void unusableFilesAreErrors_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("marker");
        QTest::newRow("zero bytes") << "empty" << " [пустой файл]";
        QTest::newRow("not MPEG audio") << "text" << " [нет MPEG-аудио]";
        QTest::newRow("no permission") << "locked" << " [ошибка доступа]";
        QTest::newRow("FIFO") << "fifo" << " [не обычный файл]";
    }
    void unusableFilesAreErrors()
    {
        QFETCH(QString, kind);
        QFETCH(QString, marker);
        const QStringList command = asOrdinaryUser(importCommand({QStringLiteral("--create")}));
        if (command.isEmpty())
            QSKIP("no way to run the import as an ordinary user here");
        song(m_music + QStringLiteral("/good.mp3"), QStringLiteral("Группа крови"));
        const QString bad = m_music + QStringLiteral("/bad.mp3");
        if (kind == QLatin1String("empty"))
            QVERIFY(test::writeFile(bad, {}));
        else if (kind == QLatin1String("text"))
            QVERIFY(test::writeFile(bad, QByteArray("just some text, no audio at all\n").repeated(100)));
        else if (kind == QLatin1String("locked"))
            QVERIFY(test::writeFile(bad, test::mp3File(nullptr)) && ::chmod(QFile::encodeName(bad).constData(), 0) == 0);
        else
            QCOMPARE(::mkfifo(QFile::encodeName(bad).constData(), 0666), 0);
        for (int run = 0; run < 2; ++run) {
            const Run r = importAs(command, m_env, 30000);
            QVERIFY2(r.finished, "the import hung");
            QCOMPARE(r.exitCode, 1);
            QVERIFY2(r.out.contains(bad + marker), qPrintable(r.out));
            QVERIFY2(r.out.contains(QStringLiteral("ошибок 1.")), qPrintable(r.out));
            QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile WHERE Name = 'bad.mp3'")), 0);
            QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile WHERE Name = 'good.mp3'")), 1);
            QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM Performer WHERE LastFold = '[unknown]'")), 0);
            QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")), 1);
        }
    }

    // A folder that cannot be read is an error: its files keep their rows.
    void unreadableFolderKeepsItsRows()
    {
        const QStringList command = asOrdinaryUser(importCommand({QStringLiteral("--create")}));
        if (command.isEmpty())
            QSKIP("no way to run the import as an ordinary user here");
        const QString locked = m_music + QStringLiteral("/locked");
        QVERIFY(QDir().mkpath(locked));
        openToAll(locked);
        song(m_music + QStringLiteral("/a.mp3"), QStringLiteral("A"));
        song(locked + QStringLiteral("/b.mp3"), QStringLiteral("B"));
        QCOMPARE(importAs(command, m_env).exitCode, 0);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 2);
        QCOMPARE(::chmod(QFile::encodeName(locked).constData(), 0), 0);
        const Run r = importAs(command, m_env);
        ::chmod(QFile::encodeName(locked).constData(), 0777);
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.out.contains(locked + QStringLiteral("/ [ошибка доступа]")), qPrintable(r.out));
        QVERIFY2(!r.out.contains(QStringLiteral("запись удалена")), qPrintable(r.out));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")), 1);
        // Readable again, the folder is whole and the mark goes.
        const Run again = importAs(command, m_env);
        QCOMPARE(again.exitCode, 0);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 2);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MpegScanNoDone")), 0);
    }

    // A file whose album tag changed is filed again under the new album: still one row, and the
    // run after that finds it unchanged.
    void refiledFileKeepsOneRow()
    {
        const QString file = m_music + QStringLiteral("/01.mp3");
        song(file, QStringLiteral("Old title"));
        const QStringList command = importCommand({QStringLiteral("--create")});
        QCOMPARE(importAs(command, m_env).exitCode, 0);
        QTest::qWait(1100); // a later modification time
        song(file, QStringLiteral("New title"));
        QCOMPARE(importAs(command, m_env).exitCode, 0);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 1);
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile f JOIN MediumMpegDir d ON d.ID = f.Directory "
                                     "JOIN Album a ON a.ID = d.Album WHERE a.Title LIKE 'New%'")), 1);
        const Run third = importAs(command, m_env);
        QVERIFY2(third.out.contains(QStringLiteral("обработано 0,")), qPrintable(third.out));
    }

    // The stored file time is the same whatever time zone the run has.
    void timeZoneDoesNotReimport()
    {
        song(m_music + QStringLiteral("/01.mp3"), QStringLiteral("Album"));
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("TZ"), QStringLiteral("UTC"));
        QCOMPARE(importAs(importCommand({QStringLiteral("--create")}), env).exitCode, 0);
        env.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Vladivostok"));
        const Run r = importAs(importCommand(), env);
        QVERIFY2(r.out.contains(QStringLiteral("обработано 0,")), qPrintable(r.out));
    }
};

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    TestBatchImport batch;
    TestBatchImportFaults faults;
    return QTest::qExec(&batch, argc, argv) | QTest::qExec(&faults, argc, argv);
}
#include "test_batchimport.moc"
