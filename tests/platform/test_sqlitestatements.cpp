// Rows read straight through SQLite are the rows the Qt driver gives: the same columns, the
// same values of the same types, and the same parameters taken for NULL.
#include "platform/db/connection.h"

#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace vintora;

class TestSqliteStatements : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsTheDriver_data();
    void sameAsTheDriver();
    void scalarAndErrors();
    void storedTimeAsUtc_data();
    void storedTimeAsUtc();
    void keptStatements();
    void readTransactionLetsWritersOn();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<db::Connection> m_c;
};

void TestSqliteStatements::initTestCase()
{
    m_c = db::Connection::open(u"sqlite://"_s + m_dir.filePath(u"t.db"_s));
    m_c->useWriteAheadLog();
    m_c->execute(u"CREATE TABLE T (ID INTEGER PRIMARY KEY, N INTEGER, R REAL, S VARCHAR(20), B BLOB)"_s);
    m_c->execute(u"INSERT INTO T VALUES (1, 7, 1.5, 'Ёжик', x'00FF')"_s);
    m_c->execute(u"INSERT INTO T VALUES (2, NULL, NULL, '', x'')"_s);
    m_c->execute(u"INSERT INTO T VALUES (3, -9000000000, 0, NULL, NULL)"_s);
}

void TestSqliteStatements::sameAsTheDriver_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QVariant>("value");
    QTest::newRow("every kind of value") << u"SELECT * FROM T ORDER BY ID"_s << QVariant();
    QTest::newRow("expressions, dotted and quoted names")
        << u"SELECT t.ID, COUNT(*), COALESCE(t.N, t.\"ID\"), t.S || '!', t.\"S\" FROM T t GROUP BY t.ID"_s
                                                 << QVariant();
    QTest::newRow("null text binds NULL") << u"SELECT COUNT(*), :V IS NULL FROM T WHERE S IS :V"_s << QVariant(QString());
    QTest::newRow("empty text binds empty") << u"SELECT COUNT(*), :V IS NULL FROM T WHERE S = :V"_s << QVariant(u""_s);
    QTest::newRow("invalid binds NULL") << u"SELECT :V IS NULL"_s << QVariant();
    QTest::newRow("integer") << u"SELECT ID FROM T WHERE N < :V"_s << QVariant(10);
    QTest::newRow("boolean as 0/1") << u"SELECT :V + 0"_s << QVariant(true);
    QTest::newRow("date-time as text") << u"SELECT :V"_s << QVariant(QDateTime(QDate(2026, 12, 12), QTime(13, 5, 7, 9)));
    QTest::newRow("bytes as blob") << u"SELECT typeof(:V), length(:V)"_s << QVariant(QByteArray("\\0a", 2));
    QTest::newRow("Cyrillic text") << u"SELECT ID FROM T WHERE S = :V"_s << QVariant(u"Ёжик"_s);
}

void TestSqliteStatements::sameAsTheDriver()
{
    QFETCH(QString, sql);
    QFETCH(QVariant, value);
    const bool bound = sql.contains(u":V"_s);
    const db::Params params = bound ? db::Params{{u"V"_s, value}} : db::Params{};
    const db::RowSet direct = m_c->select(sql, params);

    QSqlQuery q(m_c->database());
    QVERIFY(q.prepare(sql));
    if (bound)
        q.bindValue(u":V"_s, db::Connection::bindable(value));
    QVERIFY(q.exec());
    QStringList columns;
    for (int i = 0; i < q.record().count(); ++i)
        columns << q.record().fieldName(i);
    QCOMPARE(direct.columns, columns);
    qsizetype row = 0;
    while (q.next()) {
        QVERIFY(row < direct.size());
        for (int i = 0; i < columns.size(); ++i) {
            const QVariant mine = direct.rows.at(row).at(i);
            const QVariant theirs = q.value(i);
            QCOMPARE(mine.typeId(), theirs.typeId());
            QCOMPARE(mine.isNull(), theirs.isNull());
            QCOMPARE(mine, theirs);
        }
        ++row;
    }
    QCOMPARE(direct.size(), row);
    // A kept statement runs again with other values and gives the same.
    QCOMPARE(m_c->select(sql, params).rows, direct.rows);
}

