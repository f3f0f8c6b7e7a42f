// What a run holds back: the catalogue changes that wait for their files, and the files behind
// one that could not be written.
#include "export/encyclroutines.h"
#include "export/pagefilewriter.h"
#include "export/runwrites.h"
#include "platform/db/dberror.h"
#include "support/testcatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using namespace vintora;
using namespace vintora::export_;

class TestRunWrites : public QObject {
    Q_OBJECT
private slots:
    void filesAfterFailureAreSkipped_data();
    void filesAfterFailureAreSkipped();
    void largePagesAreWrittenBehind();
    void changeWaitsForAFileStillBeingWritten_data();
    void changeWaitsForAFileStillBeingWritten();
    void changesWaitForTheirWriterCall_data();
    void changesWaitForTheirWriterCall();
    void failedPageKeepsItsMarkAndEntry_data();
    void failedPageKeepsItsMarkAndEntry();
    void placeholderMarksAndOwedPagesAreKept_data();
    void placeholderMarksAndOwedPagesAreKept();
    void failedCommitBehindIsRaisedOnce_data();
    void failedCommitBehindIsRaisedOnce();
    void placeholderBehindWaitsForItsMark_data();
    void placeholderBehindWaitsForItsMark();
    void lastLinksAreTrimmedAfterTheLinksBefore_data();
    void lastLinksAreTrimmedAfterTheLinksBefore();
    void newestLinksAreThoseGivenLast_data();
    void newestLinksAreThoseGivenLast();
};

void TestRunWrites::filesAfterFailureAreSkipped_data()
{
    QTest::addColumn<PageFileWriter::Mode>("mode");
    QTest::newRow("now") << PageFileWriter::Mode::Now;
    QTest::newRow("behind") << PageFileWriter::Mode::Behind;
}

// A folder where a file should go: that file fails, and the ones behind it are not written.
void TestRunWrites::filesAfterFailureAreSkipped()
{
    QFETCH(PageFileWriter::Mode, mode);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(u"b.htm"_s)));
    PageFileWriter files(mode);
    for (const char* name : {"a.htm", "b.htm", "c.htm"})
        files.put(dir.filePath(QString::fromLatin1(name)), QByteArray("x\r\n"));
    files.finish();
    const std::optional<PageFileWriter::Failure> failure = files.failure();
    QVERIFY(failure.has_value());
    QCOMPARE(failure->number, size_t(1));
    QCOMPARE(failure->path, dir.filePath(u"b.htm"_s));
    QVERIFY(QFile::exists(dir.filePath(u"a.htm"_s)));
    QVERIFY(!QFile::exists(dir.filePath(u"c.htm"_s)));
    QCOMPARE(files.written(), 1);
    QCOMPARE(files.handedOver(), size_t(3));
    QCOMPARE(files.settled(), size_t(3));
}

// Pages of a megabyte fill the queue's bytes long before enough files wait to wake the writer:
// the run hands them over all the same, and every one is written.
void TestRunWrites::largePagesAreWrittenBehind()
{
    QTemporaryDir dir;
    PageFileWriter files(PageFileWriter::Mode::Behind);
    const QByteArray page(1024 * 1024, 'x');
    constexpr int count = 24;
    for (int i = 0; i < count; ++i)
        files.put(dir.filePath(u"p%1.htm"_s.arg(i)), page);
    files.finish();
    QVERIFY(!files.failure().has_value());
    QCOMPARE(files.written(), count);
    for (int i = 0; i < count; ++i)
        QCOMPARE(QFileInfo(dir.filePath(u"p%1.htm"_s.arg(i))).size(), page.size());
}

namespace {

QVariant publication(db::Connection& c, int id)
{
    return c.scalar(u"SELECT Publication FROM Album WHERE ID = :ID"_s, {{u"ID"_s, id}});
}

QStringList lastLinks(db::Connection& c)
{
    QStringList out;
    for (const QVariantList& row : c.select(u"SELECT Link FROM EncyclLastChange ORDER BY ID"_s).rows)
        out << row.at(0).toString();
    return out;
}

// Each catalogue, with the run's changes committed now and behind it.
void addCommitRows()
{
    test::addBackendColumn();
    QTest::addColumn<RunWrites::Commits>("commits");
    for (const char* backend : {"sqlite", "postgresql"}) {
        QTest::addRow("%s, now", backend) << QString::fromLatin1(backend) << RunWrites::Commits::Now;
        QTest::addRow("%s, behind", backend) << QString::fromLatin1(backend) << RunWrites::Commits::Behind;
    }
}

void addAlbums(db::Connection& c)
{
    c.execute(u"INSERT INTO Performer (ID, LastName) VALUES (1, 'P')"_s);
    for (int id : {1, 2, 3})
        c.execute(u"INSERT INTO Album (ID, Performer, Title, Publication) VALUES (:ID, 1, 'T', '2000-01-01T00:00:00.000')"_s,
                  {{u"ID"_s, id}});
    c.execute(u"UPDATE Album SET Publication = NULL WHERE ID = 3"_s);
}

} // namespace

