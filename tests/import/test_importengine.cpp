// The tag import engine on a fresh catalogue with MP3 files made here: resolution order,
// fallbacks, the writes of one file, the change test, the folder check and the place cache.
#include "audio/tmpegaudio.h"
#include "catalogue/tdmcomming.h"
#include "import/filewalk.h"
#include "import/tbatchchooser.h"
#include "import/timportmp3tagdm.h"
#include "mp3maker.h"
#include "platform/os/applog.h"
#include "platform/os/files.h"
#include "platform/os/volumes.h"
#include "support/testcatalogue.h"
#include "text/tsynonymdm.h"

#include <QDir>
#include <memory>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace vintora;
using import::ImportQuestion;

namespace {

// Converts a UTF-8 literal, so the expected Russian message texts below compare equal to the
// engine's QString output.
QString S(const char* text)
{
    return QString::fromUtf8(text);
}

// Records every question; answers at once from a queue of IDs (0 = cancel), or keeps it for
// the test to answer later.
class RecordingChooser : public import::IImportChooser {
public:
    // Every question passed to choose, in order; the tests clear it between steps and count it to
    // prove that a question was or was not put.
    QList<ImportQuestion> asked;
    // IDs handed out front first, one per question. Once the queue is empty each further question
    // gets 0 and is cancelled. For example, {9201} answers the first question with 9201 and
    // cancels a second one.
    QList<int> answers;
    // When true, choose keeps both callbacks and returns without answering. ImportFile then
    // returns with the file neither finished nor cancelled until the test calls one of the pending
    // callbacks.
    bool deferred = false;
    // Set only in deferred mode and overwritten by the next deferred question, so just the latest
    // open question can be answered.
    std::function<void(int)> pendingChosen;
    std::function<void()> pendingCancelled;

    // Records the question first, so it is counted even when it is cancelled at once or left
    // pending.
    void choose(const ImportQuestion& q, std::function<void(int)> chosen, std::function<void()> cancelled) override
    {
        asked << q;
        if (deferred) {
            pendingChosen = std::move(chosen);
            pendingCancelled = std::move(cancelled);
            return;
        }
        // Any ID of 0 or below takes the cancelled path, and so does an empty queue.
        const int id = answers.isEmpty() ? 0 : answers.takeFirst();
        if (id > 0)
            chosen(id);
        else
            cancelled();
    }
};

// Reads the first value of a one-value query as an int. It also fetches a single ID or Directory,
// not only COUNT(*).
int count(db::Connection& c, const QString& sql, const db::Params& p = {})
{
    return c.scalar(sql, p).toInt();
}

} // namespace

class TestImportEngine : public QObject {
    Q_OBJECT
    QTemporaryDir m_logs;
    // Holds the fake mount table that VINTORA_MOUNTS points at; setMounts rewrites it.
    QTemporaryDir m_mounts;

    // The outcome of one importOne call at the moment it returns. A question still pending leaves
    // both flags false and fileId 0.
    struct Run {
        // The ID the engine passes to the finished callback; 0 when the file was not finished.
        int fileId = 0;
        bool cancelled = false;
        bool finished = false;
    };

    // Reads the file's audio and tags with TMPEGaudio, then hands both to the engine with
    // callbacks that fill a shared Run.
    Run importOne(import::TImportMp3TagDM& engine, const QString& path)
    {
        audio::TMPEGaudio reader;
        // The callbacks may run after this returns (a question answered later): they write into
        // a result they share, not into a local that is gone by then.
        auto r = std::make_shared<Run>();
        // A file the reader cannot parse never reaches the engine, and the default Run comes back.
        if (!reader.ReadFromFile(path))
            return *r;
        engine.ImportFile(path, reader, [r](int id) { r->finished = true; r->fileId = id; },
                          [r]() { r->cancelled = true; });
        // Returns a copy. After a synchronous answer it holds the final values. If the question is
        // still pending, later callback writes land only in the shared object, not in this copy.
        return *r;
    }