void TestSqliteStatements::scalarAndErrors()
{
    QCOMPARE(m_c->scalar(u"SELECT S FROM T WHERE ID = :ID"_s, {{u"ID"_s, 1}}).toString(), u"Ёжик"_s);
    QVERIFY(!m_c->scalar(u"SELECT S FROM T WHERE ID = :ID"_s, {{u"ID"_s, 99}}).isValid());
    QCOMPARE(m_c->insertReturningId(u"INSERT INTO T (N) VALUES (:N)"_s, {{u"N"_s, 5}}), qint64(4));
    try {
        m_c->select(u"SELECT Nope FROM T WHERE ID = :ID"_s, {{u"ID"_s, 1}});
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(u"no such column: Nope"_s), qPrintable(e.message()));
        QVERIFY(e.message().contains(u"SELECT Nope FROM T"_s));
    }
    // A statement that failed in the middle of its rows runs again.
    const QString failsOnOne = u"SELECT ID, CASE WHEN ID = 1 THEN abs(-9223372036854775808) END FROM T WHERE ID >= :ID ORDER BY ID DESC"_s;
    try {
        m_c->select(failsOnOne, {{u"ID"_s, 1}});
        QFAIL("no error");
    } catch (const db::DbError& e) {
        QVERIFY2(e.message().contains(u"integer overflow"_s), qPrintable(e.message()));
    }
    QCOMPARE(m_c->select(failsOnOne, {{u"ID"_s, 2}}).size(), qsizetype(3));
}

// Kept texts remember their columns and where their parameters go: a run with the parameters
// given in another order or under other names, a schema change under a kept text, writes with
// their changed-row counts, and a failed write that leaves its statement ready for the next run.
void TestSqliteStatements::keptStatements()
{
    m_c->execute(u"CREATE TABLE K (ID INTEGER PRIMARY KEY, A INTEGER, B TEXT UNIQUE)"_s);
    const QString insert = u"INSERT INTO K (A, B) VALUES (:A, :B)"_s;
    QCOMPARE(m_c->execute(insert, {{u"A"_s, 1}, {u"B"_s, u"one"_s}}), 1);
    QCOMPARE(m_c->execute(insert, {{u"B"_s, u"two"_s}, {u"A"_s, 2}}), 1); // the other order
    QCOMPARE(m_c->execute(insert, {{u"@A"_s, 3}, {u"B"_s, u"three"_s}}), 1); // a routine's name
    QCOMPARE(m_c->execute(insert, {{u"B"_s, u"four"_s}}), 1);                  // A left NULL
    QCOMPARE(m_c->select(u"SELECT A, B FROM K ORDER BY ID"_s).rows,
             (QList<QVariantList>{{1, u"one"_s}, {2, u"two"_s}, {3, u"three"_s}, {QVariant(QMetaType::fromType<QString>()), u"four"_s}}));
    try {
        m_c->execute(insert, {{u"A"_s, 5}, {u"B"_s, u"one"_s}});
        QFAIL("no error");
    } catch (const db::DbError& e) {
        // Said as the refusal it is, the statement kept for the log.
        QVERIFY2(e.message().contains(u"уже есть (K.B)"_s) && !e.message().contains(u"INSERT"_s), qPrintable(e.message()));
    }
    QCOMPARE(m_c->execute(insert, {{u"A"_s, 5}, {u"B"_s, u"five"_s}}), 1);
    QCOMPARE(m_c->execute(u"UPDATE K SET A = A * 10 WHERE A < :Top"_s, {{u"Top"_s, 3}}), 2);

    const QString kept = u"SELECT * FROM K WHERE ID = :ID"_s;
    QCOMPARE(m_c->select(kept, {{u"ID"_s, 1}}).columns, (QStringList{u"ID"_s, u"A"_s, u"B"_s}));
    m_c->execute(u"ALTER TABLE K ADD COLUMN C TEXT DEFAULT 'c'"_s);
    const db::RowSet after = m_c->select(kept, {{u"ID"_s, 1}});
    QCOMPARE(after.columns, (QStringList{u"ID"_s, u"A"_s, u"B"_s, u"C"_s}));
    QCOMPARE(after.rows, (QList<QVariantList>{{1, 10, u"one"_s, u"c"_s}}));
}

