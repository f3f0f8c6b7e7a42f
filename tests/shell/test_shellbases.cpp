// Start-up dispatch, the base window (menu copy, last window, screen rules) and the overlay and
// edit frames.
#include "shellfixture.h"

#include "platform/db/dbhelpers.h"
#include "platform/os/settings.h"
#include "platform/ui/layoutstore.h"
#include "shell/bases/tbaseeditfr.h"
#include "shell/bases/tbaserootfm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/dictionaries/tsubstitutelistfm.h"

#include <QLayout>
#include <QMenu>
#include <QPushButton>
#include <QToolBar>

using namespace vintora;
using namespace vintora::shell;
using namespace Qt::StringLiterals;

namespace {
// A root window with nothing added; the test reads its layout back under the section Plain, as
// TGridsFM's under Grids.
class TPlainFM : public TBASERootFM {
    Q_OBJECT
public:
    using TBASERootFM::TBASERootFM;
};

class TGridsFM : public TBASERootFM {
    Q_OBJECT
public:
    using TBASERootFM::TBASERootFM;

protected:
    // Adds a Grid entry to what the window saves, so the test can see a subclass's own values
    // stored next to Width.
    void saveLayout(QVariantMap& v) const override { v.insert(QStringLiteral("Grid"), QStringLiteral("widths")); }
};

// A concrete edit frame with nothing added, so TBASEEditFR's own behaviour can be tested.
class TTestEditFR : public TBASEEditFR {
public:
    using TBASEEditFR::TBASEEditFR;
};

// Searches the menu and its sub-menus depth first for the entry whose sourceAction property points
// at source, returning null when none does.
QAction* findCopy(QMenu* menu, QAction* source)
{
    for (QAction* a : menu->actions()) {
        if (a->menu()) {
            if (QAction* f = findCopy(a->menu(), source))
                return f;
        } else if (a->property("sourceAction").value<QObject*>() == source) {
            return a;
        }
    }
    return nullptr;
}
} // namespace