    // Two performers share the name "Queen" (9001 and 9002) so the tests can show the first match
    // wins without a question. Track 2 of Jazz has a preset Length that imports must keep. The
    // synonym maps the tag text "The Beatles" to 9007.
    void seed(db::Connection& c)
    {
        c.execute(QStringLiteral("INSERT INTO Genre (ID, Name) VALUES (9201, 'Rock')"));
        for (const auto& [id, name] : {std::pair{9001, "Queen"}, {9002, "Queen"}, {9007, "Beatles"}})
            c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, :N)"),
                      {{QStringLiteral("ID"), id}, {QStringLiteral("N"), QString::fromUtf8(name)}});
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title, RecordYear) VALUES (9101, 9001, 'Jazz', '1978')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Title, RecordYear) VALUES (9107, 9007, 'Abbey Road', '1969')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (9101, 1, 'Mustapha')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title, Length) VALUES (9101, 2, 'Fat Bottomed Girls', '3:05')"));
        c.execute(QStringLiteral("INSERT INTO Track (Album, Number, Title) VALUES (9107, 1, 'Come Together')"));
        text::TSynonymDM(c).SetSynonym(9007, QStringLiteral("P|The Beatles"));
    }

    // Replaces the whole mount table and makes Volumes reread it. The tests write one line per
    // drive: path, label and a number that later shows up as the place's Kind, separated by tabs.
    void setMounts(const QString& text)
    {
        QFile f(m_mounts.filePath(QStringLiteral("mounts")));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text.toUtf8());
        f.close();
        // Without the reload the engine would keep seeing the previous table.
        os::Volumes::reload();
    }

    // Tags that match seeded album 9101 (Queen, Jazz, 1978). The default "Rock" matches Genre
    // 9201; passing an empty genre tests the no-genre path.
    static test::Mp3Tags queen(const QString& title, const QString& number, const QString& genre = QStringLiteral("Rock"))
    {
        test::Mp3Tags t;
        t.artist = QStringLiteral("Queen");
        t.album = QStringLiteral("Jazz");
        t.year = QStringLiteral("1978");
        t.title = title;
        t.track = number;
        t.genre = genre;
        return t;
    }

