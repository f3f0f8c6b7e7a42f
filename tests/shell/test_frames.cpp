// The frames every window is assembled from: search, choice, query, table-edit, recent-values
// and client frames, and the single-field frames with operations of their own.
#include "shellfixture.h"

#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasechoicecombofr.h"
#include "shell/bases/tbasechoicedbgrideditfr.h"
#include "shell/bases/tbasemruchoicefr.h"
#include "shell/bases/tbasequeryfr.h"
#include "shell/bases/tbaserootclientfr.h"
#include "shell/bases/tbaserootfm.h"
#include "shell/bases/tbasetableeditfr.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcombobox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/tbasedbcomboboxsf.h"
#include "shell/fields/tbasedbeditmrusf.h"
#include "shell/fields/tbasedblookupcombosf.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QToolBar>

using namespace vintora;
using namespace vintora::shell;

namespace {
// A root window with nothing added, so each test has a bare owner, with its pnBase panel and
// tbMain tool bar, to put frames into.
class TPlainFM : public TBASERootFM {
public:
    using TBASERootFM::TBASERootFM;
};

// A search over the words of Substitute, as the find routines of the catalogue search names.
db::RowSet findWords(db::Connection& c, const db::RoutineArgs& args)
{
    db::RowSet r;
    r.columns = {QStringLiteral("ID"), QStringLiteral("Name")};
    QSqlQuery q =
        c.query(QStringLiteral("SELECT ID, Old FROM Substitute WHERE Old LIKE :t || '%' ORDER BY Old"),
                {{QStringLiteral("t"), args.text(QStringLiteral("@NM"))}});
    while (q.next())
        r.rows << QVariantList{q.value(0), q.value(1)};
    return r;
}

// A search frame whose lookups go through the routine that initTestCase registers, with the find
// box text passed as @NM.
class TWordFindFR : public TBASEChoiceDBGridEditFR {
public:
    TWordFindFR(QWidget* owner, std::function<void(const QVariant&)> afterClose)
        : TBASEChoiceDBGridEditFR(owner, 0, true, std::move(afterClose))
    {
        // The routine name must match the one registered in initTestCase, or the frame would have
        // nothing to call.
        setSearchRoutine(QStringLiteral("TestFindWord"), QStringLiteral("@NM"));
    }
};

// A query frame with one parameter, Year, whose default is 1990. The go callback is optional;
// queryCancelKeepsStoredParameters shows that btGo is enabled only when one is given.
class TYearQueryFR : public TBASEQueryFR {
    Q_OBJECT
public:
    explicit TYearQueryFR(QWidget* owner, std::function<void()> go = {}) : TBASEQueryFR(owner, std::move(go))
    {
        db::FieldDef year;
        year.name = QStringLiteral("Year");
        year.type = QMetaType::Int;
        year.defaultExpression = QStringLiteral("1990");
        taQuery->addField(year);
        // Runs after addField because stored parameters can only be read into a field that already
        // exists. A stored Year then replaces the 1990 default.
        LoadParameters();
    }
    // Reads the Year value the frame currently holds, which may be stored, default or edited but
    // not yet stored.
    int year() const { return taQuery->integer(QStringLiteral("Year")); }
};

// A client frame that saves and restores one value through the layout hooks.
// clientFrameTakesTheWindow uses it to check that layout outlives the window.
class TWordDetailFR : public TBASERootClientFR {
    Q_OBJECT
public:
    using TBASERootClientFR::TBASERootClientFR;
    // Written to and read from the layout under the key "Split".
    int width = 0;

protected:
    void saveLayout(QVariantMap& v) const override { v.insert(QStringLiteral("Split"), width); }
    void loadLayout(const QVariantMap& v) override { width = v.value(QStringLiteral("Split")).toInt(); }
};

// Inserts each word as both Old and New, so New can later show whether an edit was kept. An empty
// list inserts nothing.
void addWords(db::Connection& c, const QStringList& words)
{
    for (const QString& w : words)
        c.execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES (:o, :o)"),
                  {{QStringLiteral("o"), w}});
}
} // namespace

