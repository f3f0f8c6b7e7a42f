#pragma once
#include "platform/db/params.h"
#include "platform/db/rowset.h"

#include <QHash>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace vintora::db {

// Reads rows of an SQLite catalogue straight through the library, for the selects a
// connection runs again and again: the Qt driver's row cache, its conversion of every text to
// UTF-16 inside SQLite and a variant per value twice over cost more than the reading itself.
// Values come out as the Qt driver gives them (NULL as a null text, integers as 64 bits,
// texts, blobs as bytes), so callers cannot tell the two apart.
// What is wrong with a catalogue's file for an SQLite result code (a full disk, read-only,
// damaged); empty for a fault of another kind.
QString catalogueFileProblem(int code);

class SqliteStatements {
public:
    explicit SqliteStatements(sqlite3* db) : m_db(db) {}
    ~SqliteStatements();
    SqliteStatements(const SqliteStatements&) = delete;
    SqliteStatements& operator=(const SqliteStatements&) = delete;

    // Every row, or the first maxRows of them. A text with parameters is prepared once and kept.
    RowSet select(const QString& sql, const Params& params, qsizetype maxRows = -1);
    // Runs a statement to its end and returns the rows it changed. A text with parameters, or
    // one the caller marks as one of a few (the transaction texts), is prepared once and kept.
    int execute(const QString& sql, const Params& params, bool keep = false);

private:
    // A prepared text with what its runs need again: its column names and where the parameters
    // of its last run went.
    struct Statement {
        sqlite3_stmt* handle = nullptr;
        QStringList columns;
        int columnsOf = -1; // the statement's re-preparation they were read from (-1: not read)
        QStringList names;
        QList<int> indexes;
    };
    Statement& statement(const QString& sql, bool keep, Statement& once);
    sqlite3_stmt* prepare(const QString& sql);
    void bind(Statement& statement, const Params& params, const QString& sql);
    [[noreturn]] void fail(const QString& sql) const;

    sqlite3* m_db;
    QHash<QString, Statement> m_prepared;
};

} // namespace vintora::db
