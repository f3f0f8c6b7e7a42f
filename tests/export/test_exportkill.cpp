// Export runs killed at each phase through the real command: whatever a killed run leaves, the
// runs after it finish the site (as a site is finished: until nothing is due), and the site is
// then the one runs that were never stopped write.
#include "catalogue/demogenerator.h"
#include "catalogue/migrator.h"
#include "platform/db/connection.h"

#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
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

// A copy of a site folder, as a collector's site stands between runs.
bool copyTree(const QString& from, const QString& to)
{
    QDirIterator it(from, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
            return false;
    }
    return true;
}

int runExport(const QString& db, const QString& site, const QStringList& extra)
{
    QProcess p;
    p.start(QStringLiteral(VINTORA_CLI), QStringList{QStringLiteral("export"), QStringLiteral("--db"), QStringLiteral("sqlite://") + db,
                                                    QStringLiteral("--site"), site} + extra);
    if (!p.waitForFinished(120000))
        return -1;
    return p.exitStatus() == QProcess::CrashExit ? 137 : p.exitCode();
}

QStringList differences(const QMap<QString, QByteArray>& expected, const QMap<QString, QByteArray>& files)
{
    QStringList differ;
    for (auto i = expected.constBegin(); i != expected.constEnd(); ++i)
        if (files.value(i.key()) != i.value())
            differ << i.key();
    for (auto i = files.constBegin(); i != files.constEnd(); ++i)
        if (!expected.contains(i.key()))
            differ << i.key() + QStringLiteral(" (extra)");
    return differ;
}

} // namespace

class TestExportKill : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString m_pristine;
    QMap<QString, QByteArray> m_clean;
    QString m_changed;                        // the catalogue after a big change since m_clean
    QMap<QString, QByteArray> m_changedClean; // the site runs never stopped make of it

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

        // The catalogue after a big change since that site: name variants and main entries
        // renamed, as the collector's edits mark them; and the site those changes give when the
        // runs are never stopped.
        m_changed = m_dir.filePath(QStringLiteral("changed.db"));
        QVERIFY(QFile::copy(db, m_changed));
        {
            auto c = db::Connection::open(QStringLiteral("sqlite://") + m_changed);
            const db::RowSet aliases = c->select(QStringLiteral("SELECT ID, Main FROM Performer WHERE Main IS NOT NULL ORDER BY ID LIMIT 12"));
            QVERIFY2(aliases.size() >= 4, "the demo has too few name variants");
            for (qsizetype i = 0; i < aliases.size(); ++i) {
                // Every third change renames the main entry as well.
                for (int id : {aliases.rows[i][0].toInt(), i % 3 == 0 ? aliases.rows[i][1].toInt() : 0}) {
                    if (id == 0)
                        continue;
                    c->execute(QStringLiteral("UPDATE Performer SET LastName = LastName || ' renamed', Publication = GETDATE() WHERE ID = :ID"),
                               {{QStringLiteral("ID"), id}});
                }
            }
        }
        const QString changedDb = m_dir.filePath(QStringLiteral("changed-clean.db"));
        const QString changedSite = m_dir.filePath(QStringLiteral("changed-clean-site"));
        QVERIFY(QFile::copy(m_changed, changedDb) && copyTree(site, changedSite));
        QVERIFY(exportUntilDone(changedDb, changedSite) > 0);
        m_changedClean = siteFiles(changedSite);
        QVERIFY(differences(m_clean, m_changedClean).size() >= 4);
    }

    // The first run after the change stopped early (a limit of no pages, or killed as it writes
    // its first pages): the runs after it still bring every renamed variant to its main entry's
    // page, as runs never stopped do.
    void changedSiteConvergesAfterAStop_data()
    {
        QTest::addColumn<QStringList>("firstRun");
        QTest::addColumn<QString>("killAt");
        QTest::newRow("limit 0") << QStringList{QStringLiteral("--limit"), QStringLiteral("0")} << QString();
        QTest::newRow("killed at the first performer page") << QStringList() << QStringLiteral("Исполнитель:1");
        QTest::newRow("killed at the third performer page") << QStringList() << QStringLiteral("Исполнитель:3");
    }
    void changedSiteConvergesAfterAStop()
    {
        QFETCH(QStringList, firstRun);
        QFETCH(QString, killAt);
        const QString name = QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-');
        const QString db = m_dir.filePath(QStringLiteral("changed-") + name + QStringLiteral(".db"));
        const QString site = m_dir.filePath(QStringLiteral("changed-") + name + QStringLiteral("-site"));
        QVERIFY(QFile::copy(m_changed, db) && copyTree(m_dir.filePath(QStringLiteral("clean-site")), site));
        if (killAt.isEmpty()) {
            QCOMPARE(runExport(db, site, firstRun), 0);
            QVERIFY(exportUntilDone(db, site) > 0);
        } else {
            QVERIFY2(exportUntilDone(db, site, killAt) > 0, "the run was not killed where asked, or the next runs failed");
        }
        const QStringList differ = differences(m_changedClean, siteFiles(site));
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 10).join(u'\n')));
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
        const QStringList differ = differences(m_clean, siteFiles(site));
        QVERIFY2(differ.isEmpty(), qPrintable(differ.mid(0, 10).join(u'\n')));
        auto c = db::Connection::open(QStringLiteral("sqlite://") + db);
        QCOMPARE(c->scalar(QStringLiteral("SELECT COUNT(*) FROM EncyclPending")).toInt(), 0);
    }
};

QTEST_GUILESS_MAIN(TestExportKill)
#include "test_exportkill.moc"