class TestFrames : public QObject {
    Q_OBJECT
private slots:
    // The registry is reached through instance() and lives for the whole run, so one registration
    // serves every test function below.
    void initTestCase() { db::RoutineRegistry::instance().add(QStringLiteral("TestFindWord"), findWords); }

    // The expected names follow the search's ORDER BY Old, which is why alfa comes before alpha.
    void searchFollowsText_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("empty shows nothing") << QString() << QStringList{};
        QTest::newRow("blank shows nothing") << QStringLiteral("   ") << QStringList{};
        QTest::newRow("prefix") << QStringLiteral("al")
                                << QStringList{QStringLiteral("alfa"), QStringLiteral("alpha")};
        QTest::newRow("trimmed") << QStringLiteral("  alp ") << QStringList{QStringLiteral("alpha")};
        QTest::newRow("no match") << QStringLiteral("zz") << QStringList{};
    }
    void searchFollowsText()
    {
        QFETCH(QString, typed);
        QFETCH(QStringList, shown);
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha"), QStringLiteral("alfa"), QStringLiteral("beta")});
        TPlainFM w;
        w.resize(700, 500);
        TWordFindFR frame(&w, {});
        // The initial text searches at once: "b" finds beta alone before any key is typed.
        frame.setInitialText(QStringLiteral("b"));
        QCOMPARE(frame.taChoice->recordCount(), 1);
        // Every change re-runs the search, with nothing else to press.
        frame.edFind->clear();
        // One key event per character. The final record list reflects the whole typed text because
        // each change re-runs the search.
        QTest::keyClicks(frame.edFind, typed);
        QStringList names;
        for (int r = 0; r < frame.taChoice->recordCount(); ++r)
            names
                << frame.taChoice->rowValue(r, frame.taChoice->fieldIndex(QStringLiteral("Name"))).toString();
        QCOMPARE(names, shown);
        // The grid shows exactly the rows the data set holds.
        QCOMPARE(frame.grChoice->model()->rowCount(), int(shown.size()));
    }

    void searchHandsBackIdAndStartsOver()
    {
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha"), QStringLiteral("beta")});
        const QVariant beta = f.c().scalar(QStringLiteral("SELECT ID FROM Substitute WHERE Old = 'beta'"));
        TPlainFM w;
        w.resize(700, 500);
        // The window is shown so that the frame's own visibility after choose can be checked.
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVariant chosen;
        TWordFindFR frame(&w, [&chosen](const QVariant& id) { chosen = id; });
        frame.setInitialText(QStringLiteral("al"));
        frame.OpenFrame();
        frame.alChoice->update();
        // Action visibility is checked on the QAction, while button visibility is checked with
        // isVisibleTo(&frame). The latter is relative to the frame, so it does not depend on the
        // window being on screen.
        QVERIFY(!frame.acStartOver->isVisible()); // the box still holds the initial text
        QVERIFY(!frame.acInsert->isVisible());
        QVERIFY(!frame.btAppend->isVisibleTo(&frame) && !frame.btEdit->isVisibleTo(&frame) &&
                !frame.btDelete->isVisibleTo(&frame));
        QVERIFY(!frame.btStartOver->isVisibleTo(&frame));
        // Once the text differs from the initial "al", Start Over appears both as an action and as
        // a button.
        frame.edFind->setText(QStringLiteral("be"));
        QVERIFY(frame.acStartOver->isVisible());
        QVERIFY(frame.btStartOver->isVisibleTo(&frame));
        // "be" matches beta only, so beta's ID is handed to the after-close callback as the frame
        // hides.
        frame.choose();
        QVERIFY(!frame.isVisible());
        QCOMPARE(chosen, beta);
        // Start Over restores the initial text and hides itself again, because the box once more
        // holds what it started with.
        frame.acStartOver->trigger();
        QCOMPARE(frame.edFind->text(), QStringLiteral("al"));
        QVERIFY(!frame.acStartOver->isVisible());
    }

    void searchPastesClipboard()
    {
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha")});
        TPlainFM w;
        TWordFindFR frame(&w, {});
        QGuiApplication::clipboard()->clear();
        // Paste is enabled only while the clipboard holds text.
        QVERIFY(!frame.acPastFind->isEnabled());
        QGuiApplication::clipboard()->setText(QStringLiteral("alp"));
        QVERIFY(frame.acPastFind->isEnabled());
        // Pasting fills the find box and runs the search; "alp" finds the single word alpha.
        frame.acPastFind->trigger();
        QCOMPARE(frame.edFind->text(), QStringLiteral("alp"));
        QCOMPARE(frame.taChoice->recordCount(), 1);
    }

    void gridChoiceNotifications()
    {
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha")});
        TPlainFM w;
        TBASEChoiceDBGridFR frame(&w);
        frame.taChoice->setSql(QStringLiteral("select ID, Old from Substitute"));
        frame.taChoice->open();
        frame.alChoice->update();
        QVERIFY(frame.acDelete->isEnabled());
        QStringList calls;
        frame.onChosenKey = [&](const QVariant& k) { calls << QStringLiteral("key ") + k.toString(); };
        // Appends " open" if the frame is still open. The expected "closed <id>" with nothing
        // after it therefore proves the frame has already closed when this callback runs.
        frame.onAfterClose = [&](const QVariant& k) {
            calls << QStringLiteral("closed ") + k.toString() +
                         (frame.isOpen() ? QStringLiteral(" open") : QString());
        };
        frame.OpenFrame();
        frame.choose();
        const QString id = frame.taChoice->text(QStringLiteral("ID"));
        // The key notification comes first, then the after-close one.
        QCOMPARE(calls, (QStringList{QStringLiteral("key ") + id, QStringLiteral("closed ") + id}));
        // A choice handler takes the place of the key notification.
        calls.clear();
        // The handler is given the frame itself as sender. While it is set, onChosenKey is not
        // called.
        frame.onChoice = [&](QObject* sender) {
            calls << (sender == &frame ? QStringLiteral("choice") : QStringLiteral("?"));
        };
        frame.choose();
        QCOMPARE(calls, (QStringList{QStringLiteral("choice"), QStringLiteral("closed ") + id}));
        // With the data set closed, insert and edit turn off once the action list is updated.
        frame.taChoice->close();
        frame.alChoice->update();
        QVERIFY(!frame.acInsert->isEnabled());
        QVERIFY(!frame.acEdit->isEnabled());
    }

    void comboChoiceNeedsPositiveKey()
    {
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha")});
        TPlainFM w;
        TBASEChoiceComboFR frame(&w);
        // The union adds a row with key 0 named none, next to alpha's real ID.
        frame.taChoice->setSql(QStringLiteral("select ID, Old from Substitute union all select 0, 'none'"));
        frame.taChoice->open();
        QVariant chosen;
        frame.onChosenKey = [&chosen](const QVariant& k) { chosen = k; };
        const int none = frame.cbChoice->findText(QStringLiteral("none"));
        const int alpha = frame.cbChoice->findText(QStringLiteral("alpha"));
        QVERIFY(none >= 0 && alpha >= 0);
        frame.cbChoice->setCurrentIndex(alpha);
        QVERIFY(frame.btChoice->isEnabled());
        QVERIFY(frame.btEdit->isEnabled());
        // Key 0 disables both Choose and Edit.
        frame.cbChoice->setCurrentIndex(none);
        QVERIFY(!frame.btChoice->isEnabled());
        QVERIFY(!frame.btEdit->isEnabled());
        frame.cbChoice->setCurrentIndex(alpha);
        // Choosing alpha again hands back its ID as stored in the table.
        frame.choose();
        QCOMPARE(chosen, f.c().scalar(QStringLiteral("SELECT ID FROM Substitute WHERE Old = 'alpha'")));
    }

    void queryCancelKeepsStoredParameters()
    {
        test::ShellFixture f;
        TPlainFM w;
        int runs = 0;
        {
            TYearQueryFR frame(&w, [&runs] { ++runs; });
            QVERIFY(frame.btGo->isEnabled());
            QCOMPARE(frame.year(), 1990); // nothing stored yet: the default
            frame.OpenFrame();
            frame.taQuery->edit();
            frame.taQuery->setValue(QStringLiteral("Year"), 2001);
            // Go stores 2001 and calls the go callback once.
            frame.go();
            QCOMPARE(runs, 1);
        }
        {
            TYearQueryFR frame(&w, [&runs] { ++runs; });
            QCOMPARE(frame.year(), 2001);
            frame.OpenFrame();
            frame.taQuery->edit();
            frame.taQuery->setValue(QStringLiteral("Year"), 1975);
            // Cancel hides the frame without storing 1975 or calling go.
            QTest::mouseClick(frame.btCancel, Qt::LeftButton);
            QVERIFY(!frame.isVisible());
            QCOMPARE(frame.year(), 1975); // kept in the frame, not stored
            QCOMPARE(runs, 1);
        }
        // A third frame still reads 2001, the last value go stored.
        TYearQueryFR again(&w);
        QVERIFY(!again.btGo->isEnabled()); // no go notification given
        QCOMPARE(again.year(), 2001);
    }

    void tableEditFrameCommandsAndCancel()
    {
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha")});
        TPlainFM w;
        w.resize(700, 500);
        int cancelled = 0;
        TBASETableEditFR frame(&w);
        frame.onCancel = [&cancelled] { ++cancelled; };
        // Before the data set is opened, Insert is off.
        frame.alData->update();
        QVERIFY(!frame.acInsert->isEnabled());
        frame.taData->setSql(QStringLiteral("select * from Substitute where Old = :Old"));
        // No row has Old = 'none', so the open set is empty. Insert is allowed, but Edit and
        // Delete have no record to act on.
        frame.taData->setParam(QStringLiteral("Old"), QStringLiteral("none"));
        frame.taData->open();
        QVERIFY(frame.acInsert->isEnabled());
        QVERIFY(!frame.acEdit->isEnabled());
        QVERIFY(!frame.acDelete->isEnabled());
        frame.taData->setParam(QStringLiteral("Old"), QStringLiteral("alpha"));
        frame.taData->open();
        QVERIFY(frame.acEdit->isEnabled());
        QVERIFY(frame.acDelete->isEnabled());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        frame.OpenFrame();
        // Whole grid rows: the frame gave up its leftover pixels at the top, its bottom stayed.
        QVERIFY(frame.grData->emptyRow() <= 0);
        const int bottom = frame.geometry().bottom();
        // The frame's foot sits 5 pixels above the window's. QRect::bottom() is top + height - 1,
        // so with the 500-pixel window it is 494.
        QCOMPARE(bottom, w.height() - 5 - 1);
        const int half = frame.grData->verticalHeader()->defaultSectionSize() / 2;
        // Grows the frame upward by half a row. The frame adjusts to whole rows again, keeping the
        // same bottom and the 5-pixel left margin.
        frame.setGeometry(frame.x(), frame.y() - half, frame.width(), frame.height() + half);
        QVERIFY(frame.grData->emptyRow() <= 0);
        QCOMPARE(frame.geometry().bottom(), bottom);
        QCOMPARE(frame.x(), 5);
        frame.taData->edit();
        frame.taData->setValue(QStringLiteral("New"), QStringLiteral("changed"));
        // Cancel drops the pending edit. The data set is closed, onCancel runs once, and the table
        // keeps New = 'alpha'.
        QTest::mouseClick(frame.btCancel, Qt::LeftButton);
        QVERIFY(!frame.taData->isActive());
        QCOMPARE(cancelled, 1);
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT New FROM Substitute WHERE Old = 'alpha'")).toString(),
                 QStringLiteral("alpha"));
    }

    // Fewer than three characters never requery. From the third on, each key requeries once, so
    // four characters give two.
    void recentValuesRequeryFromThreeCharacters_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("requeries");
        QTest::newRow("one") << QStringLiteral("g") << 0;
        QTest::newRow("two") << QStringLiteral("gu") << 0;
        QTest::newRow("three") << QStringLiteral("gui") << 1;
        QTest::newRow("four") << QStringLiteral("guit") << 2;
    }
    void recentValuesRequeryFromThreeCharacters()
    {
        QFETCH(QString, typed);
        QFETCH(int, requeries);
        test::ShellFixture f;
        for (const char* n : {"bass", "guitar", "guitar (acoustic)", "vocals"})
            f.c().execute(QStringLiteral("INSERT INTO MRUList (Unit, Name) VALUES ('RL', :n)"),
                          {{QStringLiteral("n"), QString::fromLatin1(n)}});
        // A name under another unit. It must never show, even though it starts with "guit".
        f.c().execute(QStringLiteral("INSERT INTO MRUList (Unit, Name) VALUES ('XX', 'guitar solo')"));
        TPlainFM w;
        w.resize(800, 600);
        db::DataSet data(&f.c());
        data.setSql(QStringLiteral("select * from Substitute"));
        data.open();
        ui::DataSource source(&data);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        TBASEDBEditMRUSF sf(w.pnBase);
        sf.setUnit(QStringLiteral("RL"));
        sf.edField->bind(&source, QStringLiteral("New"));
        // Appending puts the data set in insert state, so the bound field can take a value.
        data.append();
        QTest::mouseClick(sf.btMRU, Qt::LeftButton);
        auto* frame = w.findChild<TBASEMRUChoiceFR*>();
        QVERIFY(frame && frame->isOpen());
        QVERIFY(frame->objectName().startsWith(QStringLiteral("MRU")));
        // Four names: every RL name for the empty text, and none from XX.
        QCOMPARE(frame->taMRU->recordCount(), 4); // from the empty text on, this unit only
        // Connected only after the frame has opened, so only requeries caused by typing are
        // counted.
        QSignalSpy opened(frame->taMRU, &db::DataSet::afterOpen);
        QTest::keyClicks(frame->edField, typed);
        QCOMPARE(opened.count(), requeries);
        if (requeries > 0)
            QCOMPARE(frame->taMRU->text(QStringLiteral("Name")), QStringLiteral("guitar"));
    }

    void recentValuesChooseDeleteCancel()
    {
        test::ShellFixture f;
        for (const char* n : {"bass", "guitar"})
            f.c().execute(QStringLiteral("INSERT INTO MRUList (Unit, Name) VALUES ('RL', :n)"),
                          {{QStringLiteral("n"), QString::fromLatin1(n)}});
        addWords(f.c(), {QStringLiteral("alpha")});
        TPlainFM w;
        w.resize(800, 600);
        db::DataSet data(&f.c());
        data.setSql(QStringLiteral("select * from Substitute"));
        data.open();
        ui::DataSource source(&data);
        TcoDBEdit edit(w.pnBase);
        edit.bind(&source, QStringLiteral("New"));
        // The name chosen goes into the field; the field stays as chosen when the frame closes.
        OpenMRUChoice(QStringLiteral("RL"), &edit);
        auto* frame = w.findChild<TBASEMRUChoiceFR*>();
        QVERIFY(frame->taMRU->locate(QStringLiteral("Name"), QStringLiteral("guitar")));
        // Choosing writes the name into the bound field, which puts the data set into Edit, and
        // into the frame's own box.
        frame->chooseCurrent();
        QCOMPARE(data.state(), db::DataSetState::Edit);
        QCOMPARE(data.text(QStringLiteral("New")), QStringLiteral("guitar"));
        QCOMPARE(frame->edField->text(), QStringLiteral("guitar"));
        // Choose closes the frame and keeps the value written.
        QTest::mouseClick(frame->btChoice, Qt::LeftButton);
        QVERIFY(!frame->isOpen());
        QCOMPARE(data.text(QStringLiteral("New")), QStringLiteral("guitar"));
        // Cancel puts back the text the field had when the frame opened.
        data.setValue(QStringLiteral("New"), QStringLiteral("b"));
        // Opening again reuses the frame found above instead of creating another.
        OpenMRUChoice(QStringLiteral("RL"), &edit);
        QCOMPARE(frame->taMRU->recordCount(), 2);                // from "b" on
        QCOMPARE(w.findChildren<TBASEMRUChoiceFR*>().size(), 1); // one frame per window, reused
        QVERIFY(frame->taMRU->locate(QStringLiteral("Name"), QStringLiteral("bass")));
        frame->chooseCurrent();
        QCOMPARE(data.text(QStringLiteral("New")), QStringLiteral("bass"));
        // Deleting removes the name from MRUList itself as well as from the frame's list.
        frame->deleteCurrent();
        QCOMPARE(f.c().scalar(QStringLiteral("SELECT COUNT(*) FROM MRUList WHERE Name = 'bass'")).toInt(), 0);
        QCOMPARE(frame->taMRU->recordCount(), 1);
        // Although bass was chosen, Cancel restores "b", the text the field held when the frame
        // opened.
        QTest::mouseClick(frame->btCancel, Qt::LeftButton);
        QCOMPARE(data.text(QStringLiteral("New")), QStringLiteral("b"));
    }

    void clientFrameTakesTheWindow()
    {
        test::ShellFixture f;
        TPlainFM keep; // closing the last window would end the program
        int closed = 0;
        {
            auto* w = new TPlainFM;
            w->setWindowTitle(QStringLiteral("Детальное описание"));
            w->resize(800, 600);
            w->show();
            QVERIFY(QTest::qWaitForWindowExposed(w));
            // Only a has a close callback, so closed counts a's closing alone.
            auto* a = new TWordDetailFR(w, [&closed] { ++closed; });
            auto* b = new TWordDetailFR(w);
            a->setHelpKeyword(QStringLiteral("Исполнитель"));
            // The client frame covers the whole window and hides the tool bar.
            a->ShowClient();
            QVERIFY(a->isVisible());
            QVERIFY(!w->tbMain->isVisible());
            QCOMPARE(a->geometry(), w->rect());
            w->resize(900, 650);
            // Polls until the frame's geometry follows the new window size.
            QTRY_COMPARE(a->geometry(), w->rect());
            // The help keyword is appended to the window title after a bullet.
            QCOMPARE(w->windowTitle(), QStringLiteral("Детальное описание • Исполнитель"));
            QVERIFY(a->objectName().startsWith(QStringLiteral("WordDetailFR")));
            b->ShowClient();
            // With b still shown as a client, closing a keeps the tool bar hidden. The title loses
            // a's keyword, since b has none.
            a->CloseClient();
            QVERIFY(!w->tbMain->isVisible()); // b still covers the window
            QCOMPARE(w->windowTitle(), QStringLiteral("Детальное описание"));
            QCOMPARE(closed, 1);
            // Closing the last client brings the tool bar back.
            b->CloseClient();
            QVERIFY(w->tbMain->isVisible());
            // Set after a has already closed as a client. The 123 read back below must therefore
            // be saved when the window closes, not at CloseClient.
            a->width = 123;
            w->close(); // frees the window; the frames keep their layout
        }
        auto* w = new TPlainFM;
        auto* a = new TWordDetailFR(w);
        // A new frame of the same class loads the saved layout when it is shown.
        a->ShowClient();
        QCOMPARE(a->width, 123);
        // Deleting the window also frees a, its child.
        delete w;
    }

    void comboFrameFillItems_data()
    {
        QTest::addColumn<QString>("sql");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QStringList>("values");
        // With two columns, the first gives the items and the second the values. With one column,
        // that column gives both.
        QTest::newRow("two columns") << QStringLiteral("select Old, New from Substitute order by Old")
                                     << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                     << QStringList{QStringLiteral("1"), QStringLiteral("2")};
        QTest::newRow("one column") << QStringLiteral("select Old from Substitute order by Old")
                                    << QStringList{QStringLiteral("a"), QStringLiteral("b")}
                                    << QStringList{QStringLiteral("a"), QStringLiteral("b")};
        // A query with no rows leaves the previous items and values untouched.
        QTest::newRow("no rows keep the list")
            << QStringLiteral("select Old, New from Substitute where Old = 'x'")
            << QStringList{QStringLiteral("old")} << QStringList{QStringLiteral("9")};
    }
    void comboFrameFillItems()
    {
        QFETCH(QString, sql);
        QFETCH(QStringList, items);
        QFETCH(QStringList, values);
        test::ShellFixture f;
        // b is inserted before a, so the expected order can only come from the queries' ORDER BY.
        f.c().execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES ('b', '2'), ('a', '1')"));
        TBASEDBComboBoxSF sf;
        QCOMPARE(sf.laDisplayLable->text(), QStringLiteral("Метка поля"));
        // A preset list, so the no-rows case can show that it is kept.
        sf.cbField->setItemsAndValues({QStringLiteral("old")}, {QStringLiteral("9")});
        db::DataSet list(&f.c());
        list.setSql(sql);
        // The list is not opened beforehand. FillItems opens it itself and, as the check below
        // shows, closes it again.
        sf.FillItems(list);
        QCOMPARE(sf.cbField->items(), items);
        QCOMPARE(sf.cbField->values(), values);
        QVERIFY(!list.isActive());
    }

    void lookupFrameReadOnly_data()
    {
        QTest::addColumn<bool>("designedInert");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<int>("opened");
        // The label opens the dictionary only when the field is editable and the label was not
        // made inert.
        QTest::newRow("editable") << false << false << 1;
        QTest::newRow("read-only") << false << true << 0;
        QTest::newRow("inert stays inert") << true << false << 0;
    }
    void lookupFrameReadOnly()
    {
        QFETCH(bool, designedInert);
        QFETCH(bool, readOnly);
        QFETCH(int, opened);
        test::ShellFixture f;
        addWords(f.c(), {QStringLiteral("alpha")});
        TBASEDBLookupComboSF sf;
        sf.resize(300, 24);
        sf.show();
        int dictionary = 0;
        sf.onDictionary = [&dictionary] { ++dictionary; };
        db::DataSet lookup(&f.c());
        lookup.setSql(QStringLiteral("select ID, Old from Substitute"));
        ui::DataSource source(&lookup);
        // Setting the lookup source opens its data set and fills the combo with its single row.
        sf.SetLookupSource(&source);
        QVERIFY(lookup.isActive()); // re-read on being set
        QCOMPARE(sf.cbField->count(), 1);
        sf.setLabelNoClick(designedInert);
        // Goes through read-only first, so that switching back to editable must restore both
        // editing and focus.
        sf.SetReadOnly(true);
        sf.SetReadOnly(readOnly);
        QCOMPARE(sf.cbField->isReadOnly(), readOnly);
        // Read-only also takes the combo out of focus.
        QCOMPARE(sf.cbField->focusPolicy() == Qt::NoFocus, readOnly);
        // onDictionary runs only if the label is live. Neither read-only nor a designed-inert
        // label calls it.
        QTest::mouseClick(sf.btLabel, Qt::LeftButton);
        QCOMPARE(dictionary, opened);
    }
};

VINTORA_SHELL_TEST_MAIN(TestFrames)
#include "test_frames.moc"
