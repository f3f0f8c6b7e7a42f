// The desktop program started as a collector starts it, through its real entry point: what
// its command line opens, and the starts that must end by themselves with a clear message.
#include "catalogue/migrator.h"
#include "support/testcatalogue.h"

#include <QDirIterator>

#include <QElapsedTimer>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/socket.h>
#include <netinet/in.h>
#include <unistd.h>

using namespace vintora;

namespace {
struct Run {
    bool finished;
    bool crashed;
    int exitCode;
    QString err;
    qint64 ms;
};

// Starts vintora offscreen with a home of its own; a start still running after `wait` ms is
// ended and reported as not finished.
Run gui(const QStringList& args, const QTemporaryDir& home, int wait = 12000)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
    env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
    env.remove(QStringLiteral("VINTORA_DB"));
    env.remove(QStringLiteral("VINTORA_LOG_DIR")); // the program's own place for its log, in this home
    p.setProcessEnvironment(env);
    QElapsedTimer t;
    t.start();
    p.start(QStringLiteral(VINTORA_GUI), args);
    const bool finished = p.waitForFinished(wait);
    if (!finished) {
        p.kill();
        p.waitForFinished();
    }
    return {finished, finished && p.exitStatus() == QProcess::CrashExit, p.exitCode(), QString::fromUtf8(p.readAllStandardError()), t.elapsed()};
}
} // namespace

class TestGuiStart : public QObject {
    Q_OBJECT
private slots:
    void startsThatEndByThemselves_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        const QString db = QStringLiteral("--db");
        // Until the import window exists, asking for it ends the start with a message.
        QTest::newRow("imp") << QStringList{db, QStringLiteral("sqlite://HOME/x.db"), QStringLiteral("imp")} << 1
                             << QStringLiteral("импорт");
        QTest::newRow("-imp") << QStringList{QStringLiteral("-imp"), db, QStringLiteral("sqlite://HOME/x.db")} << 1
                              << QStringLiteral("импорт");
        QTest::newRow("empty db") << QStringList{db, QString()} << 2 << QStringLiteral("--db needs");
        QTest::newRow("foreign file") << QStringList{db, QStringLiteral("sqlite://HOME/foreign.db")} << 1
                                      << QStringLiteral("не каталог Vintora");
    }
    void startsThatEndByThemselves()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir home;
        for (QString& a : args)
            a.replace(QLatin1String("HOME"), home.path());
        {
            auto foreign = db::Connection::open(QStringLiteral("sqlite://") + home.filePath(QStringLiteral("foreign.db")));
            foreign->execute(QStringLiteral("CREATE TABLE notes (id INTEGER, text TEXT)"));
            foreign->execute(QStringLiteral("INSERT INTO notes VALUES (1, 'kept')"));
        }
        const auto bytes = [&] {
            QFile f(home.filePath(QStringLiteral("foreign.db")));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        const QByteArray before = bytes();
        const Run r = gui(args, home);
        QVERIFY2(r.finished, "the start did not end by itself");
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(r.err.contains(message, Qt::CaseInsensitive), qPrintable(r.err));
        // The foreign file is left byte for byte as it was (not even switched to another journal).
        QCOMPARE(bytes(), before);
        QVERIFY(!QFile::exists(home.filePath(QStringLiteral("foreign.db-wal"))));
    }

    void failureOfTheFirstWindowIsShownAndLogged()
    {
        QTemporaryDir home;
        const QString url = QStringLiteral("sqlite://") + home.filePath(QStringLiteral("damaged.db"));
        {
            auto c = catalogue::openCatalogue(url);
            // A catalogue that lost the table of the first window.
            c->execute(QStringLiteral("DROP TABLE Performer"));
        }
        const Run r = gui({QStringLiteral("--db"), url}, home);
        QVERIFY2(r.finished, "the start hung");
        QVERIFY2(!r.crashed, qPrintable(r.err));
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QStringLiteral("Performer"), Qt::CaseInsensitive), qPrintable(r.err));
        QDirIterator logs(home.path(), {QStringLiteral("*.log")}, QDir::Files, QDirIterator::Subdirectories);
        QVERIFY2(logs.hasNext(), "nothing logged");
        QFile log(logs.next());
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY(log.readAll().toLower().contains("performer"));
    }


    // The detail window's history through the real program: restored at the start in the order
    // it was left in (deleted objects dropped), and written back when the session ends it.
    void detailHistorySurvivesARun()
    {
        QTemporaryDir home;
        const QString url = QStringLiteral("sqlite://") + home.filePath(QStringLiteral("c.db"));
        {
            auto c = catalogue::openCatalogue(url);
            c->execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Queen'), (2, 'Kino')"));
            c->execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title) VALUES (10, 1, 'Jazz')"));
        }
        const QString conf = home.filePath(QStringLiteral("Korvalen/Vintora.conf"));
        {
            QSettings s(conf, QSettings::IniFormat);
            s.setValue(QStringLiteral("DetailBackList"), QByteArray("P2\r\nA10\r\nP77\r\nP1"));
        }
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.path());
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.path());
        p.setProcessEnvironment(env);
        p.start(QStringLiteral(VINTORA_GUI), {QStringLiteral("--db"), url});
        QVERIFY(p.waitForStarted());
        QVERIFY2(!p.waitForFinished(3000), "the program ended by itself");
        p.terminate(); // the session ends
        QVERIFY2(p.waitForFinished(10000), "SIGTERM did not end it");
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        QSettings s(conf, QSettings::IniFormat);
        QCOMPARE(s.value(QStringLiteral("DetailBackList")).toByteArray(), QByteArray("P2\r\nA10\r\nP1"));
    }

    void catalogueNamedLikeAWordOpensTheUsualWindows()
    {
        QTemporaryDir home;
        // The usual start keeps running with its windows; the import word would have ended it.
        const Run r = gui({QStringLiteral("--db"), QStringLiteral("sqlite://") + home.filePath(QStringLiteral("imports.db"))}, home, 4000);
        QVERIFY2(!r.finished, qPrintable(r.err));
    }

    void silentServerGivesUpInTime()
    {
        // A server that takes the connection and never answers: the kernel accepts for us.
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        QVERIFY(s >= 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        QCOMPARE(::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a), 0);
        QCOMPARE(::listen(s, 8), 0);
        socklen_t len = sizeof a;
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
        const QString url = QStringLiteral("postgresql://nobody@127.0.0.1:%1/none").arg(ntohs(a.sin_port));
        QTemporaryDir home;
        const Run r = gui({QStringLiteral("--db"), url}, home, 20000);
        ::close(s);
        QVERIFY2(r.finished, "the start waited for the silent server");
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.ms < 10000, qPrintable(QString::number(r.ms)));
        QVERIFY2(r.err.contains(QStringLiteral("Нельзя подключиться")), qPrintable(r.err));
    }
};

QTEST_GUILESS_MAIN(TestGuiStart)
#include "test_gui_start.moc"
