// The album frames on both servers: the issue-year rule, an album inserted with or without a
// label, the insert saved whole or not at all, the firm search a studio text opens, the album
// edit and search, and a medium.
#include "browse/browsefixture.h"
#include "browse/windows/albumframes.h"
#include "browse/windows/browsewindows.h"
#include "browse/windows/performerframes.h"
#include "catalogue/tdmcombo.h"
#include "firms_genres/windows/firmgenreframes.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "firms_genres/windows/tfirmlistfm.h"
#include "platform/db/dberror.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcoedit.h"
#include "shell/shellfixture.h"

#include <QClipboard>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QtTest>

using namespace vintora;
using namespace Qt::StringLiterals;
using namespace vintora::browse;

namespace {
// A catalogue of either server with the central module and the command catalogue.
struct Fixture {
    test::TestCatalogue cat;
    std::unique_ptr<shell::TMainFM> main = std::make_unique<shell::TMainFM>();
    std::unique_ptr<catalogue::TdmComming> data;
    std::unique_ptr<catalogue::TdmCombo> combo;
    std::unique_ptr<shell::TdmCommingActions> actions;
    QWidget owner;
    explicit Fixture(const QString& backend) : cat(backend)
    {
        if (!cat.available())
            return;
        test::fillBrowseCatalogue(cat.connection());
        data = std::make_unique<catalogue::TdmComming>(cat.url());
        combo = std::make_unique<catalogue::TdmCombo>(data->cnVintora());
        actions = std::make_unique<shell::TdmCommingActions>(data.get());
        registerBrowseWindows();
        firms_genres::registerFirmGenreWindows();
        owner.resize(900, 700);
        owner.show();
    }
    db::Connection& c() { return data->cnVintora(); }
    int count(const QString& sql) { return c().scalar(sql).toInt(); }
};
} // namespace

class TestAlbumFrames : public QObject {
    Q_OBJECT
private slots:
    void issueYear_data()
    {
        QTest::addColumn<QString>("year");
        QTest::addColumn<QString>("kind");
        QTest::newRow("1990") << u"1990"_s << u"LP"_s;
        QTest::newRow("1991") << u"1991"_s << u"CD"_s;
        QTest::newRow("empty") << QString() << u"info"_s;
        QTest::newRow("not a number") << u"199x"_s << u"info"_s;
    }
    void issueYear()
    {
        QFETCH(QString, year);
        QFETCH(QString, kind);
        QCOMPARE(TAlbumInsertFR::issueKindOfYear(year), kind);
        Fixture f(u"sqlite"_s);
        auto* ins = OpenAlbumInsert(&f.owner, u"*"_s, u"Jazz"_s, u"1978"_s, 1, {});
        ins->taIssue->setValue(u"IssueYear"_s, year);
        QCOMPARE(ins->taIssue->text(u"Kind"_s), kind);
    }

    void inserts_data() { test::addBackendColumn(); test::addBackendRows(); }
    void inserts()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgresql") && test::postgresServer().isEmpty())
            QSKIP("PostgreSQL tests skipped: set VINTORA_TEST_PG=postgresql://user@host:port/db");
        Fixture f(backend);
        QVariant saved;
        // Without a label firm or number: one main issue, no label.
        auto* ins = OpenAlbumInsert(&f.owner, u"*"_s, u"Jazz"_s, u"1978"_s, 1, [&saved](const QVariant& v) { saved = v; });
        ins->taIssue->setValue(u"IssueYear"_s, u"1978"_s);
        ins->saveAll();
        QVERIFY(!ins->isOpen());
        const int album = saved.toInt();
        QCOMPARE(f.c().scalar(u"SELECT Title FROM Album WHERE ID = :ID"_s, {{u"ID"_s, album}}).toString(), u"Jazz"_s);
        QCOMPARE(f.c().scalar(u"SELECT RecordYear FROM Album WHERE ID = :ID"_s, {{u"ID"_s, album}}).toString(), u"1978"_s);
        QCOMPARE(f.c().scalar(u"SELECT COUNT(*) FROM AlbumIssue WHERE Album = :ID AND Main = 1"_s, {{u"ID"_s, album}}).toInt(), 1);
        QCOMPARE(f.c().scalar(u"SELECT Kind FROM AlbumIssue WHERE Album = :ID"_s, {{u"ID"_s, album}}).toString(), u"LP"_s);
        QCOMPARE(f.count(u"SELECT COUNT(*) FROM AlbumIssueLabel"_s), 1); // only the fixture's

        // With a label firm and a number: the label is the issue's main one.
        ins = OpenAlbumInsert(&f.owner, u"*"_s, u"The Game"_s, u"1980"_s, 1, [&saved](const QVariant& v) { saved = v; });
        ins->taLabel->setValue(u"Label"_s, 7);
        ins->taLabel->setValue(u"CatalogNumber"_s, u"EMA 795"_s);
        ins->saveAll();
        QCOMPARE(f.c().scalar(u"SELECT l.CatalogNumber FROM AlbumIssueLabel l JOIN AlbumIssue i ON i.ID = l.Issue "
                              "WHERE i.Album = :ID AND l.Main = 1"_s, {{u"ID"_s, saved}}).toString(), u"EMA 795"_s);