void TestRunWrites::changesWaitForTheirWriterCall_data()
{
    addCommitRows();
}

// Changes are made in the order asked for; those of a writer call still running wait, and
// a mark that is set inside the call does not let the call's other changes go early or get lost.
void TestRunWrites::changesWaitForTheirWriterCall()
{
    QFETCH(QString, backend);
    QFETCH(RunWrites::Commits, commits);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    addAlbums(c);
    QTemporaryDir dir;
    RunWrites run(c, PageFileWriter::Mode::Behind, commits);
    run.files().put(dir.filePath(u"alb.htm"_s), QByteArray("x\r\n"));
    run.clearMark(u"Album"_s, 1, true);
    run.setMark(u"Album"_s, 3, 0); // a placeholder met on the way
    run.addLastLink(u"<a>one</a>"_s, true, true);
    run.commit();
    run.waitCommitted();
    QVERIFY(!publication(c, 1).isNull());
    QVERIFY(publication(c, 3).isNull());
    QVERIFY(lastLinks(c).isEmpty());
    run.writerCallDone();
    run.clearMark(u"Album"_s, 2, false);
    run.addLastLink(u"<a>two</a>"_s, false, false);
    run.addLastLink(u"<a>one</a>"_s, true, false); // written again: moves to the end
    run.files().finish();
    run.commit();
    run.waitCommitted();
    QVERIFY(!run.hasChanges());
    QVERIFY(publication(c, 1).isNull());
    QVERIFY(publication(c, 2).isNull());
    QVERIFY(!publication(c, 3).isNull());
    QCOMPARE(lastLinks(c), (QStringList{u"<a>two</a>"_s, u"<a>one</a>"_s}));
}

void TestRunWrites::failedPageKeepsItsMarkAndEntry_data()
{
    addCommitRows();
}

void TestRunWrites::failedPageKeepsItsMarkAndEntry()
{
    QFETCH(QString, backend);
    QFETCH(RunWrites::Commits, commits);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    addAlbums(c);
    QTemporaryDir dir;
    QVERIFY(QDir().mkpath(dir.filePath(u"blocked.htm"_s)));
    RunWrites run(c, PageFileWriter::Mode::Behind, commits);
    run.files().put(dir.filePath(u"good.htm"_s), QByteArray("x\r\n"));
    run.clearMark(u"Album"_s, 1, false);
    run.addLastLink(u"<a>good</a>"_s, true, false);
    run.files().put(dir.filePath(u"blocked.htm"_s), QByteArray("x\r\n"));
    run.setMark(u"Album"_s, 3, 0);
    run.clearMark(u"Album"_s, 2, true);
    run.addLastLink(u"<a>blocked</a>"_s, true, true);
    run.writerCallDone();
    run.files().finish();
    run.commit();
    run.waitCommitted();
    QCOMPARE(run.files().failure()->path, dir.filePath(u"blocked.htm"_s));
    QVERIFY(publication(c, 1).isNull());
    QVERIFY(!publication(c, 2).isNull());
    QVERIFY(!publication(c, 3).isNull());
    QCOMPARE(lastLinks(c), QStringList{u"<a>good</a>"_s});
}

void TestRunWrites::changeWaitsForAFileStillBeingWritten_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// The files of a run are written behind it: a mark waits for its page even when the run
// commits meanwhile. A FIFO where the page goes holds the writer (it looks at what the place
// holds before replacing it) until the other end is opened.
void TestRunWrites::changeWaitsForAFileStillBeingWritten()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    addAlbums(c);
    QTemporaryDir dir;
    const QString page = dir.filePath(u"alb.htm"_s);
    QCOMPARE(::mkfifo(QFile::encodeName(page).constData(), 0600), 0);
    RunWrites run(c);
    run.files().put(page, QByteArray("page\r\n"));
    run.clearMark(u"Album"_s, 1, false);
    run.addLastLink(u"<a>one</a>"_s, true, false);
    run.commit();
    QVERIFY(!publication(c, 1).isNull());
    QVERIFY(lastLinks(c).isEmpty());
    QVERIFY(run.hasChanges());

    // The other end is opened beside the last commit, which makes the writer go on and waits
    // for it.
    std::thread opener([&page] {
        const int end = ::open(QFile::encodeName(page).constData(), O_WRONLY | O_CLOEXEC);
        if (end >= 0)
            ::close(end);
    });
    run.commit(true);
    opener.join();
    QVERIFY(publication(c, 1).isNull());
    QCOMPARE(lastLinks(c), QStringList{u"<a>one</a>"_s});
    QFile f(page);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("page\r\n"));
    QCOMPARE(run.filesWritten(), 1);
}

