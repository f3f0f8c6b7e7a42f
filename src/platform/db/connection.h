#pragma once
#include "platform/db/dberror.h"
#include "platform/db/params.h"
#include "platform/db/rowset.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <memory>

namespace vintora::db {

enum class Dialect { SQLite, PostgreSQL };

// The default catalogue: a SQLite file in the user's data folder.
QString defaultDatabaseUrl();

// The one connection to the catalogue. SQL texts are written once in the portable subset
// ("||", COALESCE, LIMIT, double-quoted "Order"/"Union"/"Key"/"Do") with ":Name" parameters;
// on PostgreSQL a parameter whose type the server cannot infer (":p IS NULL", a bare select
// list entry) must be written CAST(:p AS type).
// Values are bound, never spliced: booleans bind as 0/1 (flag columns are small integers on both
// servers), date-times as "yyyy-MM-ddTHH:mm:ss.zzz" local time.
// Every failure is raised as DbError with the server's text.
class SqliteStatements;

class Connection {
public:
    // url: "sqlite:///absolute/path.db", "sqlite::memory:" or "postgresql://user[:pw]@host[:port]/name".
    static std::unique_ptr<Connection> open(const QString& url);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    Dialect dialect() const { return m_dialect; }
    const QString& url() const { return m_url; }
    QSqlDatabase database() const;
    // SQLite: write-ahead logging, so that a second copy of the program (the lone import window)
    // works beside the first. Called once the file is known to be a catalogue: the switch
    // rewrites the file's header, and a file of something else must stay as it was.
    void useWriteAheadLog();
    // A SQLite catalogue opened for reading only (its file or folder cannot be written).
    bool isReadOnly() const { return m_readOnly; }

    // Runs a select and hands back the positioned-before-first query.
    QSqlQuery query(const QString& sql, const Params& params = {});
    // Runs a select and reads every row.
    RowSet select(const QString& sql, const Params& params = {});
    // Runs a statement that returns no rows; gives the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // First column of the first row; an invalid QVariant when there is no row.
    QVariant scalar(const QString& sql, const Params& params = {});
    // Runs an INSERT and gives the ID the server assigned (the statement gets "RETURNING ID").
    qint64 insertReturningId(const QString& sql, const Params& params = {});

    // Transactions nest: the outermost is a real transaction, inner ones are savepoints.
    void begin();
    // A transaction that only reads, closed by commit: on SQLite a deferred BEGIN, which takes
    // no write lock (writers go on beside it) and reads the catalogue as its first read found it.
    void beginRead();
    // Inside a transaction: waits for the catalogue's other writers that choose keys (an import
    // on another computer) to commit, and keeps them waiting until this transaction ends. On
    // SQLite BEGIN IMMEDIATE does this already; PostgreSQL takes a transaction-long advisory
    // lock, so that two writers never choose the same first free key.
    void takeWriterTurn();
    void commit();
    void rollback();
    int transactionDepth() const { return m_depth; }
    // Counts the outermost transactions begun: tells whether two moments lie inside the same one.
    quint64 transactionSerial() const { return m_transactions; }

    // The dialect functions the SQL texts rely on.
    QDateTime getDate() const;                 // GETDATE(): now, local time, milliseconds
    QDateTime encyclPublicateNull(int days) const; // the spread publication mark (see schema notes)
    int emptyId(const QString& kind);          // dbo.EmptyID: first free key of "P","A","I","F","G"
    static QString keyTable(const QString& kind); // the table whose keys emptyId gives for a kind

    // Columns the server computes for a table (generated columns); cached.
    const QStringList& generatedColumns(const QString& table);
    // Declared column types of a table in lower case ("varchar(100)", "flag", "datetime"); cached.
    const QList<QPair<QString, QString>>& columnTypes(const QString& table);
    // The literal defaults of a table's columns (numbers and texts), by lower-case column name:
    // what a new row will be stored with when its field stays empty.
    const QHash<QString, QVariant>& columnDefaults(const QString& table);
    bool tableExists(const QString& table);

    // Canonical text form of a value bound to SQL (booleans 0/1, date-times ISO local).
    static QVariant bindable(const QVariant& value);
    // Reads a stored date-time, whichever form the server handed it in.
    static QDateTime toDateTime(const QVariant& value);
    // A stored wall-clock time read as UTC, in milliseconds since the epoch; -1 for none. The
    // stored text form is read without a time zone lookup (thousands of rows a second).
    static qint64 toUtcMSecs(const QVariant& value);

private:
    Connection(Dialect dialect, const QString& url, const QString& name);
    QSqlQuery& cachedStatement(const QString& sql);
    static void bind(QSqlQuery& query, const Params& params);
    void configureSqlite();
    [[noreturn]] void fail(const QSqlQuery& query, const QString& sql) const;
    void executeTransactionText(const QString& sql);

    Dialect m_dialect;
    bool m_readOnly = false;
    QString m_url;
    QString m_name;
    int m_depth = 0;
    quint64 m_transactions = 0;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_statements;
    std::unique_ptr<SqliteStatements> m_sqlite; // selects of an SQLite catalogue
    QHash<QString, QStringList> m_generated;
    QHash<QString, QHash<QString, QVariant>> m_defaults;
    QHash<QString, QList<QPair<QString, QString>>> m_types;
};

// Rolls the transaction back unless commit() was called.
class Transaction {
public:
    explicit Transaction(Connection& connection) : m_connection(connection) { m_connection.begin(); }
    ~Transaction()
    {
        if (!m_done) {
            try {
                m_connection.rollback();
            } catch (...) {
                // A failed rollback on unwinding must not end the program; the server drops it.
            }
        }
    }
    void commit()
    {
        m_connection.commit();
        m_done = true;
    }
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

private:
    Connection& m_connection;
    bool m_done = false;
};

} // namespace vintora::db
