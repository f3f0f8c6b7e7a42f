// Export runs killed at each phase through the real command: whatever a killed run leaves, the
// runs after it finish the site (as a site is finished: until nothing is due), and the site is
// then the one runs that were never stopped write.
#include "catalogue/demogenerator.h"
#include "catalogue/migrator.h"
#include "platform/db/connection.h"

#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

using namespace vintora;

namespace {

// Runs the export until a run has nothing left to do; returns the runs it took (-1 on failure).
int exportUntilDone(const QString& db, const QString& site, const QString& killAt = {})
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    int runs = 0;
    for (; runs < 8; ++runs) {
        QProcess p;
        QProcessEnvironment e = env;
        if (runs == 0 && !killAt.isEmpty())
            e.insert(QStringLiteral("VINTORA_EXPORT_KILL_AT"), killAt);
        p.setProcessEnvironment(e);
        p.start(QStringLiteral(VINTORA_CLI), {QStringLiteral("export"), QStringLiteral("--db"), QStringLiteral("sqlite://") + db,
                                              QStringLiteral("--site"), site, QStringLiteral("--limit"), QStringLiteral("1000000")});
        if (!p.waitForFinished(120000))
            return -1;
        const QString out = QString::fromUtf8(p.readAllStandardOutput());
        if (runs == 0 && !killAt.isEmpty()) {
            if (p.exitStatus() != QProcess::CrashExit)
                return -1; // the phase was never reached
            continue;
        }
        if (p.exitCode() != 0)
            return -1;
        // Done when nothing is left due and no placeholder waits for its page.
        static const QRegularExpression left(QStringLiteral("к публикации: ([0-9]+)"));
        int due = 0;
        for (auto m = left.globalMatch(out); m.hasNext();)
            due += m.next().captured(1).toInt();
        if (due == 0)
            return runs + 1;
    }
    return -1;
}

// The site's pages and their texts, dates and the random pick of the casual page aside.
QMap<QString, QByteArray> siteFiles(const QString& site)
{
    QMap<QString, QByteArray> files;
    static const QRegularExpression date(QStringLiteral("[0-9]{2}\\.[0-9]{2}\\.[0-9]{4}( [0-9]{2}:[0-9]{2})?"));
    QDirIterator it(site, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString name = path.mid(site.size());
        if (name == QLatin1String("/index/casual.htm"))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QString text = QString::fromLatin1(f.readAll()).replace(date, QStringLiteral("<date>"));
        // The last changes are a history: the pages written last come first, and a stopped run
        // changes which those are. Everything else must be the same.
        if (name == QLatin1String("/index/index.htm")) {
            const qsizetype from = text.indexOf(QLatin1String("<!-- Vintora ESB -->"));
            const qsizetype to = text.indexOf(QLatin1String("<!-- Vintora ESE -->"));
            if (from >= 0 && to > from)
                text.remove(from, to - from);
        }
        files.insert(name, text.toLatin1());
    }
    return files;
}

} // namespace

class TestExportKill : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_pristine;
    QMap<QString, QByteArray> m_clean;

private slots:
    void initTestCase()
    {
        m_pristine = m_dir.filePath(QStringLiteral("pristine.db"));
        {
            auto c = catalogue::openCatalogue(QStringLiteral("sqlite://") + m_pristine);
            catalogue::DemoOptions options;
            options.performers = 400;
            options.seed = 7;
            catalogue::generateDemo(*c, options);
        }
        const QString db = m_dir.filePath(QStringLiteral("clean.db"));
        QVERIFY(QFile::copy(m_pristine, db));
        const QString site = m_dir.filePath(QStringLiteral("clean-site"));
        QVERIFY(exportUntilDone(db, site) > 0);
        m_clean = siteFiles(site);
        QVERIFY(m_clean.size() > 400);
    }

    void killedRunIsFinishedByTheNext_data()
    {
        QTest::addColumn<QString>("killAt");
        QTest::newRow("performer pages") << QStringLiteral("Исполнитель:40");
        QTest::newRow("album pages") << QStringLiteral("Альбом:60");
        QTest::newRow("letter pages") << QStringLiteral("Буква:3");
        QTest::newRow("firm pages") << QStringLiteral("Студия:5");
        QTest::newRow("genre pages") << QStringLiteral("Стиль:5");
        QTest::newRow("index page") << QStringLiteral("Индекс: статистика:1");
    }
    void killedRunIsFinishedByTheNext()
    {
        QFETCH(QString, killAt);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString db = m_dir.filePath(name + QStringLiteral(".db"));
        QVERIFY(QFile::copy(m_pristine, db));
        const QString site = m_dir.filePath(name + QStringLiteral("-site"));
        QVERIFY2(exportUntilDone(db, site, killAt) > 0, "the run was not killed where asked, or the next runs failed");
        const QMap<QString, QByteArray> files = siteFiles(site);
        QStringList differ;
        for (auto i = m_clean.constBegin(); i != m_clean.constEnd(); ++i)
            if (files.value(i.key()) != i.value())
                differ << i.key();
        for (auto i = files.constBegin(); i != files.constEnd(); ++i)
            if (!m_clean.contains(i.key()))
                differ << i.key() + QStringLiteral(" (extra)");
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 10).join(u'\n')));
        auto c = db::Connection::open(QStringLiteral("sqlite://") + db);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM EncyclPending")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestExportKill)
#include "test_exportkill.moc"
