// The data-set layer on both servers: states, write-back, defaults, navigation and helpers.
#include "platform/db/dataset.h"
#include "platform/db/connection.h"
#include "platform/db/dberror.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/fielddefaults.h"
#include "platform/db/routines.h"
#include "platform/db/tcoptable.h"
#include "platform/os/settings.h"
#include "support/testcatalogue.h"

#include <QSignalSpy>
#include <QStandardPaths>
#include <QtTest>

using namespace vintora;
using vintora::db::DataSet;
using vintora::db::DataSetState;

class TestDataSet : public QObject {
    Q_OBJECT
private slots:
    // Runs once before every test; test mode points QStandardPaths at test-only locations, so
    // anything this suite writes through standard paths stays out of the user's real ones.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void insertEditPost_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Opens on ID 7 against an empty Firm, so the set starts in Browse with no row; append, post,
    // edit, cancel and a second edit then walk it through every state the data set has here.
    void insertEditPost()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        DataSet ds(&cat.connection());
        ds.setSql(QStringLiteral("select * from Firm where ID = :ID"));
        ds.setParam(QStringLiteral("ID"), 7);
        // The spy is attached before open so that the Browse entered by open counts as the first
        // of the three emissions checked below.
        QSignalSpy states(&ds, &DataSet::stateChanged);
        ds.open();
        QCOMPARE(ds.state(), DataSetState::Browse);
        QVERIFY(ds.isEmpty());
        ds.append();
        QCOMPARE(ds.state(), DataSetState::Insert);
        ds.setValue(QStringLiteral("ID"), cat.connection().emptyId(QStringLiteral("F")));
        ds.setValue(QStringLiteral("Name"), QStringLiteral("Мелодия"));
        // Whatever emptyId supplies for the key, the row reads back as ID 1 after the post, which
        // later lines use in their SQL.
        ds.post();
        QCOMPARE(ds.state(), DataSetState::Browse);
        QCOMPARE(ds.integer(QStringLiteral("ID")), 1);
        QCOMPARE(states.count(), 3); // browse, insert, browse

        ds.edit();
        ds.setValue(QStringLiteral("ShortName"), QStringLiteral("Мел"));
        // Cancel drops the pending ShortName, so the field is null again; the second edit below is
        // posted and checked straight from the table, not from the data set's buffer.
        ds.cancel();
        QVERIFY(ds.isNull(QStringLiteral("ShortName")));
        ds.edit();
        ds.setValue(QStringLiteral("ShortName"), QStringLiteral("Мел"));
        ds.post();
        QCOMPARE(cat.connection().scalar(QStringLiteral("SELECT ShortName FROM Firm WHERE ID = 1")).toString(), QStringLiteral("Мел"));

