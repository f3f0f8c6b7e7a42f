// The firm, genre and web-address frames: a new firm from a search text, the synonym a search
// keeps (and the one it does not), a new genre, the founder of a firm, a web address from the
// clipboard and the name it gets from its site.
#include "browse/browsefixture.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tinterneteditfr.h"
#include "firms_genres/windows/firmgenreframes.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "firms_genres/windows/tfirmdetailfr.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/shellfixture.h"

#include <QClipboard>
#include <QLineEdit>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using namespace vintora::firms_genres;

namespace {
struct Fixture : test::ShellFixture {
    QWidget owner;
    Fixture()
    {
        test::fillBrowseCatalogue(c());
        browse::registerBrowseWindows();
        registerFirmGenreWindows();
        owner.resize(900, 600);
        owner.show();
    }
    ~Fixture() { delete browse::TDetailFM::instance(); }
    QVariant synonym(const QString& key) { return c().scalar(u"SELECT Object FROM Synonym WHERE \"Key\" = :K"_s, {{u"K"_s, key}}); }
};
} // namespace

class TestFirmGenreFrames : public QObject {
    Q_OBJECT
private slots:
    // Two lower-case words become the new firm's name and short name, each word capitalised;
    // saved, the search finds it.
    void newFirmFromSearchText()
    {
        Fixture f;
        QVariant chosen;
        auto* find = OpenFirmFind(&f.owner, true, false, u"blue note"_s, [&chosen](const QVariant& id) { chosen = id; });
        QCOMPARE(find->edFind->text(), u"blue note"_s);
        QCOMPARE(find->taChoice->recordCount(), 0);
        find->alChoice->update();
        QVERIFY(find->btAppend->isVisible()); // "Добавить" as the collector sees it
        QTest::mouseClick(find->btAppend, Qt::LeftButton);
        auto* edit = f.owner.findChild<TFirmEditFR*>();
        QVERIFY(edit && edit->isOpen());
        QCOMPARE(edit->taData->text(u"Name"_s), u"Blue Note"_s);
        QCOMPARE(edit->taData->text(u"ShortName"_s), u"Blue Note"_s);
        edit->save();
        QCOMPARE(find->edFind->text(), u"Blue Note"_s);
        QCOMPARE(find->taChoice->recordCount(), 1);
        find->choose();
        QCOMPARE(chosen.toInt(), 1); // the first free key
        QCOMPARE(f.synonym(u"S|blue note"_s).toInt(), 1);
    }

    // A search opened with a text keeps it as the chosen firm's synonym; the detail frame's
    // search does not.
    void firmSynonyms()
    {
        Fixture f;
        auto* find = OpenFirmFind(&f.owner, true, false, u"E.M.I."_s, {});
        find->edFind->setText(u"emi"_s);
        QCOMPARE(find->taChoice->recordCount(), 1);
        find->choose();
        QCOMPARE(f.synonym(u"S|E.M.I."_s).toInt(), 7);

        browse::ShowDetail(u"S"_s, 7, u"*"_s, true);
        auto* detail = browse::TDetailFM::instance()->frame<TFirmDetailFR>(u'S');
        detail->alMain->update();
        QVERIFY(detail->imFind->isEnabled());
        detail->imFind->trigger(); // opened with the firm's name
        auto* own = browse::TDetailFM::instance()->findChild<TFirmFindFR*>();
        QVERIFY(own && own->isOpen());
        QCOMPARE(own->edFind->text(), u"EMI"_s);
        own->choose();
        QVERIFY(f.synonym(u"S|EMI"_s).isNull());
        QCOMPARE(browse::TDetailFM::instance()->currentFrame()->ObjectID, 7);
    }

    // The founder frame from the firm page: the founder chosen by search, the relation saved.
    void founder()
    {
        Fixture f;
        f.c().execute(u"INSERT INTO Firm (ID, Name) VALUES (8, 'Parlophone')"_s);
        browse::ShowDetail(u"S"_s, 8, u"*"_s, true);
        auto* detail = browse::TDetailFM::instance()->frame<TFirmDetailFR>(u'S');
        QVERIFY(QTest::qWaitForWindowExposed(browse::TDetailFM::instance()));
        browse::TDetailFM::instance()->activateWindow();
        detail->grLink->setFocus();
        detail->alMain->update();
        QVERIFY(detail->acURLParent->isEnabled());
        detail->acURLParent->trigger();
        auto* parent = browse::TDetailFM::instance()->findChild<TFirmParentEditFR*>();
        QVERIFY(parent && parent->isOpen());
        parent->btFirm->click();
        auto* find = browse::TDetailFM::instance()->findChild<TFirmFindFR*>(u"FirmFindFR"_s);
        QVERIFY(find);
        find->edFind->setText(u"EMI"_s);
        find->choose();
        QCOMPARE(parent->taData->integer(u"Parent"_s), 7);
        parent->save();
        QCOMPARE(f.c().scalar(u"SELECT Parent FROM FirmParent WHERE Firm = 8"_s).toInt(), 7);
        QCOMPARE(detail->taLink->recordCount(), 1);
        QCOMPARE(detail->taLink->integer(u"IID"_s), 7);
    }

    // A genre frame for a key it does not find, named "*": a new row, a new key, no name. The
    // performer genre editor's search keeps "G|" + its text.
    void genres()
    {
        Fixture f;
        auto* edit = OpenGenreEdit(&f.owner, u"*"_s, 99, {});
        QCOMPARE(edit->taData->integer(u"ID"_s), 3);
        QVERIFY(edit->taData->isNull(u"Name"_s) || edit->taData->text(u"Name"_s).isEmpty());
        edit->taData->setValue(u"Name"_s, u"Jazz"_s);
        edit->save();
        auto* find = OpenGenreFind(&f.owner, true, false, u"джаз"_s, {});
        find->alChoice->update();
        QVERIFY(find->btAppend->isVisible());
        find->edFind->setText(u"jaz"_s);
        QCOMPARE(find->taChoice->recordCount(), 1);
        find->choose();
        QCOMPARE(f.synonym(u"G|джаз"_s).toInt(), 3);
    }

    void webAddress_data()
    {
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QString>("saved");
        QTest::newRow("\"//\" becomes http") << u"//example.org/band"_s << QString() << u"http://example.org/band"_s << u"example.org"_s;
        QTest::newRow("https address") << u"https://www.discogs.example/a/1"_s << QString() << u"https://www.discogs.example/a/1"_s
                                       << u"www.discogs.example"_s;
        QTest::newRow("plain text is the name") << u"Официальный сайт"_s << u"Официальный сайт"_s << QString() << u"Официальный сайт"_s;
    }
    void webAddress()
    {
        QFETCH(QString, clipboard);
        QFETCH(QString, name);
        QFETCH(QString, url);
        QFETCH(QString, saved);
        Fixture f;
        QApplication::clipboard()->setText(clipboard);
        QVariant id;
        auto* edit = browse::OpenInternetEdit(&f.owner, u"P"_s, 1, -1, [&id](const QVariant& v) { id = v; });
        QCOMPARE(edit->taData->text(u"URL"_s), url);
        QCOMPARE(edit->taData->text(u"Name"_s), name);
        QCOMPARE(edit->taData->text(u"Kind"_s), u"P"_s);
        edit->save();
        QVERIFY(!id.isNull());
        QCOMPARE(f.c().scalar(u"SELECT Name FROM Internet WHERE ID = :ID"_s, {{u"ID"_s, id}}).toString(), saved);
    }
};

VINTORA_SHELL_TEST_MAIN(TestFirmGenreFrames)
#include "test_firmgenreframes.moc"
