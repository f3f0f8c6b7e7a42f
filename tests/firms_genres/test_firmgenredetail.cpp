// The firm and genre pages of the detail window: numbers by year with the year steps, the
// position a number's key gives, relations and web addresses, a genre's performers; and the
// ways other frames reach them.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/talbumdetailfr.h"
#include "browse/windows/talbumissueeditlabelfr.h"
#include "browse/windows/tdetailfm.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "firms_genres/windows/tfirmdetailfr.h"
#include "firms_genres/windows/tgenredetailfr.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/shellfixture.h"

#include <QToolButton>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using browse::ShowDetail;
using browse::TDetailFM;

namespace {
struct Fixture : test::ShellFixture {
    Fixture()
    {
        test::fillBrowseCatalogue(c());
        for (const char* sql : {
                 "INSERT INTO Firm (ID, Name) VALUES (8, 'Parlophone'), (9, 'Мелодия')",
                 "INSERT INTO FirmParent (Firm, Parent) VALUES (8, 7)",
                 "INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('S', 7, 'EMI', 'https://emi.example')",
                 "INSERT INTO AlbumIssue (ID, Album, Kind, IssueYear) VALUES (50, 10, 'LP', '1998'), (51, 13, 'CD', '1998'), (52, 14, 'CD', '2001')",
                 "INSERT INTO AlbumIssueLabel (Issue, Label, CatalogNumber) VALUES (50, 9, 'С60-1'), (51, 9, 'С60-2'), (52, 9, 'С60-3')",
             })
            c().execute(QString::fromUtf8(sql));
        browse::registerBrowseWindows();
        firms_genres::registerFirmGenreWindows();
    }
    ~Fixture() { delete TDetailFM::instance(); }
    TDetailFM* w() const { return TDetailFM::instance(); }
    firms_genres::TFirmDetailFR* firm() const { return w()->frame<firms_genres::TFirmDetailFR>(u'S'); }
    QString current() const { return w()->currentFrame()->Kind + QString::number(w()->currentFrame()->ObjectID); }
};
} // namespace

class TestFirmGenreDetail : public QObject {
    Q_OBJECT
private slots:
    void firmNumbersAndYears()
    {
        Fixture f;
        ShowDetail(u"S"_s, 9, u"I51"_s, true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        auto* fr = f.firm();
        QCOMPARE(f.w()->windowTitle(), u"Мелодия"_s);
        QCOMPARE(fr->taNumber->recordCount(), 3);
        QCOMPARE(fr->taNumber->text(u"Key"_s), u"I51"_s); // the position
        f.w()->activateWindow();
        fr->grNumber->setFocus();
        QVERIFY(fr->taNumber->locate(u"Key"_s, u"I50"_s));
        fr->alMain->update();
        QVERIFY(!fr->acPriorYear->isEnabled());
        QVERIFY(fr->acNextYear->isEnabled());
        // From 1998 the next year with numbers is 2001.
        fr->acNextYear->trigger();
        QCOMPARE(fr->taNumber->text(u"OrderYear"_s), u"2001"_s);
        QCOMPARE(fr->Position, u"I52"_s);
        fr->alMain->update();
        QVERIFY(!fr->acNextYear->isEnabled());
        fr->acPriorYear->trigger();
        QCOMPARE(fr->taNumber->text(u"Key"_s), u"I50"_s); // the first number of 1998
        fr->acDataLast->trigger();
        QCOMPARE(fr->taNumber->text(u"Key"_s), u"I52"_s);
        // Enter shows the number's album, positioned on that issue.
        QTest::keyClick(fr->grNumber, Qt::Key_Return);
        QCOMPARE(f.current(), u"A14"_s);
    }

    // "Изменить" on a number the firm is the main label of: the label frame changes the number
    // and the numbers are read again on the same row; a number of a label that is not the
    // issue's main one leaves it to the main firm.
    void firmNumberChanged()
    {
        Fixture f;
        ShowDetail(u"S"_s, 7, u"I21"_s, true);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        f.w()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(f.w()));
        auto* fr = f.firm();
        fr->grNumber->setFocus();
        QCoreApplication::processEvents();
        fr->alMain->update();
        QToolButton* change = nullptr;
        for (auto* b : fr->findChildren<QToolButton*>())
            if (b->defaultAction() == fr->acIssueEdit && b->isVisible())
                change = b;
        QVERIFY(change && change->isEnabled());
        QTest::mouseClick(change, Qt::LeftButton);
        auto* label = f.w()->findChild<browse::TAlbumIssueEditLabelFR*>();
        QVERIFY(label && label->isOpen());
        QCOMPARE(label->taData->text(u"CatalogNumber"_s), u"CDP 79"_s);
        label->edCatalogNumber->selectAll();
        QTest::keyClicks(label->edCatalogNumber, u"CDP 7 95311 2"_s);
        QTest::mouseClick(label->btSave, Qt::LeftButton);
        QVERIFY(!label->isOpen());
        QCOMPARE(fr->taNumber->text(u"Key"_s), u"I21"_s);
        QCOMPARE(fr->taNumber->text(u"Number"_s), u"CDP 7 95311 2"_s);

        // Мелодия's labels are no issue's main label: their numbers are changed from the main one.
        ShowDetail(u"S"_s, 9, u"I50"_s, true);
        fr->grNumber->setFocus();
        QCoreApplication::processEvents();
        fr->alMain->update();
        QVERIFY(!fr->acIssueEdit->isEnabled());
    }