        // Identity tables number their rows themselves; the key comes back after the post.
        DataSet links(&cat.connection());
        links.setTableName(QStringLiteral("FirmParent"));
        links.open();
        // Firm 2 is inserted directly through the connection after links was opened, so the link
        // row below can refer to Firm 1 and Parent 2.
        cat.connection().execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (2, 'EMI')"));
        links.append();
        links.setValue(QStringLiteral("Firm"), 1);
        links.setValue(QStringLiteral("Parent"), 2);
        links.post();
        QVERIFY(links.integer(QStringLiteral("ID")) > 0);
    }

    void computedColumnsReadBackAndReadOnly_data() { test::addBackendColumn(); test::addBackendRows(); }
    // After the post the set must hold what the server computed: NameFull from first and last
    // name, Key from the ID 15, and PlayQuery typed as a Bool whatever the backend stores.
    void computedColumnsReadBackAndReadOnly()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        DataSet ds(&cat.connection());
        ds.setSql(QStringLiteral("select * from Performer where ID = :ID"));
        ds.setParam(QStringLiteral("ID"), 0);
        ds.open();
        ds.append();
        ds.setValue(QStringLiteral("ID"), 15);
        ds.setValue(QStringLiteral("FirstName"), QStringLiteral("Paul"));
        ds.setValue(QStringLiteral("LastName"), QStringLiteral("McCartney"));
        ds.setValue(QStringLiteral("PlayQuery"), true);
        ds.post();
        QCOMPARE(ds.text(QStringLiteral("NameFull")), QStringLiteral("Paul McCartney"));
        QCOMPARE(ds.text(QStringLiteral("Key")), QStringLiteral("P15"));
        QCOMPARE(ds.value(QStringLiteral("PlayQuery")).typeId(), int(QMetaType::Bool));
        QVERIFY(ds.fieldDef(QStringLiteral("NameFull")).readOnly);
        QCOMPARE(ds.fieldDef(QStringLiteral("LastName")).size, 100);
        ds.edit();
        // Writing a read-only computed field is refused with DbError even in Edit; the cancel that
        // follows returns the set to Browse.
        QVERIFY_THROWS_EXCEPTION(db::DbError, ds.setValue(QStringLiteral("NameFull"), QStringLiteral("x")));
        ds.cancel();
    }

    void navigationLocateSort_data() { test::addBackendColumn(); test::addBackendRows(); }
    void navigationLocateSort()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        const char* names[] = {"Beta", "alpha", "Gamma", "beta", "Альфа"};
        int id = 1;
        // Inserts five firms with IDs 1 to 5: Beta odd, alpha even, Gamma odd, beta even, Альфа
        // odd; the comma operator bumps id after each execute.
        for (const char* n : names)
            cat.connection().execute(QStringLiteral("INSERT INTO Firm (ID, Name, ShortName) VALUES (:ID, :N, :S)"),
                                     {{QStringLiteral("ID"), id}, {QStringLiteral("N"), QString::fromUtf8(n)},
                                      {QStringLiteral("S"), id % 2 ? QStringLiteral("odd") : QStringLiteral("even")}}), ++id;
        DataSet ds(&cat.connection());
        ds.setTableName(QStringLiteral("Firm"), {}, QStringLiteral("ID"));
        // The checks below expect the rows in ID order: the first row is current after open and
        // last lands on ID 5.
        ds.open();
        QCOMPARE(ds.recordCount(), 5);
        QCOMPARE(ds.recNo(), 1);
        ds.prior();
        // Moving before the first row sets bof; on this set eof is already true on the last row,
        // and next there leaves the cursor on ID 5.
        QVERIFY(ds.bof());
        ds.last();
        QVERIFY(ds.eof());
        QCOMPARE(ds.integer(QStringLiteral("ID")), 5);
        ds.next();
        QVERIFY(ds.eof());
        QCOMPARE(ds.integer(QStringLiteral("ID")), 5);

        // With default options the match is exact: "beta" finds ID 4, not ID 1 "Beta".
        QVERIFY(ds.locate(QStringLiteral("Name"), QStringLiteral("beta")));
        QCOMPARE(ds.integer(QStringLiteral("ID")), 4);
        // The first option lets case differ, so "BETA" stops at the first row in order, ID 1; the
        // second option accepts a partial value, so "Gam" finds Gamma, ID 3.
        QVERIFY(ds.locate(QStringLiteral("Name"), QStringLiteral("BETA"), {true, false}));
        QCOMPARE(ds.integer(QStringLiteral("ID")), 1);
        QVERIFY(ds.locate(QStringLiteral("Name"), QStringLiteral("Gam"), {false, true}));
        QCOMPARE(ds.integer(QStringLiteral("ID")), 3);
        // Several fields are joined by ";" and given one value each; even plus beta leaves only ID
        // 4, since ID 2 is even but alpha.
        QVERIFY(ds.locate(QStringLiteral("ShortName;Name"), {QStringLiteral("even"), QStringLiteral("beta")}));
        QCOMPARE(ds.integer(QStringLiteral("ID")), 4);
        QVERIFY(!ds.locate(QStringLiteral("Name"), QStringLiteral("Delta")));
        QCOMPARE(ds.integer(QStringLiteral("ID")), 4); // a failed locate stays put

        const auto here = ds.bookmark();
        // Sorts by ShortName ascending, then ID descending; the name list, trailing ";" included,
        // is kept as given. Traced: even gives 4, 2; odd gives 5, 3, 1.
        ds.setIndexFieldNames(QStringLiteral("ShortName;ID DESC;"));
        QCOMPARE(ds.indexFieldNames(), QStringLiteral("ShortName;ID DESC;"));
        QList<int> order;
        for (ds.first(); !ds.eof(); ds.next())
            order << ds.integer(QStringLiteral("ID"));
        QCOMPARE(order, (QList<int>{4, 2, 5, 3, 1}));
        // The bookmark taken before the re-sort still finds ID 4 after it.
        QVERIFY(ds.gotoBookmark(here));
        QCOMPARE(ds.integer(QStringLiteral("ID")), 4);
    }

    void deleteKeepsCursorNextToRow_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Rows o1, o2, o3 are read back in ID order; setCurrentRow(1) is zero-based here, so it
    // selects o2.
    void deleteKeepsCursorNextToRow()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        for (int i = 1; i <= 3; ++i)
            cat.connection().execute(QStringLiteral("INSERT INTO Substitute (Old, New) VALUES (:O, 'x')"),
                                     {{QStringLiteral("O"), QStringLiteral("o%1").arg(i)}});
        DataSet ds(&cat.connection());
        ds.setTableName(QStringLiteral("Substitute"), {}, QStringLiteral("ID"));
        ds.open();
        ds.setCurrentRow(1);
        // Deleting a middle row moves to the one after it (o3); deleting the last row then moves
        // back to the one before it (o1), leaving one row in the table.
        ds.deleteRecord();
        QCOMPARE(ds.text(QStringLiteral("Old")), QStringLiteral("o3"));
        ds.deleteRecord();
        QCOMPARE(ds.text(QStringLiteral("Old")), QStringLiteral("o1"));
        QCOMPARE(cat.connection().scalar(QStringLiteral("SELECT COUNT(*) FROM Substitute")).toInt(), 1);
    }

    void refusedDeleteKeepsRow_data() { test::addBackendColumn(); test::addBackendRows(); }
    // Album 1 refers to Performer 1, so the server refuses the delete; deleteByKey lets the
    // DbError through and the performer row stays.
    void refusedDeleteKeepsRow()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'Queen')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title) VALUES (1, 1, 1, 'Jazz')"));
        DataSet ds(&c);
        ds.setTableName(QStringLiteral("Performer"));
        ds.open();
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::deleteByKey(ds, QStringLiteral("Performer"), QStringLiteral("ID")));
        QCOMPARE(c.scalar(QStringLiteral("SELECT COUNT(*) FROM Performer")).toInt(), 1);
    }

    void deleteByKeyStatement()
    {
        // The key is quoted in the built statement even when given as the integer 15.
        QCOMPARE(db::deleteByKeyStatement(QStringLiteral("Track"), QStringLiteral("ID"), 15),
                 QStringLiteral("DELETE FROM Track WHERE ID = '15'"));
    }

    // A routine is called by the name it was added under or by its bare name, in any case,
    // with or without ";1" and "dbo."; a routine added again answers under every one of them.
    void routineNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("as added") << QStringLiteral("TestNamed");
        QTest::newRow("with ;1") << QStringLiteral("TestNamed;1");
        QTest::newRow("other case") << QStringLiteral("testnamed");
        QTest::newRow("dbo. and ;1") << QStringLiteral("dbo.TestNamed;1");
        QTest::newRow("spaces around") << QStringLiteral(" TestNamed ");
    }
    // The registry is one shared instance, so every data row adds TestNamed again; each row's
    // first call returning 1 shows that a later add replaces an earlier entry under the same name.
    void routineNames()
    {
        QFETCH(QString, name);
        auto& registry = db::RoutineRegistry::instance();
        // Builds routines that each return one row with a single column N holding n, so the two
        // registrations can be told apart by their answer.
        const auto answering = [](int n) {
            return [n](db::Connection&, const db::RoutineArgs&) {
                db::RowSet r;
                r.columns << QStringLiteral("N");
                r.rows << QVariantList{n};
                return r;
            };
        };
        // An in-memory SQLite connection only serves as the argument the routine signature
        // requires.
        const auto c = db::Connection::open(QStringLiteral("sqlite://:memory:"));
        registry.add(QStringLiteral("TestNamed"), answering(1));
        QCOMPARE(registry.call(*c, name, {}).value(0, QStringLiteral("N")).toInt(), 1);
        // "testnamed;1" resolves to the same entry as "TestNamed", so after this add every
        // spelling in the data rows answers 2.
        registry.add(QStringLiteral("testnamed;1"), answering(2));
        QCOMPARE(registry.call(*c, name, {}).value(0, QStringLiteral("N")).toInt(), 2);
        // A name that is only longer than a registered one does not match, and an unknown routine
        // throws DbError.
        QVERIFY_THROWS_EXCEPTION(db::DbError, registry.call(*c, QStringLiteral("TestNamedNot"), {}));
    }

    // A routine's "@XX" and a text's ":XX" name the same value, whatever the case.
    void paramNames_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("asked");
        QTest::addColumn<bool>("found");
        QTest::newRow("@ given, bare asked") << QStringLiteral("@AL") << QStringLiteral("AL") << true;
        QTest::newRow(": against @, other case") << QStringLiteral(":al") << QStringLiteral("@AL") << true;
        QTest::newRow("prefixes repeated") << QStringLiteral("@@a") << QStringLiteral(":A") << true;
        QTest::newRow("longer name") << QStringLiteral("@AL") << QStringLiteral("ALB") << false;
        QTest::newRow("prefix inside") << QStringLiteral("A@L") << QStringLiteral("AL") << false;
    }
    void paramNames()
    {
        QFETCH(QString, given);
        QFETCH(QString, asked);
        QFETCH(bool, found);
        // One parameter named by the given spelling with value 5; lookups by the asked spelling
        // must find it or, failing that, give an empty QVariant and the default -1.
        const db::Params params{{given, 5}};
        QCOMPARE(params.contains(asked), found);
        QCOMPARE(params.value(asked), found ? QVariant(5) : QVariant());
        QCOMPARE(db::RoutineArgs(params).integer(asked, -1), found ? 5 : -1);
        // Set on a copy: the list it shares its rows with keeps its value.
        db::Params copy = params;
        copy.set(asked, 7);
        QCOMPARE(params.value(given).toInt(), 5);
        QCOMPARE(copy.value(asked).toInt(), 7);
        // When the two spellings name the same value, set replaces that entry and the size stays
        // 1; otherwise it adds a second entry.
        QCOMPARE(copy.size(), found ? 1 : 2);
    }

    void openWithParams_data() { test::addBackendColumn(); test::addBackendRows(); }
    void openWithParams()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        QList<QVariantList> seen;
        // Registered under the bare name, the routine records the three values it receives each
        // time it is called; the data set below names it with ";1".
        db::RoutineRegistry::instance().add(QStringLiteral("TestEcho"), [&](db::Connection&, const db::RoutineArgs& a) {
            seen << QVariantList{a.value(QStringLiteral("A")), a.value(QStringLiteral("B")), a.value(QStringLiteral("C"))};
            db::RowSet r;
            r.columns << QStringLiteral("N");
            r.rows << QVariantList{1};
            return r;
        });
        DataSet ds(&cat.connection());
        ds.setRoutine(QStringLiteral("TestEcho;1"));
        ds.params() = db::Params{{QStringLiteral("@A"), 9}, {QStringLiteral("@B"), 9}, {QStringLiteral("@C"), 9}};
        // Values fill the parameters in order: A gets 5 and B gets "x" from the QChar; C, given no
        // value, comes through null rather than keeping its preset 9.
        db::openWithParams(ds, {5, QChar(u'x')});
        QCOMPARE(seen.size(), 1);
        QCOMPARE(seen[0][0].toInt(), 5);
        QCOMPARE(seen[0][1].toString(), QStringLiteral("x"));
        QVERIFY(seen[0][2].isNull());
        QVERIFY(ds.isActive());
        QVERIFY(ds.isReadOnly());
        try {
            // A QSize has no parameter form; the error message carries the QMetaType number, and
            // the data set is left closed.
            db::openWithParams(ds, {QVariant(QSize(1, 1))});
            QFAIL("a size has no parameter form");
        } catch (const db::DbError& e) {
            QCOMPARE(e.message(), QStringLiteral("Неопределённый тип параметра (%1).").arg(int(QMetaType::QSize)));
        }
        QVERIFY(!ds.isActive());
    }

    void masterDetail_data() { test::addBackendColumn(); test::addBackendRows(); }
    void masterDetail()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'A'), (2, 'B')"));
        c.execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title) VALUES (1, 1, 1, 'x'), (2, 2, 1, 'y'), (3, 2, 1, 'z')"));
        DataSet master(&c), detail(&c);
        master.setTableName(QStringLiteral("Performer"), {}, QStringLiteral("ID"));
        detail.setSql(QStringLiteral("SELECT ID, Title FROM Album WHERE Performer = :PL ORDER BY ID"));
        // PL in the detail's SQL is taken from the master's ID field; the detail is never opened
        // explicitly, and opening or moving the master fills it.
        detail.setMaster(&master, {{QStringLiteral("PL"), QStringLiteral("ID")}});
        master.open();
        // Performer 1 has one album; after next, Performer 2 has two, and ORDER BY ID makes "y"
        // the current one.
        QCOMPARE(detail.recordCount(), 1);
        master.next();
        QCOMPARE(detail.recordCount(), 2);
        QCOMPARE(detail.text(QStringLiteral("Title")), QStringLiteral("y"));
        QVERIFY(detail.isReadOnly());
    }

    void assignFieldIfChanged_data() { test::addBackendColumn(); test::addBackendRows(); }
    void assignFieldIfChanged()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        cat.connection().execute(QStringLiteral("INSERT INTO Firm (ID, Name) VALUES (1, 'EMI')"));
        DataSet ds(&cat.connection());
        ds.setTableName(QStringLiteral("Firm"));
        ds.open();
        // Assigning the value the field already holds starts no edit; a different value puts the
        // set in Edit, and a null assignment leaves the field null until the post.
        db::assignFieldIfChanged(ds, QStringLiteral("Name"), QStringLiteral("EMI"));
        QCOMPARE(ds.state(), DataSetState::Browse);
        db::assignFieldIfChanged(ds, QStringLiteral("Name"), QStringLiteral("Parlophone"));
        QCOMPARE(ds.state(), DataSetState::Edit);
        db::assignFieldIfChanged(ds, QStringLiteral("ShortName"), QVariant());
        QVERIFY(ds.isNull(QStringLiteral("ShortName")));
        ds.post();
        QCOMPARE(ds.text(QStringLiteral("Name")), QStringLiteral("Parlophone"));
    }

    // Rows are built by hand to add a given value and its expected outcome to each backend; the
    // stored PlayQuery is 1.
    void assignFlagIfChanged_data()
    {
        QTest::addColumn<QString>("backend");
        QTest::addColumn<QVariant>("given");
        QTest::addColumn<bool>("changes");
        for (const char* b : {"sqlite", "postgresql"}) {
            const QString backend = QString::fromLatin1(b);
            // true, 1 and "True" all equal the stored flag, so no edit starts; false, 0 and
            // "False" differ, start an edit, and post a false flag.
            QTest::addRow("%s true", b) << backend << QVariant(true) << false;
            QTest::addRow("%s 1", b) << backend << QVariant(1) << false;
            QTest::addRow("%s True", b) << backend << QVariant(QStringLiteral("True")) << false;
            QTest::addRow("%s false", b) << backend << QVariant(false) << true;
            QTest::addRow("%s 0", b) << backend << QVariant(0) << true;
            QTest::addRow("%s False", b) << backend << QVariant(QStringLiteral("False")) << true;
        }
    }
    void assignFlagIfChanged()
    {
        QFETCH(QString, backend);
        QFETCH(QVariant, given);
        QFETCH(bool, changes);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        cat.connection().execute(QStringLiteral("INSERT INTO Performer (ID, LastName, PlayQuery) VALUES (1, 'A', 1)"));
        DataSet ds(&cat.connection());
        ds.setTableName(QStringLiteral("Performer"));
        ds.open();
        db::assignFieldIfChanged(ds, QStringLiteral("PlayQuery"), given);
        QCOMPARE(ds.state(), changes ? DataSetState::Edit : DataSetState::Browse);
        if (changes) {
            ds.post();
            QCOMPARE(ds.value(QStringLiteral("PlayQuery")).toBool(), false);
        }
    }

    void fieldDefaults_data() { test::addBackendColumn(); test::addBackendRows(); }
    void fieldDefaults()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        // In both shown pairs the result is the form name without its leading T and trailing FR,
        // then the component name without ta, then Default.
        QCOMPARE(db::defaultsValueName(QStringLiteral("TAlbumEditFR"), QStringLiteral("taData")),
                 QStringLiteral("AlbumEditDataDefault"));
        QCOMPARE(db::defaultsValueName(QStringLiteral("TExportDataParameterFR"), QStringLiteral("taQuery")),
                 QStringLiteral("ExportDataParameterQueryDefault"));
        // The value name includes the backend, so the two data rows keep separate stored values;
        // removing it first makes the first load find nothing stored.
        const QString name = QStringLiteral("TestRoleEdit%1Default").arg(backend);
        os::programSettings()->remove(name);
        cat.connection().execute(QStringLiteral("INSERT INTO Performer (ID, LastName) VALUES (1, 'A')"));
        cat.connection().execute(QStringLiteral("INSERT INTO Album (ID, Performer, Kind, Title) VALUES (1, 1, 1, 'x')"));
        DataSet ds(&cat.connection());
        ds.setSql(QStringLiteral("select * from AlbumRole where ID = :ID"));
        ds.setParam(QStringLiteral("ID"), 0);
        ds.setFieldDefault(QStringLiteral("Role"), QStringLiteral("*"));
        // Defaults are given as expression text; "True" reaches the Boolean Play and Member fields
        // as true.
        ds.setFieldDefault(QStringLiteral("Play"), QStringLiteral("True"));
        ds.setFieldDefault(QStringLiteral("Member"), QStringLiteral("True"));
        ds.open();
        ds.append();
        db::loadFieldDefaults(ds, name); // nothing stored: the default expressions
        QCOMPARE(ds.text(QStringLiteral("Role")), QStringLiteral("*"));
        QCOMPARE(ds.value(QStringLiteral("Play")).toBool(), true);
        ds.setValue(QStringLiteral("Album"), 1);
        ds.setValue(QStringLiteral("Performer"), 1);
        ds.setValue(QStringLiteral("Role"), QStringLiteral("вокал"));
        ds.setValue(QStringLiteral("Member"), false);
        ds.post();
        // Saves the values just posted; the next append loads them back, so Role and Member come
        // back as вокал and false instead of their expressions.
        db::saveFieldDefaults(ds, name);
        ds.append();
        db::loadFieldDefaults(ds, name);
        QCOMPARE(ds.text(QStringLiteral("Role")), QStringLiteral("вокал"));
        QCOMPARE(ds.value(QStringLiteral("Member")).toBool(), false);
        ds.cancel();
        // Fewer stored values than remembered fields: the rest from their expressions.
        os::writeBinaryValue(name, os::encodeValues({QStringLiteral("бас")}));
        ds.append();
        db::loadFieldDefaults(ds, name);
        QCOMPARE(ds.text(QStringLiteral("Role")), QStringLiteral("бас"));
        QCOMPARE(ds.value(QStringLiteral("Member")).toBool(), true);
        ds.cancel();
    }

    void parameterTable()
    {
        const QString name = QStringLiteral("TestQueryParamsDefault");
        os::programSettings()->remove(name);
        // A one-row in-memory parameter table; each field names its column, optional caption,
        // type, size and default text, and loadParameters fills the row from the stored value or
        // from those defaults.
        db::TcoPTable t;
        t.setValueName(name);
        t.addField({QStringLiteral("Filter"), QStringLiteral("Фильтр"), QMetaType::QString, 50, false, false, QStringLiteral("*"), {}});
        t.addField({QStringLiteral("Limit"), {}, QMetaType::Int, 0, false, false, QStringLiteral("100"), {}});
        t.addField({QStringLiteral("Since"), {}, QMetaType::QDateTime, 0, false, false, {}, {}});
        t.loadParameters();
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(t.text(QStringLiteral("Filter")), QStringLiteral("*"));
        QCOMPARE(t.integer(QStringLiteral("Limit")), 100);
        // Since has no default text, yet the loaded row holds today's date.
        QCOMPARE(t.value(QStringLiteral("Since")).toDateTime().date(), QDate::currentDate());
        t.edit();
        t.setValue(QStringLiteral("Filter"), QStringLiteral("Q"));
        t.setValue(QStringLiteral("Limit"), 7);
        t.saveParameters();
        // A second table with the same value name but only Filter and Limit reads back the saved Q
        // and 7.
        db::TcoPTable again;
        again.setValueName(name);
        again.addField({QStringLiteral("Filter"), {}, QMetaType::QString, 50, false, false, QStringLiteral("*"), {}});
        again.addField({QStringLiteral("Limit"), {}, QMetaType::Int, 0, false, false, QStringLiteral("100"), {}});
        again.loadParameters();
        QCOMPARE(again.text(QStringLiteral("Filter")), QStringLiteral("Q"));
        QCOMPARE(again.integer(QStringLiteral("Limit")), 7);
    }
};

// Runs the tests under a core application with no GUI.
QTEST_GUILESS_MAIN(TestDataSet)
#include "test_dataset.moc"
