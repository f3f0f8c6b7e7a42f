// The batch import of files and folders it cannot take, as an ordinary user would meet them:
// unreadable, empty, non-audio and non-regular files are errors that write nothing; a folder
// that cannot be read keeps its rows; a re-filed file keeps one row; the time zone changes
// nothing.
#include "mp3maker.h"
#include "platform/db/connection.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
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
// "nobody" when the tests run as root. The program runs from a copy in reach (a clone in root's
// home is not), placed in folder. Empty when that cannot be done here.
QStringList asOrdinaryUser(const QStringList& command, const QString& folder)
{
    if (::geteuid() != 0)
        return command;
    const QString runuser = QStandardPaths::findExecutable(QStringLiteral("runuser"));
    if (runuser.isEmpty())
        return {};
    const QString copy = folder + QStringLiteral("/vintora-cli");
    if (!QFile::exists(copy) && !QFile::copy(command.first(), copy))
        return {};
    QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther
                                    | QFile::ReadGroup | QFile::ExeGroup);
    return QStringList{runuser, QStringLiteral("-u"), QStringLiteral("nobody"), QStringLiteral("--"), copy} + command.mid(1);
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
        const QStringList command = asOrdinaryUser(importCommand({QStringLiteral("--create")}), m_dir.path());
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
        const QStringList command = asOrdinaryUser(importCommand({QStringLiteral("--create")}), m_dir.path());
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

QTEST_GUILESS_MAIN(TestBatchImportFaults)
#include "test_batchimportfaults.moc"
