// The dictionaries as a collector uses them: a new firm or genre takes a free key, a genre made
// main is offered at once by both lookups, a row shown in the detail window, "Вернуть" hands
// the key to the field that asked; the issue kinds and the wanted albums.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/talbumeditfr.h"
#include "browse/windows/talbumneedfm.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tdetailfr.h"
#include "browse/windows/tissuekindlistfm.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "firms_genres/windows/tfirmlistfm.h"
#include "firms_genres/windows/tgenrelistfm.h"
#include "platform/db/dberror.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/shellfixture.h"

#include <QLineEdit>
#include <QToolBar>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;

namespace {
struct Fixture : test::ShellFixture {
    Fixture()
    {
        test::fillBrowseCatalogue(c());
        c().execute(u"INSERT INTO Genre (ID, Name, \"Union\") VALUES (3, 'Hard Rock', 1)"_s);
        browse::registerBrowseWindows();
        firms_genres::registerFirmGenreWindows();
    }
    ~Fixture()
    {
        delete browse::TDetailFM::instance();
        delete firms_genres::TFirmListFM::instance();
        delete firms_genres::TGenreListFM::instance();
        delete browse::TIssueKindListFM::instance();
        delete browse::TAlbumNeedFM::instance();
    }
};

QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}
} // namespace