        // A label the catalogue refuses (no such firm): nothing is written, the frame keeps what was typed.
        const int albums = f.count(u"SELECT COUNT(*) FROM Album"_s), issues = f.count(u"SELECT COUNT(*) FROM AlbumIssue"_s);
        ins = OpenAlbumInsert(&f.owner, u"*"_s, u"Innuendo"_s, u"1991"_s, 1, {});
        ins->taLabel->setValue(u"Label"_s, 999);
        QVERIFY_THROWS_EXCEPTION(db::DbError, ins->saveAll());
        QVERIFY(ins->isOpen());
        QCOMPARE(ins->taData->text(u"Title"_s), u"Innuendo"_s);
        QCOMPARE(f.count(u"SELECT COUNT(*) FROM Album"_s), albums);
        QCOMPARE(f.count(u"SELECT COUNT(*) FROM AlbumIssue"_s), issues);
        // Mended, it saves.
        ins->taLabel->setValue(u"Label"_s, 7);
        ins->saveAll();
        QCOMPARE(f.count(u"SELECT COUNT(*) FROM Album"_s), albums + 1);
    }

    // Escape in an open drop-down closes only the list; in a closed combo with a value it clears
    // the combo; only then does it give the frame up. The list drops eight rows at most.
    void escapeInLists()
    {
        Fixture f(u"sqlite"_s);
        QVERIFY(QTest::qWaitForWindowExposed(&f.owner));
        f.owner.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&f.owner));
        auto* ins = OpenAlbumInsert(&f.owner, u"*"_s, u"Jazz"_s, u"1978"_s, 1, {});
        shell::TcoDBLookupCombo* kind = ins->cbIssueKind;
        QVERIFY(kind->count() > 8);
        kind->setFocus();
        QTest::keyClick(kind, Qt::Key_Down, Qt::AltModifier);
        QTRY_VERIFY(kind->view()->isVisible());
        const int rowHeight = kind->view()->sizeHintForRow(0);
        QVERIFY(kind->view()->viewport()->height() <= 8 * rowHeight + 2);
        QTest::keyClick(kind->view(), Qt::Key_Escape);
        QTRY_VERIFY(!kind->view()->isVisible());
        QVERIFY(ins->isOpen());
        QCOMPARE(ins->taData->text(u"Title"_s), u"Jazz"_s);

        QVERIFY(!kind->keyValue().isNull());
        QTest::keyClick(kind, Qt::Key_Escape);
        QVERIFY(ins->isOpen());
        QVERIFY(kind->keyValue().isNull());
        QTest::keyClick(kind, Qt::Key_Escape);
        QVERIFY(!ins->isOpen());
    }

    // An album without a title, or its own edition master, is refused and the frame keeps what
    // was typed; a new album takes the kind of the one saved last.
    void albumRowRules()
    {
        Fixture f(u"sqlite"_s);
        const int albums = f.count(u"SELECT COUNT(*) FROM Album"_s);
        auto* ins = OpenAlbumInsert(&f.owner, u"*"_s, QString(), u"1978"_s, 1, {});
        ins->taData->setValue(u"Kind"_s, 3);
        QVERIFY_THROWS_EXCEPTION(db::DbError, ins->saveAll());
        QVERIFY(ins->isOpen());
        QCOMPARE(f.count(u"SELECT COUNT(*) FROM Album"_s), albums);
        ins->taData->setValue(u"Title"_s, u"Jazz"_s);
        ins->saveAll();
        ins = OpenAlbumInsert(&f.owner, u"*"_s, u"News of the World"_s, u"1977"_s, 1, {});
        QCOMPARE(ins->taData->integer(u"Kind"_s), 3);
        QTest::mouseClick(ins->btCancel, Qt::LeftButton);
        QVERIFY(!ins->isOpen());

        auto* edit = OpenAlbumEdit(&f.owner, 12, {});
        edit->taData->edit();
        edit->taData->setValue(u"EditMaster"_s, 12);
        QVERIFY_THROWS_EXCEPTION(db::DbError, edit->save());
        QVERIFY(edit->isOpen());
        QCOMPARE(f.c().scalar(u"SELECT EditMaster FROM Album WHERE ID = 12"_s).toInt(), 11);
        edit->taData->setValue(u"Title"_s, QString());
        edit->taData->setValue(u"EditMaster"_s, 11);
        QVERIFY_THROWS_EXCEPTION(db::DbError, edit->save());
        QCOMPARE(f.c().scalar(u"SELECT Title FROM Album WHERE ID = 12"_s).toString(), u"Live Killers"_s);
    }

    // Typing more than a column holds stops at its width, on both servers: names, a label code,
    // a medium's year.
    void textsKeepToTheirColumns_data() { test::addBackendColumn(); test::addBackendRows(); }
    void textsKeepToTheirColumns()
    {
        QFETCH(QString, backend);
        if (backend == QLatin1String("postgresql") && test::postgresServer().isEmpty())
            QSKIP("PostgreSQL tests skipped: set VINTORA_TEST_PG=postgresql://user@host:port/db");
        Fixture f(backend);
        const QString long160 = QString(160, QLatin1Char('x'));
        auto typeInto = [](QLineEdit* edit, const QString& text) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        };
        auto* performer = OpenPerformerEdit(&f.owner, false, QString(), 5, {});
        typeInto(performer->edFirstName, long160.left(45));
        typeInto(performer->edLastName, long160);
        performer->save();
        QCOMPARE(f.c().scalar(u"SELECT LENGTH(FirstName) FROM Performer WHERE ID = 5"_s).toInt(), 30);
        QCOMPARE(f.c().scalar(u"SELECT LENGTH(LastName) FROM Performer WHERE ID = 5"_s).toInt(), 100);

        auto* firm = firms_genres::OpenFirmEdit(&f.owner, false, QString(), 7, {});
        typeInto(firm->edLabelCode, u"LC0123456789"_s);
        firm->save();
        QCOMPARE(f.c().scalar(u"SELECT LabelCode FROM Firm WHERE ID = 7"_s).toString(), u"LC012"_s);

        auto* medium = OpenMediumEdit(&f.owner, 11, 30, {});
        typeInto(medium->edYear, u"196512"_s);
        medium->save();
        QCOMPARE(f.c().scalar(u"SELECT Year FROM Medium WHERE ID = 30"_s).toString(), u"1965"_s);
    }

    // A studio text opens the firm search with it; the firm chosen fills the label.
    void studioOpensTheFirmSearch()
    {
        Fixture f(u"sqlite"_s);
        auto* ins = OpenAlbumInsert(&f.owner, u"EMI"_s, u"Jazz"_s, u"1978"_s, 1, {});
        auto* find = f.owner.findChild<firms_genres::TFirmFindFR*>();
        QVERIFY(find && find->isOpen());
        QCOMPARE(find->edFind->text(), u"EMI"_s);
        find->choose();
        QCOMPARE(ins->taLabel->integer(u"Label"_s), 7);
    }

    // The edit frame changes the album; the search started with nothing takes the clipboard.
    void editAndSearch()
    {
        Fixture f(u"sqlite"_s);
        QVariant saved;
        auto* edit = OpenAlbumEdit(&f.owner, 13, [&saved](const QVariant& v) { saved = v; });
        QCOMPARE(edit->edMainIssue->text(), QString());
        edit->taData->edit();
        edit->taData->setValue(u"Title"_s, u"bohemian rhapsody"_s);
        edit->btCase->click();
        QCOMPARE(edit->taData->text(u"Title"_s), u"Bohemian Rhapsody"_s);
        edit->taData->setValue(u"EditMaster"_s, 10);
        edit->save();
        QCOMPARE(saved.toInt(), 13);
        QCOMPARE(f.c().scalar(u"SELECT EditMaster FROM Album WHERE ID = 13"_s).toInt(), 10);
        QApplication::clipboard()->setText(u"killers"_s);
        QVariant chosen;
        auto* find = OpenAlbumFind(&f.owner, false, QString(), [&chosen](const QVariant& v) { chosen = v; });
        QCOMPARE(find->edFind->text(), u"killers"_s);
        QCOMPARE(find->taChoice->recordCount(), 2);
        find->choose();
        QCOMPARE(chosen.toInt(), 11);
    }

    void medium()
    {
        Fixture f(u"sqlite"_s);
        QVariant saved;
        auto* m = OpenMediumEdit(&f.owner, 13, -1, [&saved](const QVariant& v) { saved = v; });
        QCOMPARE(m->edAlbum->text(), u"Bohemian Rhapsody"_s);
        m->taData->setValue(u"Kind"_s, u"MN"_s);
        m->taData->setValue(u"Number"_s, u"EMI 2375"_s);
        // The maker picked in the firm list: "Вернуть" puts it into the field.
        m->btFabricator->click();
        auto* firms = firms_genres::TFirmListFM::instance();
        QVERIFY(firms);
        QVERIFY(firms->taTable->locate(u"ID"_s, 7));
        firms->alMain->update();
        firms->acBack->trigger();
        QCOMPARE(m->taData->integer(u"Fabricator"_s), 7);
        delete firms;
        m->save();
        QCOMPARE(f.c().scalar(u"SELECT Kind FROM Medium WHERE ID = :ID"_s, {{u"ID"_s, saved}}).toString(), u"MN"_s);
        QCOMPARE(f.c().scalar(u"SELECT Fabricator FROM Medium WHERE ID = :ID"_s, {{u"ID"_s, saved}}).toInt(), 7);
        QCOMPARE(f.c().scalar(u"SELECT Album FROM Medium WHERE ID = :ID"_s, {{u"ID"_s, saved}}).toInt(), 13);
    }
};

VINTORA_SHELL_TEST_MAIN(TestAlbumFrames)
#include "test_albumframes.moc"
