// The detail window as a collector follows links: the back list (40 at most, its order going
// back, positions kept), the performer and album frames' positions, "*", the copied title, the
// commands' enabling, and the history kept between runs.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/talbumdetailfr.h"
#include "browse/windows/talbumeditfr.h"
#include "browse/windows/talbumroleeditfr.h"
#include "browse/windows/talbumurltablefr.h"
#include "browse/windows/talbumtopsf.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tinterneteditfr.h"
#include "browse/windows/tperformerdetailfr.h"
#include "browse/windows/tperformerfindfr.h"
#include "platform/db/dataset.h"
#include "platform/os/settings.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodbimage.h"
#include "shell/controls/tcodbmemo.h"
#include "shell/controls/tcoedit.h"
#include "shell/fields/tbasedbeditbuttonsf.h"
#include "shell/shellfixture.h"

#include <QBuffer>
#include <QClipboard>
#include <QFile>
#include <QTimer>
#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using browse::ShowDetail;
using browse::TDetailFM;

namespace {

struct DetailFixture : test::ShellFixture {
    DetailFixture()
    {
        test::fillBrowseCatalogue(c());
        browse::registerBrowseWindows();
        os::writeBinaryValue(QStringLiteral("DetailBackList"), {});
    }
    ~DetailFixture() { delete TDetailFM::instance(); }
    TDetailFM* w() const { return TDetailFM::instance(); }
    QString current() const
    {
        auto* f = w()->currentFrame();
        return f->Kind + QString::number(f->ObjectID);
    }
    QStringList back() const
    {
        QStringList keys;
        for (QAction* a : w()->pmBack->actions())
            keys << a->objectName();
        return keys;
    }
    // Shows an object in the window and makes the window the active one, as a click would.
    bool showActive(const QString& kind, int id)
    {
        ShowDetail(kind, id, QStringLiteral("*"), true);
        if (!QTest::qWaitForWindowExposed(w()))
            return false;
        w()->activateWindow();
        return QTest::qWaitForWindowActive(w());
    }
    // "Назад" as the tool bar's button does it.
    void goBack() { w()->currentFrame()->acBackList->trigger(); }
    browse::TPerformerDetailFR* performerFrame() const { return w()->frame<browse::TPerformerDetailFR>(u'P'); }
    browse::TAlbumDetailFR* albumFrame() const { return w()->frame<browse::TAlbumDetailFR>(u'A'); }
};

} // namespace

