// The performer frames: a new performer from the list, "Имя" and the other name tools, the
// performer search keeping "P|" + its text, a link handing back its performer, a genre chosen
// through the genre search.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/performerframes.h"
#include "browse/windows/tperformerlistfm.h"
#include "browse/windows/tperformerljfr.h"
#include "browse/windows/tperformermemberfr.h"
#include "platform/db/dataset.h"
#include "platform/db/dberror.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcoedit.h"
#include "shell/controls/tcomemo.h"
#include "shell/shellfixture.h"

#include <QLineEdit>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using namespace vintora::browse;

namespace {
struct Fixture : test::ShellFixture {
    QWidget owner;
    Fixture()
    {
        test::fillBrowseCatalogue(c());
        registerBrowseWindows();
        owner.resize(900, 600);
        owner.show();
    }
};
} // namespace

class TestPerformerFrames : public QObject {
    Q_OBJECT
private slots:
    void splitName_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("newFirst");
        QTest::addColumn<QString>("newLast");
        QTest::newRow("three-word surname") << QString() << u"джон рональд толкин"_s << u"Джон"_s << u"Рональд Толкин"_s;
        QTest::newRow("appended to a first name") << u"John"_s << u"ronald reuel tolkien"_s << u"John Ronald"_s << u"Reuel Tolkien"_s;
        QTest::newRow("one word: nothing") << u"Freddie"_s << u"Mercury"_s << u"Freddie"_s << u"Mercury"_s;
    }
    void splitName()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, newFirst);
        QFETCH(QString, newLast);
        TPerformerEditFR::splitName(&first, &last);
        QCOMPARE(first, newFirst);
        QCOMPARE(last, newLast);
    }

    // From the performer list: a new performer takes a free key, is saved with the name tools
    // applied, and the list stands on it.
    void newPerformerFromTheList()
    {
        Fixture f;
        ShowPerformerList();
        auto* list = TPerformerListFM::instance();
        list->alMain->update();
        QVERIFY(list->acPerformerInsert->isEnabled());
        list->acPerformerInsert->trigger();
        auto* edit = list->findChild<TPerformerEditFR*>();
        QVERIFY(edit && edit->isOpen());
        QCOMPARE(edit->taData->integer(u"ID"_s), 6);
        edit->taData->setValue(u"LastName"_s, u"брайан гарольд мэй"_s);
        edit->btName->click();
        QCOMPARE(edit->taData->text(u"FirstName"_s), u"Брайан"_s);
        QCOMPARE(edit->taData->text(u"LastName"_s), u"Гарольд Мэй"_s);
        edit->btSwap->click();
        QCOMPARE(edit->taData->text(u"FirstName"_s), u"Гарольд Мэй"_s);
        edit->btSwap->click();
        edit->save();
        QCOMPARE(list->taPerformer->integer(u"ID"_s), 6);
        QCOMPARE(f.c().scalar(u"SELECT NameFull FROM Performer WHERE ID = 6"_s).toString(), u"Брайан Гарольд Мэй"_s);
        QCOMPARE(f.c().scalar(u"SELECT PlayQuery FROM Performer WHERE ID = 6"_s).toInt(), 1);
        delete list;
    }

    // A performer without any name, or its own main entry, is refused; the frame keeps it.
    void performerRowRules_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("every name empty") << u"LastName"_s << QVariant(QString());
        QTest::newRow("its own main entry") << u"Main"_s << QVariant(5);
    }
    void performerRowRules()
    {
        QFETCH(QString, field);
        QFETCH(QVariant, value);
        Fixture f;
        auto* edit = OpenPerformerEdit(&f.owner, false, QString(), 5, {});
        edit->taData->edit();
        if (field == u"LastName")
            edit->taData->setValue(u"FirstName"_s, QString());
        edit->taData->setValue(field, value);
        QVERIFY_THROWS_EXCEPTION(db::DbError, edit->save());
        QVERIFY(edit->isOpen());
        QCOMPARE(f.c().scalar(u"SELECT NameFull FROM Performer WHERE ID = 5"_s).toString(), u"Brian May"_s);
        QVERIFY(f.c().scalar(u"SELECT Main FROM Performer WHERE ID = 5"_s).isNull());
    }

    // The search keeps "P|" + the text it was opened with; its insert opens the performer frame
    // with the text, and the saved surname is searched for.
    void performerSearch()
    {
        Fixture f;
        QVariant chosen;
        auto* find = OpenPerformerFind(&f.owner, true, false, u"Меркьюри"_s, [&chosen](const QVariant& id) { chosen = id; });
        QCOMPARE(find->taChoice->recordCount(), 0);
        find->edFind->setText(u"merc"_s);
        QCOMPARE(find->taChoice->recordCount(), 1);
        find->choose();
        QCOMPARE(chosen.toInt(), 2);
        QCOMPARE(f.c().scalar(u"SELECT Object FROM Synonym WHERE \"Key\" = 'P|Меркьюри'"_s).toInt(), 2);

        find = OpenPerformerFind(&f.owner, false, false, u"Taylor"_s, {});
        find->alChoice->update();
        QVERIFY(find->btAppend->isVisible());
        QTest::mouseClick(find->btAppend, Qt::LeftButton);
        auto* edit = f.owner.findChild<TPerformerEditFR*>();
        QVERIFY(edit && edit->isOpen());
        QCOMPARE(edit->taData->text(u"LastName"_s), u"Taylor"_s);
        edit->save();
        QCOMPARE(find->edFind->text(), u"Taylor"_s); // the surname came back
        QCOMPARE(find->taChoice->recordCount(), 1);
    }

    // A link saved hands back the performer it belongs to; a new one is a title link.
    void linkHandsBackThePerformer()
    {
        Fixture f;
        QVariant back;
        auto* link = OpenLinkEdit(&f.owner, 4, -1, [&back](const QVariant& v) { back = v; });
        QCOMPARE(link->edPerformer->text(), u"Various"_s);
        QVERIFY(link->taData->value(u"Title"_s).toBool());
        link->taData->setValue(u"Link"_s, 1);
        link->save();
        QCOMPARE(back.toInt(), 4);
        QCOMPARE(f.c().scalar(u"SELECT Link FROM PerformerLink WHERE Performer = 4"_s).toInt(), 1);
    }

    // A genre for a performer: the row saved with the genre set.
    void performerGenre()
    {
        Fixture f;
        QVariant back;
        auto* genre = OpenPerformerGenreEdit(&f.owner, u"*"_s, 5, -1, [&back](const QVariant& v) { back = v; });
        QCOMPARE(genre->edPerformer->text(), u"Brian May"_s);
        genre->taData->setValue(u"Genre"_s, 1);
        genre->save();
        QVERIFY(!back.isNull());
        QCOMPARE(f.c().scalar(u"SELECT Genre FROM PerformerGenre WHERE Performer = 5"_s).toInt(), 1);
    }

    // A member's credits on its group's albums: added with the role typed and the member flag
    // of the credits it has, deleted, the role copied; closing calls back.
    void memberCredits()
    {
        Fixture f;
        bool closed = false;
        auto* m = OpenMemberCredits(&f.owner, 1, 2, [&closed] { closed = true; });
        QCOMPARE(m->edGroup->text(), u"Queen"_s);
        QCOMPARE(m->edMember->text(), u"Freddie Mercury"_s);
        QCOMPARE(m->taRole->recordCount(), 1);
        QCOMPARE(m->taNoRole->recordCount(), 2);
        m->btCopy->click();
        QCOMPARE(m->edRole->text(), u"vocals"_s);
        QVERIFY(m->taNoRole->locate(u"ID"_s, 12));
        m->edRole->setText(u"piano"_s);
        m->btAdd->click();
        QCOMPARE(m->taRole->recordCount(), 2);
        QCOMPARE(f.c().scalar(u"SELECT Member FROM AlbumRole WHERE Album = 12 AND Performer = 2"_s).toInt(), 1);
        QCOMPARE(f.c().scalar(u"SELECT Role FROM AlbumRole WHERE Album = 12 AND Performer = 2"_s).toString(), u"piano"_s);
        QVERIFY(m->taRole->locate(u"Album"_s, 12));
        m->btDelete->click();
        QCOMPARE(m->taRole->recordCount(), 1);
        QCOMPARE(m->taNoRole->recordCount(), 2);
        m->btCancel->click();
        QVERIFY(closed);
    }

    // By keyboard: the first field has the focus, Ctrl+Enter saves, Escape gives the edit up.
    void keyboard()
    {
        Fixture f;
        QVERIFY(QTest::qWaitForWindowExposed(&f.owner));
        f.owner.activateWindow();
        QVariant saved;
        auto* edit = OpenPerformerEdit(&f.owner, false, QString(), -1, [&saved](const QVariant& v) { saved = v; });
        QCOMPARE(QApplication::focusWidget(), edit->edFirstName);
        QTest::keyClicks(edit->edFirstName, u"Roger"_s);
        QTest::keyClick(edit->edFirstName, Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), u"Taylor"_s);
        QCOMPARE(QApplication::focusWidget(), edit->edLastName); // the tab order follows the fields
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return, Qt::ControlModifier);
        QVERIFY(!edit->isOpen());
        QCOMPARE(f.c().scalar(u"SELECT NameFull FROM Performer WHERE ID = :ID"_s, {{u"ID"_s, saved}}).toString(), u"Roger Taylor"_s);
        edit = OpenPerformerEdit(&f.owner, false, QString(), saved.toInt(), {});
        QTest::keyClicks(edit->edFirstName, u"x"_s);
        QTest::keyClick(edit->edFirstName, Qt::Key_Escape);
        QVERIFY(!edit->isOpen());
        QCOMPARE(f.c().scalar(u"SELECT FirstName FROM Performer WHERE ID = :ID"_s, {{u"ID"_s, saved}}).toString(), u"Roger"_s);
    }

    // The blog article of performer 1: its letters "aaab" put the picture at a/a/a/picb.jpg and
    // the page at a/a/a/prfb.htm; every line of the notes a paragraph, empty ones too; each
    // address named by its site; the genres as tags, its own first.
    void blogArticle()
    {
        Fixture f;
        f.c().execute(u"UPDATE Performer SET Text = :T WHERE ID = 1"_s, {{u"T"_s, u"Лондон, 1970\r\n\r\nчетверо"_s}});
        const BlogArticle a = BlogArticle::build(f.c(), 1, u"https://site.example/enc/"_s, u"site.example"_s);
        QCOMPARE(a.name, u"Queen"_s);
        QCOMPARE(a.tags, u"glam, rock"_s);
        QCOMPARE(a.html, (QStringList{
                             u"<table border=\"0\" width=\"100%\" id=\"table1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>"_s,
                             u"<img src=\"https://site.example/enc/a/a/a/picb.jpg\" align=\"left\" style=\"margin-right: 20px\"/>"_s,
                             u"<p>Лондон, 1970</p>"_s, u"<p></p>"_s, u"<p>четверо</p>"_s, u"</td></tr></table>"_s,
                             u"<a href=\"https://queen.example\" target=\"_blank\">queen.example</a>"_s,
                             u"<a href=\"https://site.example/enc/a/a/a/prfb.htm\" target=\"_blank\">site.example</a>"_s}));
        auto* frame = OpenBlogArticle(&f.owner, 1);
        QCOMPARE(frame->edName->text(), u"Queen"_s);
        QVERIFY(frame->meHtml->toPlainText().contains(u"picb.jpg"_s));
    }
};

VINTORA_SHELL_TEST_MAIN(TestPerformerFrames)
#include "test_performerframes.moc"
