// The import's questions answered by the frames, through the interface the import engine asks
// through: a performer and a genre by their searches, an album by the album choice preselected
// by year and title; a cancel is heard. The frames only choose: the engine keeps the tag's text
// as a synonym of the answer, so the same question is not asked again.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/frameimportchooser.h"
#include "browse/windows/performerframes.h"
#include "browse/windows/talbumchoicefr.h"
#include "catalogue/tdmcombo.h"
#include "firms_genres/windows/firmgenreframes.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "audio/tmpegaudio.h"
#include "import/mp3maker.h"
#include "import/timportmp3tagdm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/shellfixture.h"

#include <QLineEdit>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;

namespace {
struct Fixture : test::ShellFixture {
    QWidget owner;
    Fixture()
    {
        test::fillBrowseCatalogue(c());
        browse::registerBrowseWindows();
        firms_genres::registerFirmGenreWindows();
        owner.resize(900, 600);
        owner.show();
    }
    QVariant synonym(const QString& key) { return c().scalar(u"SELECT Object FROM Synonym WHERE \"Key\" = :K"_s, {{u"K"_s, key}}); }
};

import::ImportQuestion question(import::ImportQuestion::Kind kind, const QString& text)
{
    import::ImportQuestion q;
    q.kind = kind;
    q.text = text;
    return q;
}
} // namespace

class TestImportChoices : public QObject {
    Q_OBJECT
private slots:
    void performerAndGenre()
    {
        Fixture f;
        browse::FrameImportChooser chooser(&f.owner);
        int chosen = 0;
        bool cancelled = false;
        chooser.choose(question(import::ImportQuestion::Performer, u"QUEEN the band"_s), [&chosen](int id) { chosen = id; },
                       [&cancelled] { cancelled = true; });
        auto* find = f.owner.findChild<browse::TPerformerFindFR*>();
        QVERIFY(find && find->isOpen());
        find->edFind->setText(u"queen"_s);
        find->choose();
        QCOMPARE(chosen, 1);
        QVERIFY(f.synonym(u"P|QUEEN the band"_s).isNull());

        chooser.choose(question(import::ImportQuestion::Genre, u"Glam Rock"_s), [&chosen](int id) { chosen = id; },
                       [&cancelled] { cancelled = true; });
        auto* genre = f.owner.findChild<firms_genres::TGenreFindFR*>();
        QVERIFY(genre && genre->isOpen());
        genre->edFind->setText(u"glam"_s);
        genre->choose();
        QCOMPARE(chosen, 2);
        QVERIFY(f.synonym(u"G|Glam Rock"_s).isNull());
        QVERIFY(!cancelled);

        // Given up: heard as a cancel.
        chooser.choose(question(import::ImportQuestion::Performer, u"Nobody"_s), [&chosen](int id) { chosen = id; },
                       [&cancelled] { cancelled = true; });
        find->btCancel->click();
        QVERIFY(cancelled);
        // A track waits for its frame.
        cancelled = false;
        chooser.choose(question(import::ImportQuestion::Track, u"Flash"_s), [](int) {}, [&cancelled] { cancelled = true; });
        QVERIFY(cancelled);
    }

    // A file's performer and genre asked through the window's frames; the same tags on the next
    // file are filed without a question.
    void answersAreRememberedByTheEngine()
    {
        Fixture f;
        QTemporaryDir dir;
        browse::FrameImportChooser chooser(&f.owner);
        import::TImportMp3TagDM engine(*catalogue::TdmComming::instance(), chooser);
        test::Mp3Tags t;
        t.artist = u"QUEEN the band"_s;
        t.album = u"A Night at the Opera"_s;
        t.year = u"1975"_s;
        t.title = u"Death on Two Legs"_s;
        t.track = u"1"_s;
        t.genre = u"Glam Rock"_s;
        int done = 0;
        const auto importOne = [&](const QString& name) {
            const QString path = dir.filePath(name);
            QVERIFY(test::writeFile(path, test::mp3File(&t)));
            audio::TMPEGaudio reader;
            QVERIFY(reader.ReadFromFile(path));
            engine.ImportFile(path, reader, [&done](int id) { done += id > 0; }, [] { QFAIL("a question was cancelled"); });
        };
        importOne(u"1.mp3"_s);
        auto* find = f.owner.findChild<browse::TPerformerFindFR*>();
        QVERIFY(find && find->isOpen());
        find->edFind->setText(u"queen"_s);
        find->choose();
        auto* genre = f.owner.findChild<firms_genres::TGenreFindFR*>();
        QVERIFY(genre && genre->isOpen());
        genre->edFind->setText(u"glam"_s);
        genre->choose();
        QCOMPARE(done, 1);
        QCOMPARE(f.synonym(u"P|QUEEN the band"_s).toInt(), 1);
        QCOMPARE(f.synonym(u"G|Glam Rock"_s).toInt(), 2);

        importOne(u"2.mp3"_s);
        QCOMPARE(done, 2);
        QVERIFY(!find->isOpen() && !genre->isOpen());
    }

    // Year 1975 and title "Bohemian" preselect the album whose year and title begin so.
    void albumChoice()
    {
        Fixture f;
        browse::FrameImportChooser chooser(&f.owner);
        auto q = question(import::ImportQuestion::Album, u"Bohemian"_s);
        q.year = u"1975"_s;
        q.performerId = 1;
        int chosen = 0;
        chooser.choose(q, [&chosen](int id) { chosen = id; }, [] {});
        auto* choice = f.owner.findChild<browse::TAlbumChoiceFR*>();
        QVERIFY(choice && choice->isOpen());
        QCOMPARE(choice->searchKey, u"1975Bohemian"_s);
        QCOMPARE(choice->cbChoice->keyValue().toInt(), 13);
        choice->choose();
        QCOMPARE(chosen, 13);
    }

    // A letter typed in the performer genre frame's box opens the genre search with it.
    void genreBoxKey()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.owner));
        auto* frame = browse::OpenPerformerGenreEdit(&f.owner, u"*"_s, 5, -1, {});
        QTest::keyClick(frame->cbGenre, 'g');
        auto* genre = f.owner.findChild<firms_genres::TGenreFindFR*>();
        QVERIFY(genre && genre->isOpen());
        QCOMPARE(genre->edFind->text(), u"g"_s);
        genre->edFind->setText(u"glam"_s);
        genre->choose();
        QCOMPARE(frame->taData->integer(u"Genre"_s), 2);
    }
};

VINTORA_SHELL_TEST_MAIN(TestImportChoices)
#include "test_importchoices.moc"
