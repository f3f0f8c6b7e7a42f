// The search window and the task windows as a collector uses them: the typing state, what a
// result row enables, a search from the clipboard; the task list's filters, the new task
// opened for an object without tasks, done tasks, an object's tasks.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tdetailfr.h"
#include "browse/windows/tperformerlistfm.h"
#include "browse/windows/tsearchfm.h"
#include "browse/windows/ttaskeditfr.h"
#include "browse/windows/ttaskfm.h"
#include "browse/windows/ttaskobjectfr.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/shellfixture.h"

#include <QClipboard>
#include <QLineEdit>
#include "shell/controls/tcomemo.h"
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using browse::TSearchFM;

namespace {
struct Fixture : test::ShellFixture {
    Fixture()
    {
        test::fillBrowseCatalogue(c());
        browse::registerBrowseWindows();
    }
    ~Fixture()
    {
        delete TSearchFM::instance();
        delete browse::TDetailFM::instance();
    }
};
} // namespace

class TestSearchTasks : public QObject {
    Q_OBJECT
private slots:
    // Typing hides the results until "Поиск" runs again, which is disabled while they show.
    void searchTypingState()
    {
        Fixture f;
        QVERIFY(f.actions->open(u"acSearch"_s));
        auto* w = TSearchFM::instance();
        QVERIFY(w);
        QVERIFY(w->typing());
        QVERIFY(!w->grResult->isVisible());
        w->edSearch->setText(u"queen"_s);
        w->alMain->update();
        QVERIFY(w->acQuery->isEnabled());
        w->acQuery->trigger();
        QVERIFY(!w->typing());
        QVERIFY(w->grResult->isVisible());
        QCOMPARE(w->taResult->recordCount(), 2);
        w->alMain->update();
        QVERIFY(!w->acQuery->isEnabled());
        // A performer row: "Исполнитель" yes, "Альбом" and "Произведение" no.
        QVERIFY(w->acPerformer->isEnabled());
        QVERIFY(!w->acAlbum->isEnabled());
        QVERIFY(!w->acTrack->isEnabled());
        QTest::keyClick(w->edSearch, 'x');
        QVERIFY(w->typing());
        QVERIFY(!w->grResult->isVisible());
        w->alMain->update();
        QVERIFY(!w->acPerformer->isEnabled());
        QVERIFY(w->acQuery->isEnabled());
    }