class TestDetailWindow : public QObject {
    Q_OBJECT
private slots:
    void showsPerformerAndAlbum()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        QCOMPARE(f.w()->windowTitle(), QStringLiteral("Queen"));
        auto* p = f.performerFrame();
        QCOMPARE(p->taAlbum->recordCount(), 5);
        QCOMPARE(p->taLink->recordCount(), 3); // two performers and a web address
        QCOMPARE(p->taGenre->recordCount(), 2);
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("*"), true);
        QCOMPARE(f.w()->windowTitle(), QStringLiteral("Queen • 1975 • A Night at the Opera"));
        QCOMPARE(f.albumFrame()->taTrack->recordCount(), 2);
        QCOMPARE(f.albumFrame()->taRole->recordCount(), 2);
        QVERIFY(!p->isVisible());
        // A kind without its frame yet (a genre) leaves the window as it is.
        ShowDetail(QStringLiteral("G"), 1, QStringLiteral("*"), true);
        QCOMPARE(f.current(), QStringLiteral("A10"));
        // An object gone since: an empty frame, no failure.
        ShowDetail(QStringLiteral("P"), 99, QStringLiteral("*"), true);
        QCOMPARE(p->taAlbum->isActive(), false);
        QCOMPARE(f.current(), QStringLiteral("P99"));
    }

    // After 42 objects the back list holds the 40 left most recently, the newest on top.
    void backListKeepsForty()
    {
        DetailFixture f;
        for (int i = 100; i < 142; ++i)
            f.c().execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (:ID, :N)"),
                          {{QStringLiteral("ID"), i}, {QStringLiteral("N"), QStringLiteral("P%1").arg(i)}});
        for (int i = 100; i < 142; ++i)
            ShowDetail(QStringLiteral("P"), i, QStringLiteral("*"), false);
        const QStringList keys = f.back();
        QCOMPARE(keys.size(), 40);
        QCOMPARE(keys.first(), QStringLiteral("P140"));
        QCOMPARE(keys.last(), QStringLiteral("P101"));
        QVERIFY(!keys.contains(QStringLiteral("P100")));
        QCOMPARE(f.current(), QStringLiteral("P141"));
        // The frame's "Назад" menu is the same list, named as the tool bar names its copies.
        QCOMPARE(f.w()->currentFrame()->backMenu->actions().first()->objectName(), QStringLiteral("TB2Item_P140"));
        QCOMPARE(f.w()->currentFrame()->backMenu->actions().first()->text(), QStringLiteral("P140"));
    }

    // Going back: the object left goes to the bottom, the one returned to after it, and the
    // next "Назад" goes to the entry then at the top. Alt+Left does the same.
    void goingBack()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("P"), 2, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("P"), 4, QStringLiteral("*"), true);
        QCOMPARE(f.back(), (QStringList{QStringLiteral("P2"), QStringLiteral("P1")}));
        f.goBack();
        QCOMPARE(f.current(), QStringLiteral("P2"));
        QCOMPARE(f.back(), (QStringList{QStringLiteral("P1"), QStringLiteral("P4"), QStringLiteral("P2")}));
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        f.w()->activateWindow();
        QTest::keyClick(f.w()->currentFrame(), Qt::Key_Left, Qt::AltModifier);
        QCOMPARE(f.current(), QStringLiteral("P1"));
        QCOMPARE(f.back(), (QStringList{QStringLiteral("P4"), QStringLiteral("P2"), QStringLiteral("P1")}));
    }

    // Returning to a performer puts its album cursor where it was; returning to an album puts
    // the track cursor back and the focus in the track grid.
    void returningRestoresPositions()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        auto* p = f.performerFrame();
        p->grAlbum->setCurrentIndex(p->grAlbum->model()->index(2, 1)); // as a click does
        QCOMPARE(p->taAlbum->integer(QStringLiteral("ID")), 11);
        QCOMPARE(p->Position, QStringLiteral("A11"));
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("P1"), true);
        auto* a = f.albumFrame();
        f.w()->activateWindow();
        a->grTrack->setFocus();
        a->grTrack->setCurrentIndex(a->grTrack->model()->index(1, 1));
        const int track = a->taTrack->integer(QStringLiteral("ID"));
        QCOMPARE(a->Position, QStringLiteral("T%1").arg(track));
        f.goBack(); // to Queen
        QCOMPARE(f.current(), QStringLiteral("P1"));
        QCOMPARE(p->taAlbum->integer(QStringLiteral("ID")), 11);
        a->grRole->setFocus(); // away, to see the focus come back
        f.goBack(); // to the album
        QCOMPARE(f.current(), QStringLiteral("A10"));
        QCOMPARE(a->taTrack->integer(QStringLiteral("ID")), track);
        QVERIFY(a->grTrack->hasFocus());
    }

    // An album opened with "P" + a performer focuses that performer's credit; a performer not
    // credited leaves the focus alone.
    void albumPositionByPerformer()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("P2"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        auto* a = f.albumFrame();
        QCOMPARE(a->taRole->integer(QStringLiteral("Performer")), 2);
        QVERIFY(a->grRole->hasFocus() || QApplication::focusWidget() == a->grRole);
        a->grTrack->setFocus();
        ShowDetail(QStringLiteral("A"), 14, QStringLiteral("P5"), true); // May is not credited on 14
        QVERIFY(QApplication::focusWidget() != a->grRole);
        // An issue key positions the issue grid.
        ShowDetail(QStringLiteral("A"), 11, QStringLiteral("A12"), true);
        QCOMPARE(a->taIssue->text(QStringLiteral("Key")), QStringLiteral("A12"));
    }

    // "*" only shows the window, and only when it holds an object.
    void showDetailStar()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("*"), 0, QStringLiteral("0"), true);
        QVERIFY(f.w());
        QVERIFY(!f.w()->isVisible());
        QVERIFY(!f.w()->currentFrame());
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), false);
        QVERIFY(!f.w()->isVisible());
        ShowDetail(QStringLiteral("*"), 0, QStringLiteral("0"), true);
        QVERIFY(f.w()->isVisible());
        QCOMPARE(f.current(), QStringLiteral("P1"));
        QVERIFY(f.back().isEmpty());
    }

    void copiedTitle_data()
    {
        QTest::addColumn<bool>("shift");
        QTest::addColumn<QString>("text");
        QTest::newRow("title") << false << QStringLiteral("Queen");
        QTest::newRow("with Shift: ID = title") << true << QStringLiteral("1 = Queen");
    }
    void copiedTitle()
    {
        QFETCH(bool, shift);
        QFETCH(QString, text);
        DetailFixture f;
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QCOMPARE(f.w()->currentFrame()->copyText(shift), text);
    }

    // The album's commands: "Копировать данные" only for an edition; "Основное" makes an issue
    // the main one; clearing the authors; deleting a credit; what waits for later frames.
    void albumCommands()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("A"), 11, QStringLiteral("*"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        auto* a = f.albumFrame();
        a->alMain->update();
        QVERIFY(!a->acAlbumCopyMaster->isEnabled());
        ShowDetail(QStringLiteral("A"), 12, QStringLiteral("*"), true);
        a->alMain->update();
        QVERIFY(a->acAlbumCopyMaster->isEnabled());
        a->acAlbumCopyMaster->trigger(); // fills what the edition lacks
        ShowDetail(QStringLiteral("A"), 11, QStringLiteral("*"), true);
        f.w()->activateWindow();
        a->grIssue->setFocus();
        QVERIFY(a->taIssue->locate(QStringLiteral("Key"), QStringLiteral("I20")));
        a->alMain->update();
        QVERIFY(a->acReleaseMain->isEnabled());
        a->acReleaseMain->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT Main FROM AlbumIssue WHERE ID = 20")).toInt(), 1);
        QCOMPARE(a->taIssue->text(QStringLiteral("Key")), QStringLiteral("I20")); // kept its row
        QVERIFY(a->taIssue->locate(QStringLiteral("Key"), QStringLiteral("A12")));
        a->alMain->update();
        QVERIFY(!a->acReleaseDelete->isEnabled()); // a related album is not deleted from here
        QVERIFY(!a->acReleaseMain->isEnabled());

        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("*"), true);
        f.c().execute(QStringLiteral("UPDATE Track SET Authors = 'x'"));
        a->acAlbumAuthors->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Track WHERE Album = 10 AND Authors IS NOT NULL")).toInt(), 0);
        a->grRole->setFocus();
        QVERIFY(a->taRole->locate(QStringLiteral("Performer"), 5)); // a track performer: no credit row
        a->alMain->update();
        QVERIFY(!a->acRoleDelete->isEnabled());
        QVERIFY(a->taRole->locate(QStringLiteral("Performer"), 2));
        a->alMain->update();
        QVERIFY(a->acRoleDelete->isEnabled());
        QVERIFY(a->acRoleDelete->isVisible());
        a->acRoleDelete->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM AlbumRole WHERE Album = 10")).toInt(), 0);
        for (QAction* x : {a->acTrackInsert, a->acReleaseInsert, a->acAlbumPlay})
            QVERIFY2(!x->isEnabled(), qPrintable(x->objectName()));
    }

    // A pasted credit line: the person and the role at the first role delimiter; a line without
    // one goes whole into the free text, the role left at its default.
    void creditText_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("person");
        QTest::addColumn<QString>("role");
        QTest::newRow("person - role") << u"brian may - Guitar, Vocals"_s << u"Brian May"_s << u"guitar, vocals"_s;
        QTest::newRow("no delimiter") << u"  Roger Taylor  "_s << u"Roger Taylor"_s << u"*"_s;
    }
    void creditText()
    {
        QFETCH(QString, line);
        QFETCH(QString, person);
        QFETCH(QString, role);
        DetailFixture f;
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("*"), true);
        auto* credit = browse::OpenCreditEdit(f.w(), line, 10, -1, {});
        QCOMPARE(credit->edPerson->text(), person);
        QCOMPARE(credit->taData->text(u"Role"_s), role);
        credit->taData->cancel();
    }

    // A credit added from the album's credit grid with the context button: new credits start
    // with role "*" and both flags; "Обменять" swaps free text and role; saved, the grid stands
    // on it and its role is a recent value.
    void albumCredits()
    {
        DetailFixture f;
        QVERIFY(f.showActive(QStringLiteral("A"), 10));
        auto* a = f.albumFrame();
        a->grRole->setFocus();
        QCoreApplication::processEvents();
        a->alMain->update();
        auto* insert = a->findChild<QToolButton*>(u"imInsert"_s);
        QCOMPARE(insert->defaultAction(), a->acRoleInsert);
        QTest::mouseClick(insert, Qt::LeftButton);
        auto* credit = f.w()->findChild<browse::TAlbumRoleEditFR*>();
        QVERIFY(credit && credit->isOpen());
        QCOMPARE(credit->taData->text(u"Role"_s), u"*"_s);
        QVERIFY(credit->taData->value(u"Play"_s).toBool());
        QVERIFY(credit->taData->value(u"Member"_s).toBool());
        QVERIFY(credit->edAlbum->text().contains(u"A Night at the Opera"_s));

        credit->edPerson->setText(u"Brian May"_s);
        credit->taData->setValue(u"Role"_s, u"GUITAR"_s);
        QTest::mouseClick(credit->btSwap, Qt::LeftButton);
        QCOMPARE(credit->edPerson->text(), u"Guitar"_s);
        QCOMPARE(credit->taData->text(u"Role"_s), u"brian may"_s);
        QTest::mouseClick(credit->btSwap, Qt::LeftButton);
        credit->taData->setValue(u"Role"_s, u"гитара"_s);
        credit->taData->setValue(u"Performer"_s, 5);
        credit->taData->setValue(u"Member"_s, false);
        QTest::mouseClick(credit->btSave, Qt::LeftButton);
        QVERIFY(!credit->isOpen());
        const int id = f.c().scalar(u"SELECT ID FROM AlbumRole WHERE Album = 10 AND Performer = 5"_s).toInt();
        QVERIFY(id > 0);
        QCOMPARE(a->taRole->integer(u"ID"_s), id);
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM MRUList WHERE Unit = 'RL' AND Name = 'гитара'"_s).toInt(), 1);

        // Changed from the grid: "Изменить" opens it with what was saved.
        a->grRole->setFocus();
        QCoreApplication::processEvents();
        a->alMain->update();
        auto* edit = a->findChild<QToolButton*>(u"imEdit"_s);
        QCOMPARE(edit->defaultAction(), a->acRoleEdit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QVERIFY(credit->isOpen());
        QCOMPARE(credit->taData->integer(u"Performer"_s), 5);
        QVERIFY(!credit->taData->value(u"Member"_s).toBool());
        QTest::mouseClick(credit->btCancel, Qt::LeftButton);
    }

    // "Internet-сылки" of an album: its addresses added, changed, opened and deleted from the
    // list's own buttons.
    void albumWebAddresses()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("*"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        auto* a = f.albumFrame();
        a->alMain->update();
        QVERIFY(a->acAlbumURL->isEnabled());
        a->doMenu->popup(QPoint(0, 0)); // as the "Выполнить" button's menu is opened
        a->acAlbumURL->trigger();
        a->doMenu->close();
        auto* list = f.w()->findChild<browse::TAlbumURLTableFR*>();
        QVERIFY(list && list->isOpen());
        QCOMPARE(list->taChoice->recordCount(), 0);
        list->alChoice->update();
        QVERIFY(!list->btEdit->isEnabled() && !list->btDelete->isEnabled());
        QVERIFY(!list->btChoice->isVisible());

        QApplication::clipboard()->setText(u"https://opera.example/review"_s);
        QTest::mouseClick(list->btAppend, Qt::LeftButton);
        auto* address = f.w()->findChild<browse::TInternetEditFR*>();
        QVERIFY(address && address->isOpen());
        address->save();
        QCOMPARE(list->taChoice->recordCount(), 1);
        QCOMPARE(list->taChoice->text(u"Name"_s), u"opera.example"_s);
        QCOMPARE(f.c().scalar(u"SELECT Kind || Object FROM Internet WHERE URL = 'https://opera.example/review'"_s).toString(), u"A10"_s);

        QStringList opened;
        list->openAddress = [&opened](const QString& url) { opened << url; };
        const QRect row = list->grChoice->visualRect(list->grChoice->model()->index(0, 1));
        QTest::mouseClick(list->grChoice->viewport(), Qt::LeftButton, {}, row.center());
        QTest::mouseDClick(list->grChoice->viewport(), Qt::LeftButton, {}, row.center());
        QCOMPARE(opened, QStringList{u"https://opera.example/review"_s});
        QVERIFY(list->isOpen()); // opening an address keeps the list

        list->alChoice->update();
        QTest::mouseClick(list->btDelete, Qt::LeftButton);
        QCOMPARE(list->taChoice->recordCount(), 0);
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM Internet WHERE Kind = 'A'"_s).toInt(), 0);
        list->alChoice->update();
        QVERIFY(!list->btEdit->isEnabled() && !list->btDelete->isEnabled());
        QTest::mouseClick(list->btCancel, Qt::LeftButton);
        QVERIFY(!list->isOpen());
        QVERIFY(a->isEnabled());
    }

    // The performer's commands: a genre made main, a link and a web address deleted, the album
    // filter with the hidden participations.
    void performerCommands()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("P"), 2, QStringLiteral("*"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        auto* p = f.performerFrame();
        QCOMPARE(p->taAlbum->recordCount(), 2);
        p->setFilter(14);
        QCOMPARE(p->taAlbum->recordCount(), 1);
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QCOMPARE(p->taAlbum->recordCount(), 5); // a new performer starts with every album
        f.w()->activateWindow();
        p->grGenre->setFocus();
        QVERIFY(p->taGenre->locate(QStringLiteral("GenreName"), QStringLiteral("Rock")));
        p->alMain->update();
        p->acStyleMain->trigger();
        QCOMPARE(p->taGenre->text(QStringLiteral("GenreName")), QStringLiteral("Rock"));
        QCOMPARE(p->taGenre->value(QStringLiteral("Main")).toBool(), true);
        p->grLink->setFocus();
        QVERIFY(p->taLink->locate(QStringLiteral("LastName"), QStringLiteral("site")));
        p->alMain->update();
        QVERIFY(p->acLinkDelete->isEnabled());
        p->acLinkDelete->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM Internet")).toInt(), 0);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM PerformerLink")).toInt(), 2);
        p->acPerformerQuery->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT PlayQuery FROM Performer WHERE ID = 1")).toInt(), 1);
        // "Выполнить" names its command (play, which waits for the play list) and its menu
        // stays open to the others.
        QCOMPARE(p->imDo->text(), QStringLiteral("Воспроизвести"));
        QVERIFY(p->imDo->isEnabled());
        QStringList menu;
        for (QAction* a : p->doMenu->actions())
            menu << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
        QCOMPARE(menu.join(u' '), QStringLiteral("acPerformerPlay acPerformerQuery - acDataToList - acPerformerTask - acPerformerPage - "
                                                 "acPerformerLJ - acPerformerZip - acDataSynonym"));
    }


    // The picture and note commands: a picture imported, saved, exported byte for byte and
    // cleared; its size in the hint; a selected word of the note upper-cased; an edit saved when
    // its object is left; the commands that need a quiet object wait while one is edited.
    void pictureAndNote()
    {
        DetailFixture f;
        QTemporaryDir dir;
        const QString in = dir.filePath(QStringLiteral("photo.jpg"));
        QImage picture(640, 480, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QVERIFY(picture.save(in, "JPEG"));
        QFile file(in);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();

        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        f.w()->activateWindow();
        auto* p = f.performerFrame();
        QString answer = in;
        p->askFile = [&answer](const QString&, const QString&, bool, const QString&) { return answer; };
        p->pictureNote.image->setFocus();
        p->alMain->update();
        QVERIFY(p->pictureNote.acPictureLoad->isVisible());
        QVERIFY(p->pictureNote.acPictureLoad->isEnabled());
        p->pictureNote.acPictureLoad->trigger();
        QVERIFY(p->taData->isEditing());
        QCOMPARE(p->pictureNote.image->toolTip(), QStringLiteral("480x640"));
        p->alMain->update();
        QVERIFY(p->acDataPost->isVisible());
        QVERIFY(!p->acDataRefresh->isVisible());
        QVERIFY(!p->acDataToList->isEnabled());
        p->acDataPost->trigger();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT Picture FROM Performer WHERE ID = 1")).toByteArray(), bytes);

        answer = dir.filePath(QStringLiteral("out"));
        p->alMain->update();
        p->pictureNote.acPictureExport->trigger();
        QFile out(answer + QStringLiteral(".jpg"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), bytes);

        p->pictureNote.acPictureClear->trigger();
        QVERIFY(p->taData->isNull(QStringLiteral("Picture")));
        p->acDataCancel->trigger();
        QVERIFY(!p->taData->isNull(QStringLiteral("Picture")));

        // A word of the note upper-cased, then the performer left: the note is kept.
        p->taData->edit();
        p->taData->setValue(QStringLiteral("Text"), QStringLiteral("группа из Лондона"));
        p->taData->post();
        QTextCursor cursor = p->pictureNote.note->textCursor();
        cursor.setPosition(9);
        cursor.setPosition(17, QTextCursor::KeepAnchor);
        p->pictureNote.note->setTextCursor(cursor);
        p->pictureNote.note->setFocus();
        // "Название" from the note's context menu.
        QStringList offered;
        QTimer::singleShot(0, [&offered] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QVERIFY(menu);
            for (QAction* a : menu->actions())
                offered << a->text();
            for (QAction* a : menu->actions())
                if (a->text() == u"Название"_s)
                    a->trigger();
            menu->close();
        });
        const QRect caret = p->pictureNote.note->cursorRect();
        QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, caret.center(), p->pictureNote.note->viewport()->mapToGlobal(caret.center()));
        QApplication::sendEvent(p->pictureNote.note->viewport(), &menuEvent);
        QVERIFY2(offered.contains(u"Кавычки"_s) && offered.contains(u"Название"_s), qPrintable(offered.join(u'|')));
        QCOMPARE(p->taData->text(QStringLiteral("Text")), QStringLiteral("группа из ЛОНДОНА"));
        ShowDetail(QStringLiteral("P"), 2, QStringLiteral("*"), true);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT Text FROM Performer WHERE ID = 1")).toString(), QStringLiteral("группа из ЛОНДОНА"));
    }

    // "Поиск" from the tool bar: Enter in the box, Down into the list then Enter, or a
    // double-click chooses, and the window then shows the chosen performer.
    void searchChooses_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Enter in the box") << u"box"_s;
        QTest::newRow("Down, Enter on the row") << u"down"_s;
        QTest::newRow("double-click") << u"double"_s;
    }
    void searchChooses()
    {
        QFETCH(QString, how);
        DetailFixture f;
        QVERIFY(f.showActive(QStringLiteral("P"), 1));
        auto* p = f.performerFrame();
        p->alMain->update();
        QTest::mouseClick(p->tbMain->widgetForAction(p->imFind), Qt::LeftButton);
        auto* find = f.w()->findChild<browse::TPerformerFindFR*>();
        QVERIFY(find && find->isVisible());
        QVERIFY(find->btAppend->isVisible());
        find->edFind->selectAll();
        QTest::keyClicks(find->edFind, u"may"_s);
        QCOMPARE(find->taChoice->recordCount(), 1);
        if (how == u"box") {
            QTest::keyClick(find->edFind, Qt::Key_Return);
        } else if (how == u"down") {
            QTest::keyClick(find->edFind, Qt::Key_Down);
            QVERIFY(find->grChoice->hasFocus());
            QTest::keyClick(find->grChoice, Qt::Key_Return);
        } else {
            const QRect row = find->grChoice->visualRect(find->grChoice->model()->index(0, 0));
            QTest::mouseClick(find->grChoice->viewport(), Qt::LeftButton, {}, row.center());
            QTest::mouseDClick(find->grChoice->viewport(), Qt::LeftButton, {}, row.center());
        }
        QTRY_COMPARE(f.current(), u"P5"_s);
        QVERIFY(!find->isVisible());
        QVERIFY(p->isEnabled());
    }

    // An album's title edited from its detail: the caption and the back list take the new one.
    void editedTitleIsShown()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        f.goBack();
        QCOMPARE(f.current(), u"A10"_s);
        auto* a = f.albumFrame();
        a->alMain->update();
        a->acDataObject->trigger();
        auto* edit = f.w()->findChild<browse::TAlbumEditFR*>();
        QVERIFY(edit && edit->isOpen());
        edit->taData->edit();
        edit->taData->setValue(u"Title"_s, u"A Day at the Races"_s);
        edit->save();
        QVERIFY2(f.w()->windowTitle().contains(u"A Day at the Races"_s), qPrintable(f.w()->windowTitle()));
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QStringList texts;
        for (QAction* item : f.w()->pmBack->actions())
            texts << item->text();
        QVERIFY2(texts.filter(u"A Day at the Races"_s).size() == 1 && texts.filter(u"Opera"_s).isEmpty(), qPrintable(texts.join(u'|')));
    }

    // The four context buttons hold the focused control's actions only, however often the focus
    // moves, and after going back to an album its issue grid's commands work at once.
    void contextButtonsFollowTheFocus()
    {
        DetailFixture f;
        QVERIFY(f.showActive(QStringLiteral("A"), 11));
        auto* a = f.albumFrame();
        auto* remove = a->findChild<QToolButton*>(u"imDelete"_s);
        QVERIFY(remove);
        for (int round = 0; round < 3; ++round) {
            for (QWidget* w : {static_cast<QWidget*>(a->grTrack), static_cast<QWidget*>(a->grIssue), static_cast<QWidget*>(a->grRole)}) {
                w->setFocus();
                QCoreApplication::processEvents();
            }
        }
        for (const char* name : {"imInsert", "imEdit", "imClipboard", "imDelete"}) {
            auto* b = a->findChild<QToolButton*>(QString::fromLatin1(name));
            QVERIFY2(b->actions().size() <= 1, name);
        }
        QVERIFY(a->taIssue->locate(u"KindKey"_s, u"I"_s));
        a->grIssue->setFocus();
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        f.goBack();
        QCOMPARE(f.current(), u"A11"_s);
        QTRY_VERIFY(a->grIssue->hasFocus());
        QVERIFY(a->taIssue->locate(u"ID"_s, 20));
        a->alMain->update();
        QCOMPARE(remove->defaultAction(), a->acReleaseDelete);
        QVERIFY(remove->isEnabled());
        QTest::mouseClick(remove, Qt::LeftButton);
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM AlbumIssue WHERE ID = 20"_s).toInt(), 0);
    }

    // Panes as the collector left them after a restart, none restored to nothing; the picture
    // band as high as the picture while the frame has room (more than half of it here).
    void layoutsSurviveARestart()
    {
        DetailFixture f;
        auto openShown = [&f](const QString& kind, int id) {
            ShowDetail(kind, id, QStringLiteral("*"), true);
            QVERIFY(QTest::qWaitForWindowExposed(f.w()));
            QTest::qWait(50);
        };
        auto allShown = [](QSplitter* s) {
            for (int size : s->sizes())
                if (size < 24)
                    return false;
            return true;
        };
        openShown(QStringLiteral("P"), 1);
        f.w()->resize(900, 800);
        QTest::qWait(50);
        f.performerFrame()->spMain->setSizes({200, 300, 170});
        const int bottom = f.performerFrame()->spMain->sizes().at(2);
        openShown(QStringLiteral("A"), 10);
        f.albumFrame()->spMain->setSizes({150, 350, 140});
        f.albumFrame()->spMiddle->setSizes({500, 250});
        const int role = f.albumFrame()->spMain->sizes().at(2);
        const int issue = f.albumFrame()->spMiddle->sizes().at(1);
        f.w()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.w());

        for (int run = 0; run < 2; ++run) {
            openShown(QStringLiteral("P"), 1);
            QTRY_VERIFY(allShown(f.performerFrame()->spMain));
            QCOMPARE(f.performerFrame()->spMain->sizes().at(2), bottom);
            openShown(QStringLiteral("A"), 10);
            QTRY_VERIFY(allShown(f.albumFrame()->spMain));
            QVERIFY(allShown(f.albumFrame()->spMiddle));
            QCOMPARE(f.albumFrame()->spMain->sizes().at(2), role);
            QCOMPARE(f.albumFrame()->spMiddle->sizes().at(1), issue);
            f.w()->close();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }

        // A layout left with a pane at nothing brings the pane back.
        openShown(QStringLiteral("P"), 1);
        f.performerFrame()->spMain->setSizes({0, 0, 600});
        f.w()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        openShown(QStringLiteral("P"), 1);
        QTRY_VERIFY(allShown(f.performerFrame()->spMain));

        // A 420-high picture: the band takes 420 of a frame that has the room, from the album pane.
        QImage picture(64, 420, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        QVERIFY(picture.save(&buffer, "JPEG"));
        db::DataSet* data = f.performerFrame()->taData;
        data->edit();
        data->setValue(QStringLiteral("Picture"), jpeg);
        data->post();
        f.w()->resize(900, 780);
        QTest::qWait(50);
        f.performerFrame()->spMain->setSizes({120, 520, 100});
        const int bottomNow = f.performerFrame()->spMain->sizes().at(2);
        ShowDetail(QStringLiteral("P"), 2, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        QTRY_COMPARE(f.performerFrame()->spMain->sizes().at(0), 420);
        QCOMPARE(f.performerFrame()->spMain->sizes().at(2), bottomNow);
        QVERIFY(allShown(f.performerFrame()->spMain));
    }

    // The album header of the issue frames: performer and album, each a link to its detail.
    void albumHeader()
    {
        DetailFixture f;
        browse::TAlbumTopSF top;
        top.ShowAlbumHeader(13);
        QCOMPARE(top.frPerformer->edField->text(), QStringLiteral("Queen +"));
        QCOMPARE(top.frAlbum->edField->text(), QStringLiteral("Bohemian Rhapsody (1975)"));
        top.frPerformer->btLabel->click();
        QCOMPARE(f.current(), QStringLiteral("P3"));
        QCOMPARE(f.performerFrame()->taAlbum->integer(QStringLiteral("ID")), 13);
        top.frAlbum->btLabel->click();
        QCOMPARE(f.current(), QStringLiteral("A13"));
    }

    // The history between runs: saved as the back list (top first) and the current key; loaded
    // in the same order, deleted objects skipped; nothing to load leaves the window closed and
    // "Детальное описание" disabled.
    void historyBetweenRuns()
    {
        DetailFixture f;
        ShowDetail(QStringLiteral("P"), 1, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("A"), 10, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("P"), 5, QStringLiteral("*"), true);
        ShowDetail(QStringLiteral("P"), 2, QStringLiteral("*"), true);
        QCOMPARE(f.back(), (QStringList{QStringLiteral("P5"), QStringLiteral("A10"), QStringLiteral("P1")}));
        f.w()->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!f.w());
        QCOMPARE(os::readBinaryValue(QStringLiteral("DetailBackList")), QByteArray("P5\r\nA10\r\nP1\r\nP2"));

        f.c().execute(QStringLiteral("DELETE FROM Track WHERE Album = 10"));
        f.c().execute(QStringLiteral("DELETE FROM Medium WHERE Album = 10"));
        f.c().execute(QStringLiteral("DELETE FROM AlbumRole WHERE Album = 10"));
        f.c().execute(QStringLiteral("DELETE FROM Album WHERE ID = 10"));
        browse::RestoreDetailBackList();
        QVERIFY(f.w());
        QVERIFY(f.w()->isVisible());
        QCOMPARE(f.current(), QStringLiteral("P2"));
        QCOMPARE(f.w()->windowTitle(), QStringLiteral("Freddie Mercury")); // loaded while hidden, named all the same
        QCOMPARE(f.back(), (QStringList{QStringLiteral("P5"), QStringLiteral("P1")}));
        QVERIFY(f.actions->action(QStringLiteral("acDetail"))->isEnabled());
        delete f.w();

        for (const QByteArray& value : {QByteArray(), QByteArray("A10\r\nX7\r\n")}) {
            os::writeBinaryValue(QStringLiteral("DetailBackList"), value);
            browse::RestoreDetailBackList();
            QVERIFY(!f.w() || !f.w()->currentFrame());
            QVERIFY(!f.actions->action(QStringLiteral("acDetail"))->isEnabled());
        }
    }
};

VINTORA_SHELL_TEST_MAIN(TestDetailWindow)
#include "test_detailwindow.moc"