class TestShellBases : public QObject {
    Q_OBJECT
private slots:
    // Rows give the arguments, whether a catalogue is connected, and the openers expected to run
    // in order: "/PLAY" puts the play list before the normal start, prefixes and case do not
    // matter, a --db value is never read as a word, and "-important" does not count as "imp".
    void dispatch_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("connected");
        QTest::addColumn<QStringList>("opened");
        // What a plain start records: the detail history restore, then the performer list, then
        // the play list.
        const QStringList start{QStringLiteral("detail"), QStringLiteral("acPerformer"), QStringLiteral("acPlayList")};
        const QString db = QStringLiteral("--db");
        QTest::newRow("plain") << QStringList{} << true << start;
        QTest::newRow("imp only, even closed") << QStringList{QStringLiteral("-imp")} << false << QStringList{QStringLiteral("acImportFileTag")};
        QTest::newRow("bare imp") << QStringList{QStringLiteral("imp")} << true << QStringList{QStringLiteral("acImportFileTag")};
        QTest::newRow("play first") << QStringList{QStringLiteral("/PLAY")} << true << (QStringList{QStringLiteral("acPlayList")} + start);
        QTest::newRow("exp check task") << QStringList{QStringLiteral("exp"), QStringLiteral("--check"), QStringLiteral("-Task")} << true
                                        << (QStringList{QStringLiteral("acExport"), QStringLiteral("acCheckData"), QStringLiteral("acTask")} + start);
        QTest::newRow("catalogue named imports") << QStringList{db, QStringLiteral("sqlite:///music/imports.db")} << true << start;
        QTest::newRow("catalogue named play, joined") << QStringList{QStringLiteral("--db=sqlite:///play/task.db")} << true << start;
        QTest::newRow("catalogue then a word") << QStringList{db, QStringLiteral("sqlite:///x.db"), QStringLiteral("imp")} << true
                                               << QStringList{QStringLiteral("acImportFileTag")};
        QTest::newRow("word inside another word") << QStringList{QStringLiteral("-important")} << true << start;
        QTest::newRow("closed ends quietly") << QStringList{QStringLiteral("play")} << false << QStringList{};
    }
    void dispatch()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, connected);
        QFETCH(QStringList, opened);
        test::ShellFixture f;
        QStringList log;
        // Each opener is replaced with a recorder, so dispatch opens no real window and the call
        // order can be compared.
        for (const char* n : {"acImportFileTag", "acPlayList", "acExport", "acCheckData", "acTask", "acPerformer"}) {
            const QString name = QString::fromLatin1(n);
            f.actions->setOpener(name, [&log, name] { log << name; });
        }
        f.actions->setRestoreDetailBackList([&log] { log << QStringLiteral("detail"); });
        // The counter is read first so only requests made by this dispatch are counted.
        const int before = TVintoraApplication::terminateRequests();
        f.actions->DispatchCommandLine(arguments, connected);
        QCOMPARE(log, opened);
        const bool imp = opened == QStringList{QStringLiteral("acImportFileTag")};
        // Exactly one termination is expected when no catalogue is connected and the command is
        // not import alone: "play" while closed gives 1, "-imp" while closed gives 0.
        QCOMPARE(TVintoraApplication::terminateRequests() - before, !connected && !imp ? 1 : 0);
    }

    void layoutsKeptWhenTheProgramEnds()
    {
        test::ShellFixture f;
        // The sections are removed first so the values read back come only from this case.
        for (const char* section : {"Grids", "Plain", "BASERoot"})
            os::programSettings()->remove(QString::fromLatin1(section));
        auto* grids = new TGridsFM;
        grids->resize(640, 480);
        grids->show();
        auto* plain = new TPlainFM;
        plain->show();
        plain->resize(500, 300);
        // "Выход" closes the windows rather than leaving them behind.
        TVintoraApplication::terminate();
        QVERIFY(!grids->isVisible() && !plain->isVisible());
        // Runs the deletions queued while closing the windows, before the stored layouts are read.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QVariantMap stored = ui::LayoutStore::read(QStringLiteral("Grids"));
        QCOMPARE(stored.value(QStringLiteral("Width")).toInt(), 640);
        QCOMPARE(stored.value(QStringLiteral("Grid")).toString(), QStringLiteral("widths"));
        QCOMPARE(ui::LayoutStore::read(QStringLiteral("Plain")).value(QStringLiteral("Width")).toInt(), 500);
        // A window deleted without closing keeps its own section too.
        auto* deleted = new TPlainFM;
        deleted->show();
        deleted->resize(420, 200);
        // Deleted while still open, without a close, yet the layout read back below is 420 wide.
        delete deleted;
        QCOMPARE(ui::LayoutStore::read(QStringLiteral("Plain")).value(QStringLiteral("Width")).toInt(), 420);
        // Nothing is written under the base class's section; each window keeps to its own.
        QVERIFY(!os::programSettings()->contains(QStringLiteral("BASERoot")));
    }

    // acImportSingly stays disabled until an opener for the import window is set, and is enabled
    // right after.
    void importSinglyWaitsForTheImportWindow()
    {
        test::ShellFixture f;
        QAction* singly = f.actions->action(QStringLiteral("acImportSingly"));
        QVERIFY(!singly->isEnabled());
        QVERIFY(!f.actions->action(QStringLiteral("acImportFileTag"))->isEnabled());
        f.actions->setOpener(QStringLiteral("acImportFileTag"), [] {});
        QVERIFY(singly->isEnabled());
    }

    // A plain start opens the performer list and then the play list; without a restore of the
    // detail history, "Детальное описание" stays disabled.
    void startOpensThePerformerList()
    {
        test::ShellFixture f;
        QStringList opened;
        f.actions->setOpener(QStringLiteral("acPerformer"), [&opened] { opened << QStringLiteral("performer"); });
        f.actions->setOpener(QStringLiteral("acPlayList"), [&opened] { opened << QStringLiteral("play"); });
        f.actions->setOpener(QStringLiteral("acSubstitute"), [&opened] { opened << QStringLiteral("substitute"); });
        f.actions->DispatchCommandLine({}, true);
        QCOMPARE(opened, (QStringList{QStringLiteral("performer"), QStringLiteral("play")}));
        QVERIFY(!f.actions->action(QStringLiteral("acDetail"))->isEnabled());
    }

    // DisableOwnCommand disables only this window's menu copy of its own command; the central
    // action stays enabled, the copy stays disabled when the central action changes, and other
    // copies still run their central command.
    void menuCopyDisablesOwnEntryOnly()
    {
        test::ShellFixture f;
        f.actions->setOpener(QStringLiteral("acSubstitute"), [] {});
        f.actions->setOpener(QStringLiteral("acGenre"), [] {});
        TPlainFM w;
        QAction* own = f.actions->action(QStringLiteral("acSubstitute"));
        QAction* other = f.actions->action(QStringLiteral("acGenre"));
        w.DisableOwnCommand(own);
        // Copies are found through their sourceAction property, which links each back to the
        // central action.
        QAction* ownCopy = findCopy(w.rootMenu, own);
        QAction* otherCopy = findCopy(w.rootMenu, other);
        QVERIFY(ownCopy && otherCopy);
        QVERIFY(!ownCopy->isEnabled());
        QVERIFY(otherCopy->isEnabled());
        QVERIFY(own->isEnabled()); // other windows keep the command
        // The copy stays disabled when the central action changes.
        own->setText(QStringLiteral("x"));
        QVERIFY(!ownCopy->isEnabled());
        // The other entry runs the central command.
        int runs = 0;
        f.actions->setOpener(QStringLiteral("acGenre"), [&runs] { ++runs; });
        otherCopy->trigger();
        QCOMPARE(runs, 1);
        // The sub-menus of the catalogue are copied in their order.
        QStringList titles;
        // Only entries holding a sub-menu are collected, in the menu's order.
        for (QAction* a : w.rootMenu->actions())
            if (a->menu())
                titles << a->text();
        QCOMPARE(titles, (QStringList{QStringLiteral("Отчёты"), QStringLiteral("Справочники"), QStringLiteral("Обслуживание")}));
    }

    // Closing a window while another exists, even a hidden one, requests no termination; closing
    // the last requests it once, and after deferred deletions no window remains.
    void lastWindowEndsProgram()
    {
        test::ShellFixture f;
        auto* a = new TPlainFM;
        auto* b = new TPlainFM;
        b->hide(); // hidden windows count as well
        a->show();
        const int before = TVintoraApplication::terminateRequests();
        QVERIFY(a->close());
        QCOMPARE(TVintoraApplication::terminateRequests(), before);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        b->show();
        QVERIFY(b->close());
        QCOMPARE(TVintoraApplication::terminateRequests(), before + 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(TBASERootFM::windows().isEmpty());
    }

    void keepOnScreen_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<bool>("normal");
        QTest::addColumn<QRect>("want");
        // On a 1024x768 screen up to 10 px may hang off the left; otherwise a normal window is
        // moved 10 px in (900+300 passes 1024, so x becomes 10), a window too wide gets 1024-20 =
        // 1004, and a non-normal one is left as it is.
        QTest::newRow("left -11") << QRect(-11, 100, 300, 200) << true << QRect(10, 100, 300, 200);
        QTest::newRow("left -10 stays") << QRect(-10, 100, 300, 200) << true << QRect(-10, 100, 300, 200);
        QTest::newRow("right beyond") << QRect(900, 100, 300, 200) << true << QRect(10, 100, 300, 200);
        QTest::newRow("too wide") << QRect(100, 100, 1200, 200) << true << QRect(10, 100, 1004, 200);
        QTest::newRow("maximised not resized") << QRect(0, 0, 1200, 900) << false << QRect(0, 0, 1200, 900);
    }
    void keepOnScreen()
    {
        QFETCH(QRect, frame);
        QFETCH(bool, normal);
        QFETCH(QRect, want);
        QCOMPARE(TBASERootFM::keepOnScreen(frame, QSize(1024, 768), normal), want);
    }

    // A window whose stored place lies partly off the screen opens wholly on it.
    void storedPlaceOffTheScreen()
    {
        test::ShellFixture f;
        TPlainFM w;
        // The primary screen's area without task bars and docks, which the window must fit inside.
        const QRect free = QGuiApplication::primaryScreen()->availableGeometry();
        // The stored place starts 100 px from the right and 50 from the bottom at 500x300, so most
        // of it lies off the screen.
        QVariantMap place{{u"Left"_s, free.right() - 100}, {u"Top"_s, free.bottom() - 50}, {u"Width"_s, 500}, {u"Height"_s, 300}};
        ui::LayoutStore::write(w.layoutSection(), place);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // The failure message prints where the window ended up.
        QTRY_VERIFY2(free.contains(w.frameGeometry()), qPrintable(u"%1,%2 %3x%4"_s.arg(w.x()).arg(w.y()).arg(w.width()).arg(w.height())));

        // Without a stored place it is centred, not left to a placement that may cut it.
        class TOtherFM : public TBASERootFM {
        public:
            using TBASERootFM::TBASERootFM;
        } fresh;
        fresh.setObjectName(u"FreshFM"_s);
        fresh.resize(400, 300);
        fresh.show();
        QVERIFY(QTest::qWaitForWindowExposed(&fresh));
        // The centre may differ from the free area's centre by at most 4 px summed over both axes,
        // leaving room for rounding.
        QVERIFY((fresh.geometry().center() - free.center()).manhattanLength() <= 4);
    }

    // An open frame keeps to its anchors as the window is resized; one anchored to the top
    // starts below the window's tool bar.
    void overlayFrameKeepsItsAnchors()
    {
        test::ShellFixture f;
        TPlainFM w;
        w.resize(600, 400);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        // A frame with no anchors set keeps to the bottom right, as the checks below show.
        TBASERootFR corner(&w);
        corner.resize(200, 100);
        corner.OpenFrame();
        TBASERootFR top(&w);
        top.setAnchors(Qt::TopEdge | Qt::LeftEdge);
        top.resize(150, 80);
        top.OpenFrame();
        QVERIFY(top.y() > w.tbMain->geometry().bottom());
        for (const QSize size : {QSize(760, 520), QSize(640, 430)}) {
            w.resize(size);
            QTRY_COMPARE(w.size(), size);
            // right() is x + width - 1, so a 5 px inset gives width - 5 - 1; at 760 wide that is
            // 754.
            QCOMPARE(corner.geometry().right(), w.width() - 5 - 1);
            QCOMPARE(corner.geometry().bottom(), w.height() - 5 - 1);
            QVERIFY(top.y() > w.tbMain->geometry().bottom());
            QCOMPARE(top.x(), 5);
        }
        // The window cannot shrink past what the frame needs.
        w.resize(100, 100);
        // The frame plus 5 px on each side sets a minimum: a 200x100 frame needs at least 210x110.
        QVERIFY(w.width() >= corner.width() + 10 && w.height() >= corner.height() + 10);
        QVERIFY(w.rect().contains(corner.geometry()));
    }

    // An open frame disables the base panel, the tool bar and what they hold; Cancel re-enables
    // them and calls the close callback once.
    void overlayFrameLocksAndRestores()
    {
        test::ShellFixture f;
        TPlainFM w;
        w.resize(600, 400);
        auto* button = new QPushButton(QStringLiteral("x"), w.pnBase);
        w.pnBase->layout()->addWidget(button);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        int closed = 0;
        TBASERootFR frame(&w, [&closed] { ++closed; });
        frame.resize(200, 100);
        frame.OpenFrame();
        QVERIFY(frame.isVisible());
        QVERIFY(!w.pnBase->isEnabled());
        QVERIFY(!w.tbMain->isEnabled());
        // isEnabledTo looks only at the button and its parents below w, so the check holds whether
        // the button itself or only pnBase was disabled.
        QVERIFY(!button->isEnabled() || !button->isEnabledTo(&w));
        // Anchored to the bottom right, 5 pixels in.
        QCOMPARE(frame.geometry().right(), w.width() - 5 - 1);
        QCOMPARE(frame.geometry().bottom(), w.height() - 5 - 1);
        QTest::mouseClick(frame.btCancel, Qt::LeftButton);
        QVERIFY(!frame.isVisible());
        QVERIFY(w.pnBase->isEnabled());
        QVERIFY(w.tbMain->isEnabled());
        QCOMPARE(closed, 1);
    }

    // The first frame shows the field default "*" and stores "*kind1"; the second shows the value
    // last saved instead of the default, and clearing New stores a null rather than an empty
    // string.
    void editFrameInsertsWithDefaultsAndNulls()
    {
        test::ShellFixture f;
        TPlainFM w;
        w.resize(600, 400);
        QVariant saved;
        // ID -1 is expected to find no row, so the frame opens on an appended row, that is for
        // inserting.
        auto open = [&](TTestEditFR& frame) {
            frame.taData->setSql(QStringLiteral("select * from Substitute where ID = :ID"));
            frame.taData->setFieldDefault(QStringLiteral("New"), QStringLiteral("*"));
            frame.taData->setParam(QStringLiteral("ID"), QVariant());
            db::openWithParams(*frame.taData, {-1});
            if (frame.taData->isEmpty())
                frame.taData->append();
            frame.OpenFrame();
        };
        {
            // The callback receives the id of the saved row, which the query below uses.
            TTestEditFR frame(&w, [&saved](const QVariant& id) { saved = id; });
            auto* edNew = new TcoDBEdit(&frame);
            edNew->bind(frame.dsData, QStringLiteral("New"));
            open(frame);
            QVERIFY(frame.btSave->isEnabled());
            QCOMPARE(edNew->text(), QStringLiteral("*")); // nothing remembered yet
            frame.taData->setValue(QStringLiteral("Old"), QStringLiteral("alpha"));
            // Typing adds to the default already in the box, hence "*kind1".
            QTest::keyClicks(edNew, QStringLiteral("kind1"));
            frame.save();
            QVERIFY(!frame.isVisible());
            QVERIFY(saved.toInt() > 0);
            QCOMPARE(f.c().scalar(QStringLiteral("SELECT New FROM Substitute WHERE ID = :ID"), {{QStringLiteral("ID"), saved}}).toString(),
                     QStringLiteral("*kind1"));
        }
        {
            TTestEditFR frame(&w, [&saved](const QVariant& id) { saved = id; });
            auto* edNew = new TcoDBEdit(&frame);
            edNew->bind(frame.dsData, QStringLiteral("New"));
            open(frame);
            QCOMPARE(edNew->text(), QStringLiteral("*kind1")); // remembered from the last save
            frame.taData->setValue(QStringLiteral("Old"), QStringLiteral("beta"));
            // Both the box and the field are emptied, so an empty string reaches the save, which
            // is expected to store NULL.
            edNew->clear();
            frame.taData->setValue(QStringLiteral("New"), QStringLiteral(""));
            frame.save();
            const QVariant stored = f.c().scalar(QStringLiteral("SELECT New FROM Substitute WHERE ID = :ID"), {{QStringLiteral("ID"), saved}});
            QVERIFY(stored.isNull());
        }
    }

    // btSave follows the dataset state: disabled after opening, enabled during an edit, disabled
    // again after cancel.
    void saveEnabledOnlyWhileEditing()
    {
        test::ShellFixture f;
        TPlainFM w;
        // The frame opens this row by ID 1, the id the case expects it to get.
        f.c().execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES ('a', 'b')"));
        TTestEditFR frame(&w);
        frame.taData->setSql(QStringLiteral("select * from Substitute where ID = :ID"));
        frame.taData->setParam(QStringLiteral("ID"), QVariant());
        db::openWithParams(*frame.taData, {1});
        QVERIFY(!frame.btSave->isEnabled());
        frame.taData->edit();
        QVERIFY(frame.btSave->isEnabled());
        frame.taData->cancel();
        QVERIFY(!frame.btSave->isEnabled());
    }
};

VINTORA_SHELL_TEST_MAIN(TestShellBases)
#include "test_shellbases.moc"