    // The album's issue row and the performer list's medium lead to the firm at that number;
    // a related firm's row to that firm; web addresses and relations are deleted from here.
    void firmLinks()
    {
        Fixture f;
        ShowDetail(u"A"_s, 11, u"*"_s, true);
        auto* album = f.w()->frame<browse::TAlbumDetailFR>(u'A');
        QVERIFY(album->taIssue->locate(u"Key"_s, u"I21"_s));
        QTest::keyClick(album->grIssue, Qt::Key_Return);
        QCOMPARE(f.current(), u"S7"_s);
        auto* fr = f.firm();
        QCOMPARE(fr->taNumber->text(u"Key"_s), u"I21"_s);
        QCOMPARE(fr->taLink->recordCount(), 2);
        QVERIFY(fr->taLink->locate(u"Icon"_s, 3));
        QTest::keyClick(fr->grLink, Qt::Key_Return);
        QCOMPARE(f.current(), u"S8"_s);
        f.w()->currentFrame()->acBackList->trigger();
        QCOMPARE(f.current(), u"S7"_s);
        QVERIFY(QTest::qWaitForWindowExposed(f.w()));
        f.w()->activateWindow();
        fr->grLink->setFocus();
        QVERIFY(fr->taLink->locate(u"Icon"_s, 1));
        fr->alMain->update();
        fr->acURLDelete->trigger();
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM Internet WHERE Kind = 'S'"_s).toInt(), 0);
        QCOMPARE(fr->taLink->recordCount(), 1);
        fr->acURLDelete->trigger();
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM FirmParent"_s).toInt(), 0);
        QCOMPARE(fr->taLink->recordCount(), 0);
    }

    void genrePerformers()
    {
        Fixture f;
        f.c().execute(u"INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('G', 1, 'Rock', 'https://rock.example')"_s);
        ShowDetail(u"P"_s, 1, u"*"_s, true);
        ShowDetail(u"G"_s, 1, u"*"_s, true);
        QCOMPARE(f.current(), u"G1"_s);
        auto* g = f.w()->frame<firms_genres::TGenreDetailFR>(u'G');
        QCOMPARE(f.w()->windowTitle(), u"Rock"_s);
        QCOMPARE(g->taPerformer->recordCount(), 1); // Queen, not its own genre
        QCOMPARE(g->taURL->recordCount(), 1);
        f.c().execute(u"INSERT INTO PerformerGenre (Performer, Genre) VALUES (2, 1)"_s);
        ShowDetail(u"G"_s, 1, u"*"_s, true);
        QCOMPARE(g->taPerformer->recordCount(), 2);
        g->grPerformer->setCurrentIndex(g->grPerformer->model()->index(1, 0)); // as a click does
        const QString key = g->taPerformer->text(u"Key"_s);
        QCOMPARE(g->Position, key);
        QTest::keyClick(g->grPerformer, Qt::Key_Return);
        QCOMPARE(f.current(), key);
        // Back to the genre, at that performer.
        f.w()->currentFrame()->acBackList->trigger();
        QCOMPARE(f.current(), u"G1"_s);
        QCOMPARE(g->taPerformer->text(u"Key"_s), key);
    }
};

VINTORA_SHELL_TEST_MAIN(TestFirmGenreDetail)
#include "test_firmgenredetail.moc"