void TestRunWrites::placeholderMarksAndOwedPagesAreKept_data()
{
    addCommitRows();
}

// A placeholder's mark is in the catalogue before the placeholder's file is written, even in
// the middle of a writer call; a page owed is written with the marks before it and removed
// only with its own page.
void TestRunWrites::placeholderMarksAndOwedPagesAreKept()
{
    QFETCH(QString, backend);
    QFETCH(RunWrites::Commits, commits);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    addAlbums(c);
    auto other = cat.openAnother(); // what a next run would read after a kill
    RunWrites run(c, PageFileWriter::Mode::Behind, commits);
    run.clearMark(u"Album"_s, 1, true);
    run.addPending(u'L', u"B"_s);
    run.setMark(u"Album"_s, 3, 0);
    QVERIFY(run.hasSetMarks());
    run.commitSetMarks();
    run.waitCommitted();
    QVERIFY(!run.hasSetMarks());
    QVERIFY(!other->scalar(u"SELECT Publication FROM Album WHERE ID = 3"_s).isNull());
    QVERIFY(!other->scalar(u"SELECT Publication FROM Album WHERE ID = 1"_s).isNull()); // still waits
    run.writerCallDone();
    run.commit();
    run.waitCommitted();
    QCOMPARE(other->scalar(u"SELECT Item FROM EncyclPending WHERE Kind = 'L'"_s).toString(), u"B"_s);
    QVERIFY(other->scalar(u"SELECT Publication FROM Album WHERE ID = 1"_s).isNull());
    run.removePending(u'L', u"B"_s, false);
    run.commit(true);
    QCOMPARE(other->scalar(u"SELECT COUNT(*) FROM EncyclPending"_s).toInt(), 0);
}

void TestRunWrites::failedCommitBehindIsRaisedOnce_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// A commit that fails behind the run gives up its whole batch and is raised once, by the next
// call that commits or waits; what is committed after it is kept.
void TestRunWrites::failedCommitBehindIsRaisedOnce()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    addAlbums(c);
    RunWrites run(c, PageFileWriter::Mode::Behind, RunWrites::Commits::Behind);
    run.clearMark(u"Album"_s, 1, false);
    run.clearMark(u"NoSuchTable"_s, 1, false);
    bool raised = false;
    try {
        run.commit();
        run.waitCommitted();
    } catch (const db::DbError&) {
        raised = true;
    }
    QVERIFY(raised);
    run.waitCommitted(); // told already
    QVERIFY(!publication(c, 1).isNull());
    run.clearMark(u"Album"_s, 2, false);
    run.commit(true);
    QVERIFY(!publication(c, 1).isNull());
    QVERIFY(publication(c, 2).isNull());
}

void TestRunWrites::placeholderBehindWaitsForItsMark_data()
{
    test::addBackendColumn();
    test::addBackendRows();
}

// Committing behind, the run does not wait for a placeholder's mark: the placeholder's file
// does. While another program holds the mark's row, the file stays off the disk, and the run
// goes on; once the row is free, the mark is committed and then the file written. A mark that
// cannot be committed keeps its placeholder, and the files behind it, off the disk.
void TestRunWrites::placeholderBehindWaitsForItsMark()
{
    QFETCH(QString, backend);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    addAlbums(c);
    auto other = cat.openAnother();
    QTemporaryDir dir;
    const QString placeholder = dir.filePath(u"placeholder.htm"_s);
    {
        RunWrites run(c, PageFileWriter::Mode::Behind, RunWrites::Commits::Behind);
        other->begin();
        other->execute(u"UPDATE Album SET Title = 'T' WHERE ID = 3"_s); // holds the row
        run.setMark(u"Album"_s, 3, 0);
        run.commitSetMarks();
        run.files().put(placeholder, QByteArray("x\r\n"));
        run.files().put(dir.filePath(u"page.htm"_s), QByteArray("x\r\n"));
        // Someone waits for the files: the writer would write them at once.
        std::thread waiting([&run] { run.files().finish(); });
        QTest::qWait(300);
        QVERIFY(!QFile::exists(placeholder));
        other->commit();
        waiting.join();
        QVERIFY(QFile::exists(placeholder));
        QVERIFY(!other->scalar(u"SELECT Publication FROM Album WHERE ID = 3"_s).isNull());
        run.commit(true);
    }
    {
        RunWrites run(c, PageFileWriter::Mode::Behind, RunWrites::Commits::Behind);
        run.setMark(u"NoSuchTable"_s, 3, 0);
        run.commitSetMarks();
        run.files().put(dir.filePath(u"unmarked.htm"_s), QByteArray("x\r\n"));
        run.files().put(dir.filePath(u"behind.htm"_s), QByteArray("x\r\n"));
        run.files().finish();
        QCOMPARE(run.files().failure()->path, dir.filePath(u"unmarked.htm"_s));
        QVERIFY(!QFile::exists(dir.filePath(u"unmarked.htm"_s)));
        QVERIFY(!QFile::exists(dir.filePath(u"behind.htm"_s)));
        QVERIFY_THROWS_EXCEPTION(db::DbError, run.waitCommitted());
    }
}

