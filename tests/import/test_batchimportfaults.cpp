// The batch import of files and folders it cannot take, as an ordinary user would meet them:
// unreadable, empty, non-audio and non-regular files are errors that write nothing; a folder
// that cannot be read keeps its rows; a re-filed file keeps one row; the time zone changes
// nothing.
#include "mp3maker.h"
#include "platform/db/connection.h"

#include <QDateTime>
#include <QDir>
#include <QProcess>
#include <QScopeGuard>
#include <QStorageInfo>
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
    QString out; // standard output and error
    QString err; // standard error alone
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
    const QString err = QString::fromUtf8(p.readAllStandardError());
    return {finished, p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()) + err, err};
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
    int rows(const QString& sql, const QString& url = {}) const
    {
        auto c = db::Connection::open(url.isEmpty() ? m_url : url);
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
            QVERIFY2(r.err.contains(bad + marker), qPrintable(r.err)); // an error, where errors go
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

    // A catalogue on read-only media, or one the user may only read: the commands that read it
    // read it; the import says the catalogue is read-only, naming it, and changes nothing.
    void readOnlyCatalogueIsRead_data()
    {
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("read-only folder") << true;
        QTest::newRow("read-only file") << false;
    }
    void readOnlyCatalogueIsRead()
    {
        QFETCH(bool, folderReadOnly);
        const QString folder = m_dir.filePath(QStringLiteral("ro%1").arg(int(folderReadOnly)));
        QVERIFY(QDir().mkpath(folder));
        openToAll(folder);
        const QString file = folder + QStringLiteral("/c.db");
        const QString url = QStringLiteral("sqlite://") + file;
        song(m_music + QStringLiteral("/a.mp3"), QStringLiteral("Группа крови"));
        QCOMPARE(importAs({QStringLiteral(VINTORA_CLI), QStringLiteral("import"), QStringLiteral("--db"), url,
                           QStringLiteral("--create"), m_music},
                          m_env)
                     .exitCode,
                 0);
        QVERIFY(!QFile::exists(file + QStringLiteral("-wal"))); // the last connection took it in
        const auto cli = [&](const QStringList& args) {
            return importAs(asOrdinaryUser(QStringList{QStringLiteral(VINTORA_CLI)} + args, m_dir.path()), m_env);
        };
        if (asOrdinaryUser({QStringLiteral(VINTORA_CLI)}, m_dir.path()).isEmpty())
            QSKIP("no way to run the program as an ordinary user here");
        ::chmod(QFile::encodeName(file).constData(), 0444);
        if (folderReadOnly)
            ::chmod(QFile::encodeName(folder).constData(), 0555);
        const auto restore = qScopeGuard([&] {
            ::chmod(QFile::encodeName(folder).constData(), 0777);
            ::chmod(QFile::encodeName(file).constData(), 0666);
        });
        QFile original(file);
        QVERIFY(original.open(QIODevice::ReadOnly));
        const QByteArray before = original.readAll();
        original.close();
        for (const QStringList& args : {QStringList{QStringLiteral("list"), QStringLiteral("--db"), url},
                                        QStringList{QStringLiteral("search"), QStringLiteral("Кино"), QStringLiteral("--db"), url},
                                        QStringList{QStringLiteral("show"), QStringLiteral("P1"), QStringLiteral("--db"), url}}) {
            const Run r = cli(args);
            QVERIFY2(r.exitCode == 0, qPrintable(args.first() + QStringLiteral(": ") + r.out));
            QVERIFY2(r.out.contains(QStringLiteral("Кино")), qPrintable(r.out));
        }
        song(m_music + QStringLiteral("/b.mp3"), QStringLiteral("Звезда по имени Солнце"));
        const Run r = cli({QStringLiteral("import"), QStringLiteral("--db"), url, QStringLiteral("--create"), m_music});
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.contains(QStringLiteral("только для чтения")) && r.err.contains(file), qPrintable(r.err));
        QVERIFY(original.open(QIODevice::ReadOnly));
        QCOMPARE(original.readAll(), before);
    }

    // The catalogue's disk fills up during an import: the run says the disk is full and names the
    // catalogue (not a refusal of the rows it could not write), and the catalogue stays whole.
    void fullDiskIsSaidSo()
    {
        if (::geteuid() != 0)
            QSKIP("a small disk of its own needs root to mount");
        const QString disk = m_dir.filePath(QStringLiteral("disk"));
        QVERIFY(QDir().mkpath(disk));
        // Room enough for the whole folder once the filler below is gone: the write-ahead log of a
        // long batch needs it (3M was too little for a slow, sanitized run).
        if (QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                                        QStringLiteral("size=8M"), QStringLiteral("tmpfs"), disk}) != 0)
            QSKIP("no tmpfs can be mounted here");
        const auto unmount = qScopeGuard([&] { QProcess::execute(QStringLiteral("umount"), {disk}); });
        const QString catalogue = disk + QStringLiteral("/c.db");
        const QString url = QStringLiteral("sqlite://") + catalogue;
        QProcess init;
        init.start(QStringLiteral(VINTORA_CLI), {QStringLiteral("init"), QStringLiteral("--db"), url});
        QVERIFY(init.waitForFinished(30000) && init.exitCode() == 0);
        // What is left of the disk: room for a few files' rows, not for the whole folder.
        const qint64 free = QStorageInfo(disk).bytesAvailable();
        {
            QFile filler(disk + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            QVERIFY(filler.write(QByteArray(int(free - 48 * 1024), 'x')) > 0);
        }
        for (int i = 0; i < 300; ++i) {
            test::Mp3Tags t;
            t.artist = QStringLiteral("Performer %1").arg(i);
            t.album = QStringLiteral("Album %1 with a rather long title to fill the pages").arg(i);
            t.year = QStringLiteral("1990");
            t.title = QStringLiteral("Song %1 with a rather long title as well").arg(i);
            t.track = QStringLiteral("1");
            QVERIFY(test::writeFile(m_music + QStringLiteral("/%1.mp3").arg(i, 3, 10, QLatin1Char('0')), test::mp3File(&t, nullptr, 4)));
        }
        const Run r = importAs({QStringLiteral(VINTORA_CLI), QStringLiteral("import"), QStringLiteral("--db"), url,
                                QStringLiteral("--create"), m_music},
                               m_env);
        QVERIFY(r.finished);
        QVERIFY(r.exitCode != 0);
        QVERIFY2(r.err.contains(QStringLiteral("на диске нет места")) && r.err.contains(catalogue), qPrintable(r.err.left(2000)));
        QVERIFY2(!r.out.contains(QStringLiteral("FOREIGN KEY")), qPrintable(r.out.left(2000)));
        // Room again: the catalogue is whole, every registered file complete, and a second run
        // finishes the folder.
        QFile::remove(disk + QStringLiteral("/filler"));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile f LEFT JOIN MediumMpegDir d ON d.ID = f.Directory "
                                     "WHERE d.ID IS NULL"), url), 0);
        const Run again = importAs({QStringLiteral(VINTORA_CLI), QStringLiteral("import"), QStringLiteral("--db"), url,
                                    QStringLiteral("--create"), m_music},
                                   m_env);
        QVERIFY2(again.exitCode == 0, qPrintable(again.out.right(1000)));
        QCOMPARE(rows(QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile"), url), 300);
        QCOMPARE(db::Connection::open(url)->scalar(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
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