// A reading transaction takes no write lock: a writer that will not wait at all still commits
// beside it, and the reader goes on seeing the catalogue as it first read it.
void TestSqliteStatements::readTransactionLetsWritersOn()
{
    const auto reader = db::Connection::open(u"sqlite://"_s + m_dir.filePath(u"t.db"_s));
    reader->beginRead();
    const int before = reader->scalar(u"SELECT COUNT(*) FROM T"_s).toInt();
    m_c->execute(u"PRAGMA busy_timeout=0"_s);
    m_c->begin();
    m_c->execute(u"INSERT INTO T (ID) VALUES (99)"_s);
    m_c->commit();
    QCOMPARE(reader->scalar(u"SELECT COUNT(*) FROM T"_s).toInt(), before);
    reader->commit();
    QCOMPARE(reader->transactionDepth(), 0);
    reader->beginRead();
    QCOMPARE(reader->scalar(u"SELECT COUNT(*) FROM T"_s).toInt(), before + 1);
    reader->commit();
    m_c->execute(u"DELETE FROM T WHERE ID = 99"_s);
    m_c->execute(u"PRAGMA busy_timeout=15000"_s);
}

// A stored time is read as UTC whatever the time zone of the process, by the quick path for the
// stored text and through the general one for anything else.
void TestSqliteStatements::storedTimeAsUtc_data()
{
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<qint64>("expected");
    const auto utc = [](int y, int mo, int d, int h, int mi, int s, int ms) {
        return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms), Qt::UTC).toMSecsSinceEpoch();
    };
    QTest::newRow("stored text") << QVariant(u"2024-02-29T23:59:58.123"_s) << utc(2024, 2, 29, 23, 59, 58, 123);
    QTest::newRow("without milliseconds") << QVariant(u"1999-12-31T00:00:01"_s) << utc(1999, 12, 31, 0, 0, 1, 0);
    QTest::newRow("space for T") << QVariant(u"2001-06-15 12:30:00.005"_s) << utc(2001, 6, 15, 12, 30, 0, 5);
    QTest::newRow("before 1970") << QVariant(u"1965-03-01T08:00:00.000"_s) << utc(1965, 3, 1, 8, 0, 0, 0);
    QTest::newRow("a date-time value") << QVariant(QDateTime(QDate(2010, 1, 2), QTime(3, 4, 5))) << utc(2010, 1, 2, 3, 4, 5, 0);
    QTest::newRow("no such day") << QVariant(u"2023-02-29T10:00:00"_s) << qint64(-1);
    QTest::newRow("not a time") << QVariant(u"yesterday"_s) << qint64(-1);
    QTest::newRow("null") << QVariant(QMetaType(QMetaType::QString)) << qint64(-1);
}

void TestSqliteStatements::storedTimeAsUtc()
{
    QFETCH(QVariant, stored);
    QFETCH(qint64, expected);
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Vladivostok");
    const qint64 got = db::Connection::toUtcMSecs(stored);
    qputenv("TZ", zone);
    QCOMPARE(got, expected);
}

QTEST_GUILESS_MAIN(TestSqliteStatements)
#include "test_sqlitestatements.moc"
