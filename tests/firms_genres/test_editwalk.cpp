// A walk through the real windows as a collector edits: a new performer from the performer
// list, a link, a genre and a web address on its page, an album inserted with a label and a
// catalogue number, another made an edition of it, a medium; then all of it deleted again. The
// catalogue holds exactly what the walk made at each step, and nothing of it at the end.
#include "browse/browsefixture.h"
#include "browse/windows/albumframes.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/performerframes.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tinterneteditfr.h"
#include "browse/windows/tperformerdetailfr.h"
#include "browse/windows/tperformerlistfm.h"
#include "catalogue/tdmcombo.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/shellfixture.h"

#include <QClipboard>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using namespace vintora::browse;

class TestEditWalk : public QObject {
    Q_OBJECT
private slots:
    // The single slot is one ordered walk: each step uses what an earlier one left behind, namely
    // the new performer's ID read from the list, the detail window's performer page, and the IDs
    // of the two albums.
    void walk()
    {
        test::ShellFixture f;
        test::fillBrowseCatalogue(f.c());
        catalogue::TdmCombo combo(f.c());
        registerBrowseWindows();
        firms_genres::registerFirmGenreWindows();
        auto count = [&f](const char* table) { return f.c().scalar(u"SELECT COUNT(*) FROM "_s + QString::fromLatin1(table)).toInt(); };
        // The row counts are taken before any window opens, because fillBrowseCatalogue has
        // already filled some of these tables; every later check compares differences against
        // these starting numbers.
        const char* tables[] = {"Performer", "PerformerLink", "PerformerGenre", "Internet", "Album", "AlbumIssue", "AlbumIssueLabel", "Medium"};
        QHash<QString, int> before;
        for (const char* t : tables)
            before.insert(QString::fromLatin1(t), count(t));

        ShowPerformerList();
        auto* list = TPerformerListFM::instance();
        QVERIFY(QTest::qWaitForWindowExposed(list));
        // update() is called before each trigger and enabled check in the walk, so that actions
        // follow the current row and the focused grid.
        list->alMain->update();
        list->acPerformerInsert->trigger();
        auto* pedit = list->findChild<TPerformerEditFR*>();
        pedit->taData->setValue(u"FirstName"_s, u"Roger"_s);
        pedit->taData->setValue(u"LastName"_s, u"Taylor"_s);
        pedit->save();
        // After save the list stands on the saved performer, so its current ID is the new key.
        const int performer = list->taPerformer->integer(u"ID"_s);
        // NameFull joins the first and last name with a space, giving "Roger Taylor".
        QCOMPARE(f.c().scalar(u"SELECT NameFull FROM Performer WHERE ID = :ID"_s, {{u"ID"_s, performer}}).toString(), u"Roger Taylor"_s);

        // Its page: a link to Queen, a genre, a web address.
        list->alMain->update();
        list->acPerformerAdd->trigger();
        auto* detail = TDetailFM::instance();
        // The page is found by its kind letter 'P', and it must show the performer just made.
        auto* page = detail->frame<TPerformerDetailFR>(u'P');
        QCOMPARE(page->ObjectID, performer);
        QVERIFY(QTest::qWaitForWindowExposed(detail));
        // The page's grids are focused below to choose which insert and delete actions apply, so
        // the detail window is made active first.
        detail->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(detail));
        page->grLink->setFocus();
        page->alMain->update();
        page->acLinkInsert->trigger();
        auto* link = detail->findChild<TPerformerLinkEditFR*>();
        QVERIFY(link);
        // Link 1 points the new performer at an existing performer of the catalogue.
        link->taData->setValue(u"Link"_s, 1);
        link->save();
        // The list stands on the new link.
        const int linkRow = f.c().scalar(u"SELECT MAX(ID) FROM PerformerLink"_s).toInt();
        // A link row's key is "L" followed by its PerformerLink ID; for example, ID 5 gives "L5".
        QCOMPARE(page->taLink->text(u"Key"_s), u"L"_s + QString::number(linkRow));
        // The web-address frame below is saved with no value set, so its address is expected to
        // come from this clipboard text.
        QApplication::clipboard()->setText(u"https://rogertaylor.example"_s);
        page->grLink->setFocus();
        page->alMain->update();
        page->acInternetInsert->trigger();
        detail->findChild<TInternetEditFR*>()->save();
        // Links and web addresses share taLink, which is why it now has two rows.
        QCOMPARE(page->taLink->recordCount(), 2);
        page->grGenre->setFocus();
        page->alMain->update();
        page->acStyleInsert->trigger();
        auto* genre = detail->findChild<TPerformerGenreEditFR*>();
        genre->taData->setValue(u"Genre"_s, 1);
        genre->save();
        QCOMPARE(page->taGenre->recordCount(), 1);