private slots:
    // The variable is set before setMounts' first reload, so the engine only ever sees the table
    // these tests write, starting empty.
    void initTestCase()
    {
        os::AppLog::setFolder(m_logs.path());
        qputenv("VINTORA_MOUNTS", m_mounts.filePath(QStringLiteral("mounts")).toLocal8Bit());
        setMounts({});
    }

    // Each test with a _data twin runs once per backend row supplied by the test catalogue
    // support.
    void exactMatchesAndSynonyms_data()
    {
        test::addBackendColumn();
        test::addBackendRows();
    }
    // Queen twice in the catalogue: the first wins silently; "The Beatles" through its synonym.
    // Every write of the file lands: the link, the track's gaps (a filled Length kept), the file.
    void exactMatchesAndSynonyms()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        catalogue::TdmComming dm(cat.url());
        db::Connection& c = dm.cnVintora();
        seed(c);
        QTemporaryDir dir;
        RecordingChooser chooser;
        import::TImportMp3TagDM engine(dm, chooser);

        test::Mp3Tags t1 = queen(QStringLiteral("Mustapha"), QStringLiteral("1/10"));
        // The " / " between composers comes back in Authors as " — " (checked below).
        t1.composer = QStringLiteral("Freddie Mercury / Brian May");
        t1.lyrics = QStringLiteral("Ibrahim");
        const QString f1 = dir.filePath(QStringLiteral("01 Mustapha.mp3"));
        QVERIFY(test::writeFile(f1, test::mp3File(&t1)));
        const QString f2 = dir.filePath(QStringLiteral("02.mp3"));
        const test::Mp3Tags t2 = queen(QStringLiteral("Fat Bottomed Girls"), QStringLiteral("2"));
        QVERIFY(test::writeFile(f2, test::mp3File(&t2)));
        test::Mp3Tags t3;
        t3.artist = QStringLiteral("The Beatles");
        t3.album = QStringLiteral("Abbey Road");
        t3.year = QStringLiteral("1969");
        t3.title = QStringLiteral("Come Together");
        t3.track = QStringLiteral("1");
        t3.originalArtist = QStringLiteral("Queen"); // the track's own performer
        const QString f3 = dir.filePath(QStringLiteral("03.mp3"));
        QVERIFY(test::writeFile(f3, test::mp3File(&t3)));

        // Each file needs import before its first run, and all three resolve with no question
        // asked.
        for (const QString& f : {f1, f2, f3}) {
            QVERIFY(engine.NeedsImport(f));
            const Run r = importOne(engine, f);
            QVERIFY2(r.finished && r.fileId > 0, qPrintable(f));
        }
        QCOMPARE(chooser.asked.size(), 0);
        // importState keeps the last file's resolution. The Beatles file came last, so its
        // performer 9007 remains.
        QCOMPARE(dm.importState.PerformerID, 9007);

        audio::TMPEGaudio reader;
        QVERIFY(reader.ReadFromFile(f1));
        // Row 0 is track 1, whose empty Length takes the reader's duration. Row 1 keeps its seeded
        // "3:05" and gets no Authors because its file had no composer.
        const db::RowSet tracks = c.select(QStringLiteral("SELECT Number, Length, Authors, Lyrics FROM Track WHERE Album = 9101 ORDER BY Number"));
        QCOMPARE(tracks.value(0, QStringLiteral("Length")).toString(), reader.DurationText());
        QCOMPARE(tracks.value(0, QStringLiteral("Authors")).toString(), S("Freddie Mercury — Brian May"));
        QCOMPARE(tracks.value(0, QStringLiteral("Lyrics")).toString(), QStringLiteral("Ibrahim"));
        QCOMPARE(tracks.value(1, QStringLiteral("Length")).toString(), QStringLiteral("3:05"));
        QVERIFY(tracks.value(1, QStringLiteral("Authors")).isNull());
        // The originalArtist "Queen" becomes the Beatles track's own Performer, resolved to 9001.
        // It is the only track with a Performer set.
        QCOMPARE(count(c, QStringLiteral("SELECT Performer FROM Track WHERE Album = 9107 AND Number = 1")), 9001);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Track WHERE Performer IS NOT NULL")), 1);

        // The Beatles file has no genre tag, so the only link is Queen with Rock, even though two
        // Queen files carried it.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM PerformerGenre WHERE Performer = 9001 AND Genre = 9201")), 1);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM PerformerGenre")), 1);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir")), 2); // one per album
        const db::RowSet file = c.select(QStringLiteral("SELECT f.Size, f.Duration, f.BitRate, f.ChannelMode, f.IsLyrics, f.Version, d.Path "
                                                        "FROM MediumMpegFile f JOIN MediumMpegDir d ON d.ID = f.Directory "
                                                        "WHERE f.Name = '01 Mustapha.mp3'"));
        QCOMPARE(file.rows.size(), 1);
        QCOMPARE(file.value(0, QStringLiteral("Size")).toLongLong(), QFileInfo(f1).size());
        QCOMPARE(file.value(0, QStringLiteral("BitRate")).toInt(), 128);
        QCOMPARE(file.value(0, QStringLiteral("ChannelMode")).toInt(), 0);
        QCOMPARE(file.value(0, QStringLiteral("IsLyrics")).toInt(), 1);
        QCOMPARE(file.value(0, QStringLiteral("Version")).toString(), QStringLiteral("ID3v2.3"));
        // The directory path is stored without its drive part, so files on another drive letter
        // with the same path map to the same text.
        QCOMPARE(file.value(0, QStringLiteral("Path")).toString(), os::dirWithoutDrive(dir.path()));
    }

    void questions_data()
    {
        test::addBackendColumn();
        test::addBackendRows();
    }
    // An ID3v2 tag without artist hides the ID3v1 artist; a cancelled question writes nothing.
    // An album question answered later resumes the file and remembers the answer; no genre,
    // no genre question and no link.
    void questions()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        catalogue::TdmComming dm(cat.url());
        db::Connection& c = dm.cnVintora();
        seed(c);
        QTemporaryDir dir;
        RecordingChooser chooser;
        import::TImportMp3TagDM engine(dm, chooser);

        // The ID3v2 tag has a title but no artist, while ID3v1 says "Queen". The engine still asks
        // for a performer, with the text "[unknown]".
        test::Mp3Tags v2;
        v2.title = QStringLiteral("Mustapha");
        test::Mp3V1 v1;
        v1.artist = "Queen";
        v1.title = "Mustapha";
        const QString hidden = dir.filePath(QStringLiteral("hidden.mp3"));
        QVERIFY(test::writeFile(hidden, test::mp3File(&v2, &v1)));
        Run r = importOne(engine, hidden);
        // No answers are queued, so the question is cancelled, and not even a directory row is
        // written.
        QVERIFY(r.cancelled && !r.finished);
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(int(chooser.asked[0].kind), int(ImportQuestion::Performer));
        QCOMPARE(chooser.asked[0].text, QStringLiteral("[unknown]"));
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 0);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir")), 0);

        // Album "News of the World" is not in the catalogue: asked, answered later with 9101.
        chooser.asked.clear();
        // From here questions stay open, so the test can check what the engine has written
        // (nothing) while it waits.
        chooser.deferred = true;
        test::Mp3Tags t = queen(QStringLiteral("Mustapha"), QStringLiteral("1"), {});
        t.album = QStringLiteral("News of the World");
        const QString f = dir.filePath(QStringLiteral("news.mp3"));
        QVERIFY(test::writeFile(f, test::mp3File(&t)));
        r = importOne(engine, f);
        // ImportFile has returned with the album question open: the file is neither finished nor
        // cancelled.
        QVERIFY(!r.finished && !r.cancelled);
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(int(chooser.asked[0].kind), int(ImportQuestion::Album));
        QCOMPARE(chooser.asked[0].performerId, 9001);
        QCOMPARE(chooser.asked[0].year, QStringLiteral("1978"));
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 0);
        // The window reads other files meanwhile; the engine kept what it needs.
        chooser.pendingChosen(9101);
        QCOMPARE(dm.importState.AlbumID, 9101);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile WHERE Name = 'news.mp3'")), 1);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM PerformerGenre")), 0);
        // The answer is stored as a synonym keyed by performer, year and title, which lets the
        // next file with the same tags pass silently.
        QCOMPARE(text::TSynonymDM(c).GetSynonym(text::TSynonymDM::albumKey(9001, QStringLiteral("1978"),
                                                                             QStringLiteral("News of the World"))), 9101);

        // The same tags again: resolved silently through the stored synonym.
        chooser.asked.clear();
        chooser.deferred = false;
        const QString again = dir.filePath(QStringLiteral("news2.mp3"));
        QVERIFY(test::writeFile(again, test::mp3File(&t)));
        r = importOne(engine, again);
        QVERIFY(r.finished);
        QCOMPARE(chooser.asked.size(), 0);

        // A genre the catalogue lacks is asked for; the answer becomes its synonym.
        test::Mp3Tags g = queen(QStringLiteral("Mustapha"), QStringLiteral("1"), QStringLiteral("Classic Rock"));
        const QString gf = dir.filePath(QStringLiteral("genre.mp3"));
        QVERIFY(test::writeFile(gf, test::mp3File(&g)));
        // This answers the single genre question. The performer and album resolve as in the
        // earlier files.
        chooser.answers = {9201};
        r = importOne(engine, gf);
        QVERIFY(r.finished);
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(int(chooser.asked[0].kind), int(ImportQuestion::Genre));
        QCOMPARE(text::TSynonymDM(c).GetSynonym(QStringLiteral("G|Classic Rock")), 9201);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM PerformerGenre WHERE Performer = 9001 AND Genre = 9201")), 1);

        // A track number the album lacks: the question shows the file's name and preselects
        // the album's track of that title.
        chooser.asked.clear();
        const QString tf = dir.filePath(QStringLiteral("07 Mustapha (live).mp3"));
        const test::Mp3Tags seven = queen(QStringLiteral("Mustapha"), QStringLiteral("7"));
        QVERIFY(test::writeFile(tf, test::mp3File(&seven)));
        // The ID of seeded track 1 of album 9101, used both as the answer and as the expected
        // preselection.
        const int mustapha = count(c, QStringLiteral("SELECT ID FROM Track WHERE Album = 9101 AND Number = 1"));
        chooser.answers = {mustapha};
        QVERIFY(importOne(engine, tf).finished);
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(int(chooser.asked[0].kind), int(ImportQuestion::Track));
        QCOMPARE(chooser.asked[0].number, 7);
        QCOMPARE(chooser.asked[0].fileBaseName, QStringLiteral("07 Mustapha (live)"));
        // The preselection is the track whose title matches the tag ("Mustapha"), though its
        // number is 1 and the file's is 7.
        QCOMPARE(chooser.asked[0].preselectedTrackId, mustapha);

        // Every answer is the engine's to remember, whichever chooser gave it: a performer and
        // a track answered once are never asked again.
        chooser.asked.clear();
        // Only one answer is queued, for the performer "Queen the band". The track-7 question is
        // not put again because the earlier answer was kept.
        chooser.answers = {9001};
        test::Mp3Tags band = seven;
        band.artist = QStringLiteral("Queen the band");
        const QString bf = dir.filePath(QStringLiteral("band.mp3"));
        QVERIFY(test::writeFile(bf, test::mp3File(&band)));
        QVERIFY(importOne(engine, bf).finished);
        QCOMPARE(chooser.asked.size(), 1);
        QCOMPARE(text::TSynonymDM(c).GetSynonym(QStringLiteral("P|Queen the band")), 9001);
        chooser.asked.clear();
        const QString again7 = dir.filePath(QStringLiteral("07 Mustapha (again).mp3"));
        QVERIFY(test::writeFile(again7, test::mp3File(&band)));
        QVERIFY(importOne(engine, again7).finished);
        QCOMPARE(chooser.asked.size(), 0);
        // Five synonyms: the seeded "P|The Beatles", the album key, "G|Classic Rock" and "P|Queen
        // the band", which leaves one for the track answer.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM Synonym")), 5);
    }

    void changeTestAndFolderCheck_data()
    {
        test::addBackendColumn();
        test::addBackendRows();
    }
    // An unchanged file is skipped, a changed one rewritten in its own row, a vanished one
    // loses its row with its line.
    void changeTestAndFolderCheck()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        catalogue::TdmComming dm(cat.url());
        db::Connection& c = dm.cnVintora();
        seed(c);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("sub")));
        RecordingChooser chooser;
        import::TImportMp3TagDM engine(dm, chooser);
        const test::Mp3Tags t = queen(QStringLiteral("Mustapha"), QStringLiteral("1"));
        const QString a = dir.filePath(QStringLiteral("a.mp3"));
        const QString b = dir.filePath(QStringLiteral("sub/b.mp3"));
        QVERIFY(test::writeFile(a, test::mp3File(&t)));
        QVERIFY(test::writeFile(b, test::mp3File(&t)));
        const int idA = importOne(engine, a).fileId;
        QVERIFY(idA > 0);
        QVERIFY(importOne(engine, b).fileId > 0);
        // Right after import both files count as unchanged, so a rerun would skip them.
        QVERIFY(!engine.NeedsImport(a));
        QVERIFY(!engine.NeedsImport(b));

        // A 60 as the third argument makes a file of another size. The engine sees the change and
        // rewrites the same row, keeping its ID.
        QVERIFY(test::writeFile(a, test::mp3File(&t, nullptr, 60)));
        QVERIFY(engine.NeedsImport(a));
        QCOMPARE(importOne(engine, a).fileId, idA);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 2);
        QCOMPARE(count(c, QStringLiteral("SELECT Size FROM MediumMpegFile WHERE ID = :ID"), {{QStringLiteral("ID"), idA}}),
                 int(QFileInfo(a).size()));
        QVERIFY(!engine.NeedsImport(a));

        QVERIFY(QFile::remove(b));
        import::CheckFolderLines view;
        engine.CheckFolderFiles(dir.path(), view);
        // Percentages use the system locale with one decimal, so the expected lines follow the
        // machine's decimal separator, such as "50,0" or "50.0".
        const QString pct50 = S("Обработано %1% файлов.").arg(QLocale::system().toString(50.0, 'f', 1));
        const QString pct100 = S("Обработано %1% файлов.").arg(QLocale::system().toString(100.0, 'f', 1));
        // Rows come in path order: "/.../a.mp3" before "/.../sub/b.mp3".
        QCOMPARE(view.lines, (QStringList{S("Зарегистророванно 2 файлов."), pct50,
                                          QDir::cleanPath(b) + S(" отсутствует, запись удалена"), pct100}));
        // maximum is the number of registered rows, 2, counted before any deletion.
        QCOMPARE(view.maximum, 2);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), 1);
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile WHERE ID = :ID"), {{QStringLiteral("ID"), idA}}), 1);
    }

    void folderCheckInPieces_data()
    {
        test::addBackendColumn();
        test::addBackendRows();
    }
    // A folder with more rows than one piece of the check: every row is seen once, in order,
    // and the rows of missing files on either side of a piece's end are deleted.
    void folderCheckInPieces()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        catalogue::TdmComming dm(cat.url());
        db::Connection& c = dm.cnVintora();
        seed(c);
        QTemporaryDir dir;
        RecordingChooser chooser;
        import::TImportMp3TagDM engine(dm, chooser);
        const test::Mp3Tags t = queen(QStringLiteral("Mustapha"), QStringLiteral("1"));
        const QString first = dir.filePath(QStringLiteral("0000.mp3"));
        QVERIFY(test::writeFile(first, test::mp3File(&t)));
        const int firstId = importOne(engine, first).fileId;
        QVERIFY(firstId > 0);
        // The first file's directory. The other rows go straight into it, so the check has many
        // rows without importing each one.
        const int directory = count(c, QStringLiteral("SELECT Directory FROM MediumMpegFile WHERE ID = :ID"),
                                    {{QStringLiteral("ID"), firstId}});
        // 2101 rows in all: 0000 imported and 2100 inserted. The missing ones sit around 1000 and
        // 2000 and at the last row.
        const int total = 2101;
        const QList<int> missing{999, 1000, 1001, 2000, 2100};
        {
            // One transaction, so the 2100 inserts commit together.
            db::Transaction tr(c);
            for (int i = 1; i < total; ++i) {
                const QString name = QStringLiteral("%1.mp3").arg(i, 4, 10, QLatin1Char('0'));
                c.execute(QStringLiteral("INSERT INTO MediumMpegFile (Directory, Name) VALUES (:D, :N)"),
                          {{QStringLiteral("D"), directory}, {QStringLiteral("N"), name}});
                // Empty files are enough for the check to keep their rows.
                if (!missing.contains(i))
                    QVERIFY(test::writeFile(dir.filePath(name), QByteArray()));
            }
            tr.commit();
        }
        import::CheckFolderLines view;
        engine.CheckFolderFiles(dir.path(), view);
        QCOMPARE(view.lines.first(), S("Зарегистророванно %1 файлов.").arg(total));
        QCOMPARE(view.maximum, total);
        const QStringList gone = view.lines.filter(S(" отсутствует, запись удалена"));
        QStringList expected;
        for (int i : missing)
            expected << QDir::cleanPath(dir.filePath(QStringLiteral("%1.mp3").arg(i, 4, 10, QLatin1Char('0'))))
                            + S(" отсутствует, запись удалена");
        // Deletion lines come in ascending name order; zero padding puts 0999 before 1000.
        QCOMPARE(gone, expected);
        QCOMPARE(view.lines.last(), S("Обработано %1% файлов.").arg(QLocale::system().toString(100.0, 'f', 1)));
        // 2101 − 5 = 2096 rows remain.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile")), total - int(missing.size()));
    }

    void placeCacheKeepsFirstMedium_data()
    {
        test::addBackendColumn();
        test::addBackendRows();
    }
    // Two discs of different labels in one drive within one engine: both under the first
    // disc's place. A new engine (a new window) sees the second label.
    void placeCacheKeepsFirstMedium()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        catalogue::TdmComming dm(cat.url());
        db::Connection& c = dm.cnVintora();
        seed(c);
        QTemporaryDir drive;
        const test::Mp3Tags t = queen(QStringLiteral("Mustapha"), QStringLiteral("1"));
        const QString a = drive.filePath(QStringLiteral("a.mp3"));
        QVERIFY(test::writeFile(a, test::mp3File(&t)));
        // DISC_A is mounted at the drive folder with kind 5.
        setMounts(drive.path() + QStringLiteral("\tDISC_A\t5\n"));
        RecordingChooser chooser;
        {
            import::TImportMp3TagDM engine(dm, chooser);
            QVERIFY(importOne(engine, a).fileId > 0);
            // The label changes while the same engine is alive.
            setMounts(drive.path() + QStringLiteral("\tDISC_B\t5\n"));
            const QString b = drive.filePath(QStringLiteral("b.mp3"));
            QVERIFY(test::writeFile(b, test::mp3File(&t)));
            QVERIFY(importOne(engine, b).fileId > 0);
            const db::RowSet places = c.select(QStringLiteral("SELECT Computer, Kind, Volume FROM MediumMpegPlace"));
            // Still a single place, labelled DISC_A: this engine keeps the place found for its
            // first file. Kind 5 is stored with the Computer text "CD-ROM".
            QCOMPARE(places.rows.size(), 1);
            QCOMPARE(places.value(0, QStringLiteral("Computer")).toString(), QStringLiteral("CD-ROM"));
            QCOMPARE(places.value(0, QStringLiteral("Kind")).toInt(), 5);
            QCOMPARE(places.value(0, QStringLiteral("Volume")).toString(), QStringLiteral("DISC_A"));
            // Both files sit at the drive's root, so they share the one directory row "/".
            QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir WHERE Path = '/'")), 1);
        }
        import::TImportMp3TagDM fresh(dm, chooser);
        // A new engine does not reuse the first engine's place.
        QVERIFY(fresh.NeedsImport(a)); // DISC_B holds nothing yet
        // NeedsImport alone has added the DISC_B place row.
        QCOMPARE(count(c, QStringLiteral("SELECT COUNT(*) FROM MediumMpegPlace WHERE Volume = 'DISC_B'")), 1);
        // Empties the table again so the later tests see no drive.
        setMounts({});
    }

    // The batch command (files committed a batch at a time, each in a savepoint of its own) makes
    // the catalogue that importing each file in its own transaction makes, as the import window
    // does: the same rows with the same keys and values, the time of adding aside.
    void batchRunWritesWhatFileByFileWrites()
    {
#ifndef VINTORA_CLI
        QSKIP("built without vintora-cli");
#else
        QTemporaryDir dir;
        const QString music = dir.filePath(QStringLiteral("music"));
        // "кино" and "rock" differ from the first row only in letter case. Folder c has no tags,
        // so both runs must resolve these cases alike.
        const struct {
            const char* folder;
            const char* artist;
            const char* album;
            const char* year;
            const char* genre;
            const char* composer;
        } albums[] = {{"a", "Кино", "Группа крови", "1988", "Rock", "Виктор Цой"},
                      {"a/live", "кино", "Концерт", "1990", "rock", ""},
                      // the same performer and title as the folder before, another year: another album
                      {"a/live/again", "кино", "Концерт", "2012", "Rock", ""},
                      {"b", "Queen", "Jazz", "1978", "Rock", "Freddie Mercury"},
                      {"c", "", "", "", "", ""}};
        for (const auto& a : albums) {
            const QString folder = music + QLatin1Char('/') + QString::fromUtf8(a.folder);
            QVERIFY(QDir().mkpath(folder));
            // Within each folder, file 1 has lyrics, file 2 an original artist, file 3 no track
            // number and file 4 no title. The size argument 4+i makes each file's length differ.
            for (int i = 1; i <= 4; ++i) {
                test::Mp3Tags t;
                t.artist = QString::fromUtf8(a.artist);
                t.album = QString::fromUtf8(a.album);
                t.year = QString::fromUtf8(a.year);
                t.genre = QString::fromUtf8(a.genre);
                t.composer = QString::fromUtf8(a.composer);
                t.title = i == 4 ? QString() : QStringLiteral("Песня %1").arg(i);
                t.track = i == 3 ? QString() : QString::number(i);
                if (i == 2)
                    t.originalArtist = QStringLiteral("Аквариум");
                if (i == 1)
                    t.lyrics = QStringLiteral("Слова\nпесни");
                QVERIFY(test::writeFile(folder + QStringLiteral("/%1.mp3").arg(i), test::mp3File(&t, nullptr, 4 + i)));
            }
        }
        // A file with neither tag. Five folders of four files plus this one give the 21 rows
        // checked below.
        QVERIFY(test::writeFile(music + QStringLiteral("/c/v1.mp3"), test::mp3File(nullptr, nullptr, 3)));

        const QString batchUrl = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("batch.db"));
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("VINTORA_LOG_DIR"), dir.path());
        cli.setProcessEnvironment(env);
        cli.start(QStringLiteral(VINTORA_CLI), {QStringLiteral("import"), QStringLiteral("--db"), batchUrl, QStringLiteral("--create"), music});
        QVERIFY(cli.waitForFinished(60000));
        QCOMPARE(cli.exitCode(), 0);

        const QString singleUrl = QStringLiteral("sqlite://") + dir.filePath(QStringLiteral("single.db"));
        {
            // Built in its own scope, so these objects are gone before the dump reopens single.db.
            catalogue::TdmComming dm(singleUrl);
            import::TBatchChooser chooser(dm, true);
            import::TImportMp3TagDM engine(dm, chooser);
            audio::TMPEGaudio reader;
            import::FileWalk walk(music, QStringLiteral("mp3"), QStringLiteral(".skip"));
            QString path;
            // Imports each walked file on its own. A cancel fails the test, since every question
            // must be answered at once.
            while (walk.next(path)) {
                QVERIFY(engine.NeedsImport(path));
                QVERIFY(reader.ReadFromFile(path));
                engine.ImportFile(path, reader, [](int) {}, [] { QFAIL("a question went unanswered"); });
                // Clears what the previous file resolved, because importState otherwise carries it
                // over.
                dm.importState.reset();
            }
        }

        // Lists each table as a header with its row count, followed by its rows as sorted
        // "column=value|…" strings without the Added column. Insertion order and time of adding
        // therefore do not matter, but the IDs are compared.
        auto dump = [](const QString& url) {
            auto c = db::Connection::open(url);
            QStringList out;
            for (const char* table : {"Performer", "Album", "Track", "Genre", "PerformerGenre", "Synonym", "MediumMpegPlace",
                                      "MediumMpegDir", "MediumMpegFile"}) {
                const db::RowSet r = c->select(QStringLiteral("SELECT * FROM %1").arg(QLatin1String(table)));
                QStringList rows;
                for (const QVariantList& row : r.rows) {
                    QStringList values;
                    for (qsizetype k = 0; k < row.size(); ++k) {
                        if (r.columns.at(k) != QLatin1String("Added"))
                            values << r.columns.at(k) + QLatin1Char('=') + row.at(k).toString();
                    }
                    rows << values.join(QLatin1Char('|'));
                }
                rows.sort();
                out << QLatin1String(table) + QStringLiteral(": %1 rows").arg(rows.size()) << rows;
            }
            return out;
        };
        const QStringList batch = dump(batchUrl);
        const QStringList single = dump(singleUrl);
        // All 21 files were registered by the batch run; the file-by-file catalogue must match it
        // line for line.
        QVERIFY(batch.contains(QStringLiteral("MediumMpegFile: 21 rows")));
        QCOMPARE(batch, single);
#endif
    }
};

QTEST_GUILESS_MAIN(TestImportEngine)
#include "test_importengine.moc"
