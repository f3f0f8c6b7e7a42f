// The performer list as a collector uses it: what can be deleted and where the cursor goes
// after, find-as-you-type from the keyboard, the album filter across performers, the media of
// an album, refreshes, and the button that follows the focus.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tdetailfr.h"
#include "browse/windows/tperformerlistfm.h"
#include "platform/db/dberror.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/shellfixture.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

using namespace vintora;
using browse::TPerformerListFM;

namespace {

// The list's order: Aardvark 6, Beta 7, Cobalt 8, May 5, Mercury 2, Queen 1, Queen + 3, Various 4.
struct ListFixture : test::ShellFixture {
    TPerformerListFM* w = nullptr;
    ListFixture()
    {
        test::fillBrowseCatalogue(c());
        c().execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (6, 'Aardvark'), (7, 'Beta'), (8, 'Cobalt')"));
        browse::registerBrowseWindows();
        browse::ShowPerformerList();
        w = TPerformerListFM::instance();
    }
    ~ListFixture()
    {
        delete browse::TDetailFM::instance();
        delete w;
    }
    int performer() const { return w->taPerformer->integer(QStringLiteral("ID")); }
    int album() const { return w->taAlbum->integer(QStringLiteral("ID")); }
    void go(int id) { QVERIFY(w->taPerformer->locate(QStringLiteral("ID"), id)); }
    void update() { w->alMain->update(); }
};

} // namespace

class TestPerformerList : public QObject {
    Q_OBJECT
private slots:
    void opensOnTheFirstPerformer()
    {
        ListFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        QCOMPARE(f.w->taPerformer->recordCount(), 8);
        QCOMPARE(f.performer(), 6);
        QVERIFY(f.w->taLink->isActive());
        QVERIFY(f.w->taAlbum->isActive());
        f.go(1);
        QCOMPARE(f.w->taAlbum->recordCount(), 5);
        QCOMPARE(f.album(), 10);
        QCOMPARE(f.w->taMedium->recordCount(), 1); // the album's CD
        QCOMPARE(f.w->taLink->recordCount(), 2);
        QCOMPARE(f.w->windowTitle(), QStringLiteral("Исполнитель"));
    }

    // Deleting a performer: allowed when the filtered album grid is empty; the cursor then goes
    // one row back (staying on the first row when the first is deleted), and the server refuses
    // a performer that still has albums.
    void deletePerformer()
    {
        ListFixture f;
        f.update();
        QVERIFY(f.w->acPerformerDelete->isEnabled());
        f.w->acPerformerDelete->trigger(); // Aardvark, the first row
        QCOMPARE(f.performer(), 7);
        QCOMPARE(f.w->taPerformer->recNo(), 1);
        f.go(8);
        f.w->acPerformerDelete->trigger(); // Cobalt: back to Beta
        QCOMPARE(f.performer(), 7);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Performer WHERE ID IN (6, 8)")).toInt(), 0);

        f.go(1);
        f.update();
        QVERIFY(!f.w->acPerformerDelete->isEnabled()); // Queen has albums
        // Studio albums only: Various has none, so the delete is offered, and the server refuses it.
        f.w->setFilter(1);
        f.go(4);
        f.update();
        QCOMPARE(f.w->taAlbum->recordCount(), 0);
        QVERIFY(f.w->acPerformerDelete->isEnabled());
        QVERIFY_THROWS_EXCEPTION(db::DbError, f.w->DeletePerformer()); // the action's own handler
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Performer WHERE ID = 4")).toInt(), 1);
        QCOMPARE(f.w->taPerformer->recordCount(), 6);
    }

    // The filter stays in force when the performer changes, and the button shows it.
    void filterAcrossPerformers()
    {
        ListFixture f;
        auto* live = f.w->findChild<QAbstractButton*>(QStringLiteral("btAF4Live"));
        QVERIFY(live);
        f.go(1);
        live->click();
        QCOMPARE(f.w->filterValue(), 8);
        QCOMPARE(f.w->taAlbum->recordCount(), 2);
        f.go(2);
        QCOMPARE(f.w->taAlbum->recordCount(), 0);
        f.go(1);
        QCOMPARE(f.w->taAlbum->recordCount(), 2);
        QVERIFY(live->isChecked());
        f.w->findChild<QAbstractButton*>(QStringLiteral("btAF1All"))->click();
        QCOMPARE(f.w->taAlbum->recordCount(), 5);
    }