        // Two albums from the list, the first with a label and number, the second made its edition.
        list->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(list));
        QVERIFY(list->taPerformer->locate(u"ID"_s, performer));
        list->alMain->update();
        list->acAlbumInsert->trigger();
        auto* ins = list->findChild<TAlbumInsertFR*>();
        ins->taData->setValue(u"Title"_s, u"Fun in Space"_s);
        ins->taIssue->setValue(u"IssueYear"_s, u"1981"_s);
        // Label 7 is the EMI firm of the catalogue fixture.
        ins->taLabel->setValue(u"Label"_s, 7);
        ins->taLabel->setValue(u"CatalogNumber"_s, u"EMC 3369"_s);
        ins->saveAll();
        const int first = list->taAlbum->integer(u"ID"_s);
        // The same insert frame found above is used again for the second album; it is not looked
        // up a second time.
        list->acAlbumInsert->trigger();
        ins->taData->setValue(u"Title"_s, u"Fun in Space"_s);
        ins->taData->setValue(u"EditDescription"_s, u"ремастер"_s);
        ins->saveAll();
        const int second = list->taAlbum->integer(u"ID"_s);
        QVERIFY(second != first);
        list->alMain->update();
        list->acAlbumEdit->trigger();
        auto* aedit = list->findChild<TAlbumEditFR*>();
        // The edit frame does not open the row for editing here, so edit() stands in for typing.
        aedit->taData->edit();
        aedit->taData->setValue(u"EditMaster"_s, first);
        aedit->save();
        // The second album now refers to the first through EditMaster.
        QCOMPARE(f.c().scalar(u"SELECT EditMaster FROM Album WHERE ID = :ID"_s, {{u"ID"_s, second}}).toInt(), first);
        QVERIFY(list->taAlbum->locate(u"ID"_s, first));
        list->alMain->update();
        list->acMediumInsert->trigger();
        auto* medium = list->findChild<TMediumEditFR*>();
        medium->taData->setValue(u"Kind"_s, u"LP"_s);
        medium->save();
        QCOMPARE(list->taMedium->recordCount(), 1);

        // Exactly what the walk made.
        const QHash<QString, int> made = {{u"Performer"_s, 1}, {u"PerformerLink"_s, 1}, {u"PerformerGenre"_s, 1}, {u"Internet"_s, 1},
                                          {u"Album"_s, 2},     {u"AlbumIssue"_s, 2},    {u"AlbumIssueLabel"_s, 1}, {u"Medium"_s, 1}};
        for (const char* t : tables)
            QCOMPARE(count(t) - before.value(QString::fromLatin1(t)), made.value(QString::fromLatin1(t)));

        // And taken away again: the medium, the edition, the album, then the page's rows and the performer.
        list->alMain->update();
        // The delete order runs from the medium to the edition and then to its master, the reverse
        // of how they were made.
        list->acMediumDelete->trigger();
        QVERIFY(list->taAlbum->locate(u"ID"_s, second));
        list->alMain->update();
        list->acAlbumDelete->trigger();
        QVERIFY(list->taAlbum->locate(u"ID"_s, first));
        list->alMain->update();
        list->acAlbumDelete->trigger();
        detail->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(detail));
        // The albums were deleted from the list window, so the page's albums are read again before
        // its own rows are removed.
        page->RefreshAlbums(-1);
        page->grGenre->setFocus();
        page->alMain->update();
        page->acStyleDelete->trigger();
        page->grLink->setFocus();
        page->alMain->update();
        // Two deletes are needed because the link and the web address are both rows of taLink.
        page->acLinkDelete->trigger();
        page->alMain->update();
        page->acLinkDelete->trigger();
        QCOMPARE(page->taLink->recordCount(), 0);
        list->activateWindow();
        // The list is read again at the performer so that acPerformerDelete applies to it, which
        // the next check confirms.
        list->RefreshPerformer(performer);
        list->alMain->update();
        QVERIFY(list->acPerformerDelete->isEnabled());
        list->acPerformerDelete->trigger();
        // Every table must be back at its starting count.
        for (const char* t : tables)
            QCOMPARE(count(t), before.value(QString::fromLatin1(t)));
        // Both windows are reached through instance() and are deleted here, so no window is left
        // open after the walk.
        delete detail;
        delete list;
    }
};

VINTORA_SHELL_TEST_MAIN(TestEditWalk)
#include "test_editwalk.moc"
