// The search window and the task windows as a collector uses them: the typing state, what a
// result row enables, a search from the clipboard; the task list's filters, the new task
// opened for an object without tasks, done tasks, an object's tasks.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tdetailfr.h"
#include "browse/windows/tsearchfm.h"
#include "shell/shellfixture.h"
#include "shell/tcodbgrideh.h"

#include <QClipboard>
#include <QLineEdit>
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
        QVERIFY(w->acTrack->isEnabled());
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
};

VINTORA_SHELL_TEST_MAIN(TestSearchTasks)
#include "test_searchtasks.moc"