    // A track row enables all three; Enter on it shows what the detail window has: the album
    // (tracks have no frame yet); Enter in the box searches.
    void searchResultRows()
    {
        Fixture f;
        browse::ShowSearch();
        auto* w = TSearchFM::instance();
        w->edSearch->setText(u"legs"_s);
        QTest::keyClick(w->edSearch, Qt::Key_Return);
        QCOMPARE(w->taResult->recordCount(), 1);
        w->alMain->update();
        QVERIFY(!w->acTrack->isEnabled()); // no track detail yet: says so in its hint
        QVERIFY(!w->acTrack->toolTip().isEmpty());
        QVERIFY(w->acAlbum->isEnabled());
        QVERIFY(w->acPerformer->isEnabled());
        QTest::keyClick(w->grResult, Qt::Key_Return);
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->Kind, u"A"_s);
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 10);
        w->acPerformer->trigger();
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 1);

        QApplication::clipboard()->setText(u"  KILLERS "_s);
        w->acPastSearch->trigger();
        QCOMPARE(w->taResult->recordCount(), 2);
        QVERIFY(!w->typing());
    }

    // From the performer list, a performer without tasks: the new task frame for "P" + its ID
    // with its heading; saved, the list stands on it.
    void newTaskForAPerformer()
    {
        Fixture f;
        browse::ShowPerformerList();
        auto* list = browse::TPerformerListFM::instance();
        QVERIFY(list->taPerformer->locate(u"ID"_s, 1));
        list->alMain->update();
        QVERIFY(list->acPerformerTask->isEnabled());
        list->acPerformerTask->trigger();
        auto* w = browse::TTaskFM::instance();
        QVERIFY(w);
        QCOMPARE(w->taTask->recordCount(), 0);
        auto* edit = w->findChild<browse::TTaskEditFR*>();
        QVERIFY(edit && edit->isOpen());
        QCOMPARE(edit->meHead->toPlainText(), u"Исполнитель: Queen"_s);
        QCOMPARE(edit->taData->text(u"Kind"_s), u"P"_s);
        QCOMPARE(edit->taData->integer(u"Object"_s), 1);
        edit->taData->setValue(u"Task"_s, u"проверить дискографию"_s);
        edit->save();
        QCOMPARE(w->taTask->recordCount(), 1);
        QCOMPARE(w->taTask->text(u"Key"_s), u"P1"_s);
        QCOMPARE(w->taTask->text(u"Task"_s), u"проверить дискографию"_s);
        // Done: gone from the open tasks, back with all of them.
        w->alMain->update();
        w->acTaskDone->trigger();
        QCOMPARE(w->taTask->recordCount(), 0);
        w->acTaskFilter->trigger(); // unchecks: every task
        QCOMPARE(w->taTask->recordCount(), 1);
        QVERIFY(w->taTask->value(u"Done"_s).toBool());
        delete list;
        delete w;
    }

    // The general task list: "Детализация" of a general task only brings the detail window
    // forward; the group filter keeps one performer's tasks.
    void generalTasksAndGroups()
    {
        Fixture f;
        for (const char* sql : {"INSERT INTO Task (Kind, Object, Task, Created) VALUES ('C', 0, 'общее', '2026-01-01 10:00:00')",
                                "INSERT INTO Task (Kind, Object, Task, Created) VALUES ('A', 10, 'обложка', '2026-02-01 10:00:00')",
                                "INSERT INTO Task (Kind, Object, Task, Created) VALUES ('P', 2, 'сольные', '2026-03-01 10:00:00')"})
            f.c().execute(QString::fromUtf8(sql));
        QVERIFY(f.actions->open(u"acTask"_s));
        auto* w = browse::TTaskFM::instance();
        QCOMPARE(w->taTask->recordCount(), 3);
        QVERIFY(!w->findChild<browse::TTaskEditFR*>()); // "C0": no new task
        QVERIFY(w->taTask->locate(u"Key"_s, u"C0"_s));
        w->alMain->update();
        QVERIFY(!w->acTaskGroup->isEnabled()); // a general task has no group
        w->acTaskDetail->trigger();
        QVERIFY(!browse::TDetailFM::instance() || !browse::TDetailFM::instance()->currentFrame());
        QVERIFY(w->taTask->locate(u"Key"_s, u"A10"_s));
        w->alMain->update();
        w->acTaskDetail->trigger();
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 10);
        // Minimised, the detail window comes back for the general task, still on its album.
        auto* detail = browse::TDetailFM::instance();
        detail->showMinimized();
        QVERIFY(w->taTask->locate(u"Key"_s, u"C0"_s));
        w->alMain->update();
        w->acTaskDetail->trigger();
        QVERIFY(!(detail->windowState() & Qt::WindowMinimized));
        QVERIFY(detail->isVisible());
        QCOMPARE(detail->currentFrame()->ObjectID, 10);
        QVERIFY(w->taTask->locate(u"Key"_s, u"A10"_s));
        w->alMain->update();
        w->acTaskGroup->trigger();
        QCOMPARE(w->taTask->recordCount(), 1); // Queen's
        w->acTaskGroup->trigger();
        QCOMPARE(w->taTask->recordCount(), 3);
        delete w;
    }

    // An object's tasks from its detail: added there, done there.
    void objectTasks()
    {
        Fixture f;
        browse::ShowDetail(u"A"_s, 10, u"*"_s, true);
        auto* detail = browse::TDetailFM::instance();
        auto* frame = detail->currentFrame();
        QAction* task = frame->alMain->action(u"acAlbumTask"_s);
        frame->alMain->update();
        QVERIFY(task->isEnabled());
        task->trigger();
        auto* tasks = detail->findChild<browse::TTaskObjectFR*>();
        QVERIFY(tasks && tasks->isOpen());
        QCOMPARE(tasks->taChoice->recordCount(), 0);
        tasks->acInsert->trigger();
        auto* edit = detail->findChild<browse::TTaskEditFR*>();
        QVERIFY(edit);
        edit->taData->setValue(u"Task"_s, u"обложка"_s);
        edit->save();
        QCOMPARE(tasks->taChoice->recordCount(), 1);
        tasks->alChoice->update();
        tasks->acDelete->trigger(); // "Выполнено"
        QCOMPARE(tasks->taChoice->recordCount(), 0);
        QCOMPARE(f.c().scalar(u"SELECT Done FROM Task WHERE Kind = 'A' AND Object = 10"_s).toInt(), 1);
    }
};

VINTORA_SHELL_TEST_MAIN(TestSearchTasks)
#include "test_searchtasks.moc"