void TestRunWrites::lastLinksAreTrimmedAfterTheLinksBefore_data()
{
    addCommitRows();
}

// The last changes are trimmed to what the index page shows after every link given before,
// in the same commit, and per column.
void TestRunWrites::lastLinksAreTrimmedAfterTheLinksBefore()
{
    QFETCH(QString, backend);
    QFETCH(RunWrites::Commits, commits);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    RunWrites run(c, PageFileWriter::Mode::Behind, commits);
    QStringList kept;
    for (int i = 0; i < 45; ++i) {
        run.addLastLink(u"<a>%1</a>"_s.arg(i), true, false);
        if (i >= 5)
            kept << u"<a>%1</a>"_s.arg(i);
    }
    run.addLastLink(u"<a>other</a>"_s, false, false);
    run.keepLastLinks();
    run.commit(true);
    QCOMPARE(lastLinks(c), kept + QStringList{u"<a>other</a>"_s});
}

void TestRunWrites::newestLinksAreThoseGivenLast_data()
{
    addCommitRows();
}

// What the index page reads, before and after the trim: the newest links of each column in the
// order they were last given, across commits, with links given again and links of older runs.
void TestRunWrites::newestLinksAreThoseGivenLast()
{
    QFETCH(QString, backend);
    QFETCH(RunWrites::Commits, commits);
    VINTORA_OPEN_CATALOGUE(cat, backend);
    db::Connection& c = cat.connection();
    QStringList main; // in the order last given, oldest first
    QStringList other;
    for (int i = 0; i < 5; ++i) {
        c.execute(u"INSERT INTO EncyclLastChange (Link, Main) VALUES (:L, 1)"_s, {{u"L"_s, u"old%1"_s.arg(i)}});
        main << u"old%1"_s.arg(i);
    }
    const auto give = [&](RunWrites& run, const QString& link, bool isMain) {
        run.addLastLink(link, isMain, false);
        QStringList& column = isMain ? main : other;
        column.removeAll(link);
        column << link;
    };
    const auto newest = [&](bool isMain) {
        QStringList out;
        for (const QVariantList& row :
             c.select(u"SELECT Link FROM EncyclLastChange WHERE Main = :M ORDER BY ID DESC"_s, {{u"M"_s, isMain ? 1 : 0}}).rows)
            out.prepend(row.at(0).toString());
        return out.mid(out.size() - std::min<qsizetype>(out.size(), 40));
    };
    {
        RunWrites run(c, PageFileWriter::Mode::Behind, commits);
        for (int i = 0; i < 30; ++i)
            give(run, u"a%1"_s.arg(i), true);
        for (int i = 0; i < 50; ++i)
            give(run, u"b%1"_s.arg(i), false);
        run.commit();
        for (int i = 30; i < 50; ++i)
            give(run, u"a%1"_s.arg(i), true);
        give(run, u"a5"_s, true);
        give(run, u"a25"_s, true); // its first place is still among the newest
        give(run, u"old2"_s, true);
        run.commit(true);
    }
    QCOMPARE(newest(true), main.mid(main.size() - 40));
    QCOMPARE(newest(false), other.mid(other.size() - 40));
    keepLastLinks(c);
    QCOMPARE(lastLinks(c).size(), 80);
    QCOMPARE(newest(true), main.mid(main.size() - 40));
    QCOMPARE(newest(false), other.mid(other.size() - 40));
}

QTEST_GUILESS_MAIN(TestRunWrites)
#include "test_runwrites.moc"