    // Two letters typed in the grid: the first replaces the find box's text and takes the
    // focus there, the second extends it; the grid follows each; case counts.
    void typingFindsBySurname()
    {
        ListFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        f.w->edFind->setText(QStringLiteral("old"));
        f.w->activateWindow();
        f.w->grPerformer->setFocus();
        QTest::keyClick(f.w->grPerformer, 'M', Qt::ShiftModifier);
        QCOMPARE(f.w->edFind->text(), QStringLiteral("M"));
        QCOMPARE(QApplication::focusWidget(), f.w->edFind);
        QCOMPARE(f.performer(), 5); // May
        QTest::keyClick(QApplication::focusWidget(), 'e');
        QCOMPARE(f.w->edFind->text(), QStringLiteral("Me"));
        QCOMPARE(f.performer(), 2); // Mercury
        QCOMPARE(f.w->grPerformer->currentIndex().row(), f.w->taPerformer->currentRow());
        // Nothing begins so: the cursor stays.
        QTest::keyClick(QApplication::focusWidget(), 'x');
        QCOMPARE(f.performer(), 2);
        // Case as typed.
        f.w->edFind->setText(QStringLiteral("queen"));
        QCOMPARE(f.performer(), 2);
        f.w->edFind->setText(QStringLiteral("  Queen "));
        QCOMPARE(f.performer(), 1);
        // From the box, Down moves the list on and Enter opens the performer's detail.
        QTest::keyClick(f.w->edFind, Qt::Key_Down);
        QCOMPARE(f.performer(), 3);
        QCOMPARE(f.w->edFind->text(), QStringLiteral("  Queen "));
        QTest::keyClick(f.w->edFind, Qt::Key_Return);
        QVERIFY(browse::TDetailFM::instance());
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 1); // the name variant's main entry
    }

    // Enter on a row does what a double-click does: the performer's detail (its main entry for
    // a name variant), the album's detail; on a link, the linked performer.
    void enterOpensTheDetail()
    {
        ListFixture f;
        f.go(3); // Queen +, a name variant of Queen
        f.w->grPerformer->setFocus();
        QTest::keyClick(f.w->grPerformer, Qt::Key_Return);
        auto* detail = browse::TDetailFM::instance();
        QVERIFY(detail);
        QCOMPARE(detail->currentFrame()->Kind, QStringLiteral("P"));
        QCOMPARE(detail->currentFrame()->ObjectID, 1);
        f.go(1);
        f.w->taAlbum->locate(QStringLiteral("ID"), 11);
        QTest::keyClick(f.w->grAlbum, Qt::Key_Enter);
        QCOMPARE(detail->currentFrame()->Kind, QStringLiteral("A"));
        QCOMPARE(detail->currentFrame()->ObjectID, 11);
        f.w->taLink->locate(QStringLiteral("Link"), 2);
        QTest::keyClick(f.w->grLink, Qt::Key_Return);
        QCOMPARE(f.performer(), 2);
    }

    // An album with media cannot be deleted; an MP3 folder is deleted from its own table; a
    // refresh after the current album went elsewhere puts the cursor on the first album.
    void albumsAndMedia()
    {
        ListFixture f;
        f.go(1);
        f.update();
        QCOMPARE(f.album(), 10);
        QVERIFY(!f.w->acAlbumDelete->isEnabled());
        f.w->taAlbum->locate(QStringLiteral("ID"), 11);
        QCOMPARE(f.w->taMedium->recordCount(), 2);
        QVERIFY(f.w->taMedium->locate(QStringLiteral("Kind"), QStringLiteral("MP")));
        f.update();
        QVERIFY(f.w->acMediumDelete->isEnabled());
        f.w->acMediumDelete->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM MediumMpegDir")).toInt(), 0);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Medium WHERE Album = 11")).toInt(), 1);
        QCOMPARE(f.w->taMedium->recordCount(), 1);

        f.w->taAlbum->locate(QStringLiteral("ID"), 13);
        f.update();
        QVERIFY(f.w->acAlbumDelete->isEnabled()); // no media
        f.c().execute(QStringLiteral("DELETE FROM Album WHERE ID = 13"));
        f.w->acRefresh->trigger();
        QCOMPARE(f.performer(), 1);
        QCOMPARE(f.w->taAlbum->recNo(), 1);

        // A copy of the album is a new edition in the list.
        f.w->acAlbumCopy->trigger();
        QCOMPARE(f.w->taAlbum->recordCount(), 5);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Album WHERE EditMaster = 10")).toInt(), 1);
    }

    // "Дополнение" follows the focus: the performer grid's, the album grid's, none elsewhere.
    void addButtonFollowsFocus()
    {
        ListFixture f;
        QVERIFY(QTest::qWaitForWindowExposed(f.w));
        f.w->activateWindow();
        f.w->grAlbum->setFocus();
        QCOMPARE(f.w->imAdd->defaultAction(), f.w->acAlbumAdd);
        QVERIFY(f.w->imAddHolder->isVisible());
        f.w->grPerformer->setFocus();
        QCOMPARE(f.w->imAdd->defaultAction(), f.w->acPerformerAdd);
        f.w->grLink->setFocus();
        QVERIFY(!f.w->imAddHolder->isVisible());
        // Commands whose frames come later are there and disabled.
        f.update();
        for (QAction* a : {f.w->acAlbumPlay})
            QVERIFY2(!a->isEnabled(), qPrintable(a->objectName()));
    }

    // "Переход в список" of the details: the list moves to the performer and the album.
    void showListAt()
    {
        ListFixture f;
        browse::ShowPerformerListAt(1, 11);
        QCOMPARE(f.performer(), 1);
        QCOMPARE(f.album(), 11);
        browse::ShowPerformerListAt(2, -1);
        QCOMPARE(f.performer(), 2);
    }
};

VINTORA_SHELL_TEST_MAIN(TestPerformerList)
#include "test_performerlist.moc"
