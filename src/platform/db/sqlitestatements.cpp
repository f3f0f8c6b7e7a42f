#include "platform/db/sqlitestatements.h"
#include "platform/db/refusal.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

#include <QFile>
#include <QSet>
#include <cstdio>
#include <sqlite3.h>

namespace vintora::db {

namespace {

// Finishes a statement's run whatever happens, so it holds no lock and can run again.
struct ResetOnExit {
    sqlite3_stmt* statement;
    bool keep;
    ~ResetOnExit()
    {
        if (keep) {
            sqlite3_reset(statement);
            sqlite3_clear_bindings(statement);
        } else {
            sqlite3_finalize(statement);
        }
    }
};

// What the Qt driver takes for NULL when it binds.
bool boundAsNull(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isNull();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isNull();
    return false;
}

// With VINTORA_PLAN_LOG naming a file, the plan of every select text is appended to it the
// first time the text runs: how a benchmark or a developer checks that the lists read indexes.
void logPlan(sqlite3* db, const QString& sql)
{
    static const QString file = qEnvironmentVariable("VINTORA_PLAN_LOG");
    if (file.isEmpty())
        return;
    static QSet<QString> seen;
    if (seen.contains(sql))
        return;
    seen.insert(sql);
    const QByteArray text = "EXPLAIN QUERY PLAN " + sql.toUtf8();
    sqlite3_stmt* plan = nullptr;
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &plan, nullptr) != SQLITE_OK) {
        sqlite3_finalize(plan);
        return;
    }
    QByteArray out = "\n" + sql.simplified().toUtf8() + '\n';
    while (sqlite3_step(plan) == SQLITE_ROW)
        out += "  " + QByteArray(reinterpret_cast<const char*>(sqlite3_column_text(plan, 3))) + '\n';
    sqlite3_finalize(plan);
    if (FILE* f = std::fopen(QFile::encodeName(file).constData(), "a")) {
        std::fwrite(out.constData(), 1, size_t(out.size()), f);
        std::fclose(f);
    }
}

} // namespace

SqliteStatements::~SqliteStatements()
{
    for (const Statement& s : std::as_const(m_prepared))
        sqlite3_finalize(s.handle);
}

SqliteStatements::Statement& SqliteStatements::statement(const QString& sql, bool keep, Statement& once)
{
    if (!keep) {
        once.handle = prepare(sql);
        return once;
    }
    auto it = m_prepared.find(sql);
    if (it == m_prepared.end()) {
        Statement made;
        made.handle = prepare(sql);
        it = m_prepared.insert(sql, made);
    }
    return it.value();
}

QString catalogueFileProblem(int code)
{
    switch (code & 0xFF) {
    case SQLITE_FULL:
        return QStringLiteral("на диске нет места");
    case SQLITE_READONLY:
        return QStringLiteral("каталог открыт только для чтения");
    case SQLITE_IOERR:
        return QStringLiteral("ошибка чтения или записи диска");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return QStringLiteral("файл каталога повреждён");
    case SQLITE_CANTOPEN:
        return QStringLiteral("файл каталога нельзя открыть");
    }
    return {};
}

void SqliteStatements::fail(const QString& sql) const
{
    const QString message = QString::fromUtf8(sqlite3_errmsg(m_db)).trimmed();
    // A fault of the file itself is said as such, naming the file; the statement that met it
    // says nothing to the collector.
    if (const QString problem = catalogueFileProblem(sqlite3_extended_errcode(m_db)); !problem.isEmpty())
        throw DbError(QStringLiteral("Каталог \"%1\": %2 (%3).")
                          .arg(QString::fromUtf8(sqlite3_db_filename(m_db, "main")), problem, message));
    if (const QString refused = refusalText(message, sql); !refused.isEmpty())
        throw DbError(refused);
    throw DbError(QStringLiteral("%1\n%2").arg(message, sql.simplified().left(400)));
}

sqlite3_stmt* SqliteStatements::prepare(const QString& sql)
{
    logPlan(m_db, sql);
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK || !statement) {
        sqlite3_finalize(statement);
        fail(sql);
    }
    return statement;
}

