// The routines of the browsing windows on both servers: the performer list's rows, order, marks
// and the performer a row's detail shows, and where find-as-you-type lands.
#include "browse/browseroutines.h"
#include "platform/db/routines.h"
#include "support/testcatalogue.h"

#include <QtTest>

using namespace vintora;

class TestBrowseRoutines : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { browse::registerRoutines(); }

    void performerList_data() { test::addBackendColumn(); test::addBackendRows(); }
    void performerList()
    {
        QFETCH(QString, backend);
        VINTORA_OPEN_CATALOGUE(cat, backend);
        auto& c = cat.connection();
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, FirstName, Text) VALUES (1, 'Цой', 'Виктор', 'биография')"));
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Publication) VALUES (2, 'Кино', :P)"),
                  {{QStringLiteral("P"), c.getDate()}});
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Text, Publication) VALUES (3, 'abba', 'x', :P)"),
                  {{QStringLiteral("P"), c.getDate()}});
        c.execute(QStringLiteral("INSERT INTO Performer (ID, LastName, Main, Text) VALUES (4, 'КИНО', 2, '')"));
        const db::RowSet r = db::callRoutine(c, QStringLiteral("ListPerformerByName"), {});
        QStringList order;
        for (qsizetype i = 0; i < r.size(); ++i)
            order << r.value(i, QStringLiteral("LastName")).toString();
        QCOMPARE(order, (QStringList{QStringLiteral("abba"), QStringLiteral("Кино"), QStringLiteral("КИНО"), QStringLiteral("Цой")}));
        auto row = [&r](int id) {
            for (qsizetype i = 0; i < r.size(); ++i)
                if (r.value(i, QStringLiteral("ID")).toInt() == id)
                    return i;
            return qsizetype(-1);
        };
        // Marks: notes 1, publication 2, both 3, neither empty (an empty note is none).
        QCOMPARE(r.value(row(1), QStringLiteral("NoteIcon")).toInt(), 1);
        QCOMPARE(r.value(row(2), QStringLiteral("NoteIcon")).toInt(), 2);
        QCOMPARE(r.value(row(3), QStringLiteral("NoteIcon")).toInt(), 3);
        QVERIFY(r.value(row(4), QStringLiteral("NoteIcon")).isNull());
        // A name variant shows its main entry.
        QCOMPARE(r.value(row(4), QStringLiteral("GoID")).toInt(), 2);
        QCOMPARE(r.value(row(1), QStringLiteral("GoID")).toInt(), 1);
        QCOMPARE(r.value(row(1), QStringLiteral("FirstName")).toString(), QStringLiteral("Виктор"));
    }

    void findAsYouType_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("row");
        QTest::newRow("one letter") << QStringLiteral("К") << 1;
        QTest::newRow("two letters") << QStringLiteral("Ки") << 1;
        QTest::newRow("case as typed") << QStringLiteral("КИ") << 2;
        QTest::newRow("blanks trimmed") << QStringLiteral("  Цо ") << 3;
        QTest::newRow("nothing begins so") << QStringLiteral("Я") << -1;
        QTest::newRow("lower case finds no capital") << QStringLiteral("цой") << -1;
    }
    void findAsYouType()
    {
        QFETCH(QString, text);
        QFETCH(int, row);
        db::RowSet r;
        r.columns = QStringList{QStringLiteral("ID"), QStringLiteral("LastName")};
        for (const char* name : {"abba", "Кино", "КИНО", "Цой"})
            r.rows << QVariantList{int(r.rows.size() + 1), QString::fromUtf8(name)};
        QCOMPARE(browse::findAsYouType(r, text), row);
    }
};

QTEST_GUILESS_MAIN(TestBrowseRoutines)
#include "test_browseroutines.moc"