class TestDictionaries : public QObject {
    Q_OBJECT
private slots:
    void firms()
    {
        Fixture f;
        QVERIFY(f.actions->open(u"acFirm"_s));
        auto* w = firms_genres::TFirmListFM::instance();
        QCOMPARE(w->taTable->recordCount(), 1);
        w->acDataInsert->trigger();
        QCOMPARE(w->taTable->integer(u"ID"_s), 1); // the first free key
        w->taTable->setValue(u"Name"_s, u"Columbia"_s);
        w->acDataPost->trigger();
        QCOMPARE(f.c().scalar(u"SELECT Name FROM Firm WHERE ID = 1"_s).toString(), u"Columbia"_s);
        // The find box looks firms up by name, not by key.
        w->edFind->setFocus();
        for (const auto& [typed, id] : {std::pair{u"emi"_s, 7}, std::pair{u"Col"_s, 1}}) {
            w->edFind->clear();
            QTest::keyClicks(w->edFind, typed);
            QTest::keyClick(w->edFind, Qt::Key_Return);
            QCOMPARE(w->taTable->integer(u"ID"_s), id);
        }
        w->edFind->clear();
        QTest::keyClicks(w->edFind, u"7"_s);
        QTest::keyClick(w->edFind, Qt::Key_Return);
        QCOMPARE(w->taTable->integer(u"ID"_s), 1);
        QVERIFY(w->taTable->locate(u"ID"_s, 7));
        // EMI labels an issue: it stays, and the collector is told why.
        QStringList told;
        w->tellUser = [&told](const QString& m) { told << m; };
        w->alMain->update();
        QTest::mouseClick(w->tbMain->widgetForAction(w->acDataDelete), Qt::LeftButton);
        QCOMPARE(told, QStringList{u"Фирма «EMI» — лейбл изданий: 1. Удалить её нельзя."_s});
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM Firm WHERE ID = 7"_s).toInt(), 1);
        QTest::keyClick(w->grTable, Qt::Key_Return);
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->Kind, u"S"_s);
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 7);
    }

    // A style made main is offered by both lookups at once; "Вернуть" hands the key back.
    void genres()
    {
        Fixture f;
        db::DataSet caller;
        db::FieldDef genre;
        genre.name = u"Genre"_s;
        genre.type = QMetaType::Int;
        caller.addField(genre);
        caller.open();
        caller.append();
        firms_genres::ShowGenreList(nullptr, {&caller, u"Genre"_s});
        auto* w = firms_genres::TGenreListFM::instance();
        QVERIFY(!items(w->cbUnion).contains(u"Hard Rock"_s));
        QVERIFY(w->taTable->locate(u"ID"_s, 3));
        w->acDataEdit->trigger();
        w->taTable->edit(); // as typing in a field does
        w->taTable->setValue(u"Union"_s, QVariant());
        w->acDataPost->trigger();
        QVERIFY(items(w->cbUnion).contains(u"Hard Rock"_s));
        QVERIFY(items(w->cbUnionAddition).contains(u"Hard Rock"_s));
        w->acDataInsert->trigger();
        QCOMPARE(w->taTable->integer(u"ID"_s), 4);
        w->taTable->setValue(u"Name"_s, u"Jazz"_s);
        w->acDataPost->trigger();
        QVERIFY(w->taTable->locate(u"ID"_s, 3));
        w->alMain->update();
        QVERIFY(w->acBack->isEnabled());
        w->acBack->trigger();
        QCOMPARE(caller.integer(u"Genre"_s), 3);
    }

    // A genre in use is deleted only when the collector says so, told how many performers have
    // it; a genre cannot be its own union.
    void genreInUseAsks_data()
    {
        QTest::addColumn<bool>("answer");
        QTest::newRow("no") << false;
        QTest::newRow("yes") << true;
    }
    void genreInUseAsks()
    {
        QFETCH(bool, answer);
        Fixture f;
        QVERIFY(f.actions->open(u"acGenre"_s));
        auto* w = firms_genres::TGenreListFM::instance();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList asked;
        w->askUser = [&asked, answer](const QString& q) {
            asked << q;
            return answer;
        };
        QVERIFY(w->taTable->locate(u"ID"_s, 2));
        w->alMain->update();
        QTest::mouseClick(w->tbMain->widgetForAction(w->acDataDelete), Qt::LeftButton);
        QCOMPARE(asked, QStringList{u"Жанр «Glam» указан у исполнителей: 1 (основной жанр у 1). Удалить его у всех?"_s});
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM Genre WHERE ID = 2"_s).toInt(), answer ? 0 : 1);
        QCOMPARE(f.c().scalar(u"SELECT Genre FROM Performer WHERE ID = 1"_s).isNull(), answer);
        // Unused: no question.
        QVERIFY(w->taTable->locate(u"ID"_s, 3));
        w->alMain->update();
        w->acDataEdit->trigger();
        w->taTable->edit(); // as typing in a field does
        w->taTable->setValue(u"Union"_s, 3);
        w->alMain->update();
        QVERIFY_THROWS_EXCEPTION(db::DbError, w->taTable->post()); // "Сохранить"'s work (an exception through an action's signal leaks Qt's guard)
        QVERIFY(w->taTable->isEditing());
        w->acDataCancel->trigger();
        w->alMain->update();
        QTest::mouseClick(w->tbMain->widgetForAction(w->acDataDelete), Qt::LeftButton);
        QCOMPARE(asked.size(), 1);
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM Genre WHERE ID = 3"_s).toInt(), 0);
    }

    // The genre list in the catalogue's alphabet (not the system's, not the bytes'), also when
    // sorted by a title; a new row is in view while typed and goes to its place when saved; a
    // name typed and cleared again is refused.
    void genreListOrderAndNewRows()
    {
        Fixture f;
        int id = 10;
        for (const char* name : {"Ёлочная", "ambient", "Zen", "яблочная", "Баллада", "ethno", "Ель"})
            f.c().execute(u"INSERT INTO Genre (ID, Name) VALUES (:ID, :N)"_s, {{u"ID"_s, id++}, {u"N"_s, QString::fromUtf8(name)}});
        for (int i = 0; i < 60; ++i)
            f.c().execute(u"INSERT INTO Genre (ID, Name) VALUES (:ID, :N)"_s, {{u"ID"_s, id++}, {u"N"_s, u"Джаз %1"_s.arg(i, 2, 10, QLatin1Char('0'))}});
        QVERIFY(f.actions->open(u"acGenre"_s));
        auto* w = firms_genres::TGenreListFM::instance();
        QVERIFY(QTest::qWaitForWindowExposed(w));
        auto names = [w] {
            QStringList out;
            for (int r = 0; r < w->taTable->recordCount(); ++r) {
                const QString n = w->taTable->rowValue(r, w->taTable->fieldIndex(u"Name"_s)).toString();
                if (!n.startsWith(u"Джаз"_s))
                    out << n;
            }
            return out;
        };
        const QStringList alphabet{u"ambient"_s, u"ethno"_s, u"Glam"_s, u"Hard Rock"_s, u"Rock"_s, u"Zen"_s,
                                   u"Баллада"_s, u"Ёлочная"_s, u"Ель"_s, u"яблочная"_s};
        QCOMPARE(names(), alphabet);
        w->taTable->setIndexFieldNames(u"Name"_s); // as a click on the title sorts
        QCOMPARE(names(), alphabet);
        w->taTable->setIndexFieldNames(QString());

        w->taTable->first();
        w->alMain->update();
        QTest::mouseClick(w->tbMain->widgetForAction(w->acDataInsert), Qt::LeftButton);
        const auto seen = [w] { return w->grTable->viewport()->rect().intersects(w->grTable->visualRect(w->grTable->currentIndex())); };
        QVERIFY(seen());
        QTest::keyClicks(w->edName, u"x"_s);
        w->edName->selectAll();
        QTest::keyClick(w->edName, Qt::Key_Backspace);
        w->alMain->update();
        QVERIFY_THROWS_EXCEPTION(db::DbError, w->taTable->post()); // "Сохранить"'s work (an exception through an action's signal leaks Qt's guard)
        QVERIFY(w->taTable->isEditing());
        QTest::keyClicks(w->edName, u"Blues"_s);
        w->alMain->update();
        w->acDataPost->trigger();
        QCOMPARE(w->taTable->text(u"Name"_s), u"Blues"_s);
        QVERIFY(names().indexOf(u"Blues"_s) == alphabet.indexOf(u"ambient"_s) + 1); // in its place, not at the end
        QVERIFY(seen());
    }

    // An issue kind that issues have stays, and the collector is told how many; one unused goes.
    void issueKindInUseStays()
    {
        Fixture f;
        QVERIFY(f.actions->open(u"acIssueKind"_s));
        auto* kinds = browse::TIssueKindListFM::instance();
        QVERIFY(QTest::qWaitForWindowExposed(kinds));
        QStringList told;
        kinds->tellUser = [&told](const QString& m) { told << m; };
        QVERIFY(kinds->taTable->locate(u"ID"_s, u"LP"_s));
        kinds->alMain->update();
        QTest::mouseClick(kinds->tbMain->widgetForAction(kinds->acDataDelete), Qt::LeftButton);
        QCOMPARE(told, QStringList{u"Вид издания «LP» указан у изданий: 1. Удалить его нельзя."_s});
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM IssueKind WHERE ID = 'LP'"_s).toInt(), 1);
        QVERIFY(kinds->taTable->locate(u"ID"_s, u"SACD"_s));
        kinds->alMain->update();
        QTest::mouseClick(kinds->tbMain->widgetForAction(kinds->acDataDelete), Qt::LeftButton);
        QCOMPARE(told.size(), 1);
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM IssueKind WHERE ID = 'SACD'"_s).toInt(), 0);
    }

    void issueKindsAndWanted()
    {
        Fixture f;
        QVERIFY(f.actions->open(u"acIssueKind"_s));
        auto* kinds = browse::TIssueKindListFM::instance();
        QVERIFY(kinds->taTable->recordCount() > 5);
        QVERIFY(!kinds->edFind->isVisibleTo(kinds));
        f.c().execute(u"UPDATE Album SET Need = 1 WHERE ID = 11"_s);
        QVERIFY(f.actions->open(u"acAlbumNeed"_s));
        auto* need = browse::TAlbumNeedFM::instance();
        QCOMPARE(need->taNeed->recordCount(), 1);
        QTest::keyClick(need->grNeed, Qt::Key_Return);
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 11);
        need->alMain->update();
        // "Альбом" changes the album from its tool bar button; the list shows the change.
        QVERIFY(need->acAlbum->isEnabled());
        QTest::mouseClick(need->tbMain->widgetForAction(need->acAlbum), Qt::LeftButton);
        auto* edit = need->findChild<browse::TAlbumEditFR*>();
        QVERIFY(edit && edit->isOpen());
        edit->taData->edit();
        edit->taData->setValue(u"Title"_s, u"Live Killers (1979)"_s);
        edit->save();
        QCOMPARE(need->taNeed->text(u"Album"_s).contains(u"Live Killers (1979)"_s), true);
        QVERIFY(!need->acMp3->isEnabled()); // waits for the MP3 folder window
    }
};

VINTORA_SHELL_TEST_MAIN(TestDictionaries)
#include "test_dictionaries.moc"