void SqliteStatements::bind(Statement& s, const Params& params, const QString& sql)
{
    // A text is run again and again with parameters of the same names: where they go is looked
    // up when the names change, not at every run.
    bool same = s.names.size() == params.size();
    for (qsizetype i = 0; same && i < params.size(); ++i)
        same = s.names.at(i) == params.at(i).name;
    if (!same) {
        s.names.clear();
        s.indexes.clear();
        for (const Param& p : params) {
            const QByteArray name = ':' + Params::bareName(p.name).toUtf8();
            s.names.append(p.name);
            s.indexes.append(sqlite3_bind_parameter_index(s.handle, name.constData()));
        }
    }
    sqlite3_stmt* const statement = s.handle;
    for (qsizetype i = 0; i < params.size(); ++i) {
        const Param& p = params.at(i);
        const int index = s.indexes.at(i);
        if (index == 0)
            continue;
        const QVariant v = Connection::bindable(p.value);
        int rc = SQLITE_OK;
        if (boundAsNull(v)) {
            rc = sqlite3_bind_null(statement, index);
        } else {
            switch (v.typeId()) {
            case QMetaType::Int:
            case QMetaType::UInt:
            case QMetaType::LongLong:
            case QMetaType::ULongLong:
            case QMetaType::Short:
            case QMetaType::UShort:
                rc = sqlite3_bind_int64(statement, index, v.toLongLong());
                break;
            case QMetaType::Double:
            case QMetaType::Float:
                rc = sqlite3_bind_double(statement, index, v.toDouble());
                break;
            case QMetaType::QByteArray: {
                const QByteArray bytes = v.toByteArray();
                rc = sqlite3_bind_blob(statement, index, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
                break;
            }
            default: {
                const QByteArray text = v.toString().toUtf8();
                rc = sqlite3_bind_text(statement, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            }
            }
        }
        if (rc != SQLITE_OK)
            fail(sql);
    }
}

RowSet SqliteStatements::select(const QString& sql, const Params& params, qsizetype maxRows)
{
    // Texts without parameters may be built on the fly; only those with parameters are kept.
    const bool keep = !params.isEmpty();
    Statement once;
    Statement& s = statement(sql, keep, once);
    sqlite3_stmt* const statement = s.handle;
    const ResetOnExit done{statement, keep};
    bind(s, params, sql);

    RowSet result;
    int rc = maxRows == 0 ? SQLITE_DONE : sqlite3_step(statement);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        fail(sql);
    // The columns are read after the first step: a kept text is prepared again there when the
    // schema changed, and its columns may change with it.
    const int n = sqlite3_column_count(statement);
    const int prepared = sqlite3_stmt_status(statement, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (s.columnsOf != prepared || s.columns.size() != n) {
        s.columns.clear();
        s.columns.reserve(n);
        for (int i = 0; i < n; ++i) {
            // As the Qt driver names them: without double quotes.
            s.columns << QString::fromUtf8(sqlite3_column_name(statement, i)).remove(u'"');
        }
        s.columnsOf = prepared;
    }
    result.columns = s.columns;
    for (; rc == SQLITE_ROW; rc = sqlite3_step(statement)) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                row << QVariant(qlonglong(sqlite3_column_int64(statement, i)));
                break;
            case SQLITE_FLOAT:
                row << QVariant(sqlite3_column_double(statement, i));
                break;
            case SQLITE_NULL:
                row << QVariant(QMetaType::fromType<QString>());
                break;
            case SQLITE_BLOB: {
                const char* data = static_cast<const char*>(sqlite3_column_blob(statement, i));
                row << QVariant(QByteArray(data, sqlite3_column_bytes(statement, i)));
                break;
            }
            default: {
                const char* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
                row << QVariant(QString::fromUtf8(text, sqlite3_column_bytes(statement, i)));
            }
            }
        }
        result.rows << std::move(row);
        if (maxRows >= 0 && result.rows.size() >= maxRows) {
            // A statement that writes (INSERT … RETURNING) is run to its end: its writes, and
            // outside a transaction its commit, may still fail (a full disk), and a key read
            // before that must not pass for a row written.
            if (!sqlite3_stmt_readonly(statement)) {
                while ((rc = sqlite3_step(statement)) == SQLITE_ROW) {
                }
                if (rc != SQLITE_DONE)
                    fail(sql);
            }
            return result;
        }
    }
    if (rc != SQLITE_DONE)
        fail(sql);
    return result;
}

int SqliteStatements::execute(const QString& sql, const Params& params, bool keep)
{
    keep = keep || !params.isEmpty();
    Statement once;
    Statement& s = statement(sql, keep, once);
    const ResetOnExit done{s.handle, keep};
    bind(s, params, sql);
    int rc;
    while ((rc = sqlite3_step(s.handle)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE)
        fail(sql);
    return sqlite3_changes(m_db);
}

} // namespace vintora::db
