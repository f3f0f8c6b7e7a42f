#include "platform/db/connection.h"
#include "platform/db/refusal.h"
#include "platform/db/sqlitestatements.h"
#include "platform/os/clock.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>
#include <QUuid>

#include <sqlite3.h>

namespace vintora::db {

namespace {

// The one text form of stored date-times: bindable writes it, GETDATE returns it and toUtcMSecs
// reads its 19- or 23-character shape back, so all three must change together.
const QString kDateTimeFormat = QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz");

// GETDATE() and EncyclPublicateNull(n) on SQLite; PostgreSQL gets them as SQL functions.
void sqliteGetDate(sqlite3_context* ctx, int, sqlite3_value**)
{
    // A statement that compares rows with the time asks for it once a row: the text is made
    // once a millisecond, by each thread for itself.
    thread_local qint64 madeAt = -1;
    // thread_local keeps one cache per thread, so no lock is needed; SQLITE_TRANSIENT makes SQLite
    // copy the bytes, so the buffer may be rebuilt on a later call.
    thread_local QByteArray text;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // The cache is keyed on the epoch millisecond, so two calls in the same millisecond share one
    // text and a call in the next millisecond rebuilds it.
    if (now != madeAt) {
        madeAt = now;
        text = os::localNow().toString(kDateTimeFormat).toLatin1();
    }
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

void sqliteEncyclPublicateNull(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // The argument is a count of days added to the local time now; a negative count goes back, so
    // EncyclPublicateNull(-7) gives the time a week ago in the stored text form.
    const int days = sqlite3_value_int(argv[0]);
    const QByteArray text = os::localNow().addDays(days).toString(kDateTimeFormat).toLatin1();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// Case-insensitive comparison for every letter (Cyrillic too), as the collector's server compares.
void sqliteLower(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    // NULL in gives NULL out, as the built-in lower does, so comparisons with NULL keep their
    // usual result.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    // The byte count is passed explicitly, and QString::toLower applies full Unicode case mapping;
    // SQLite's built-in lower folds only ASCII letters.
    const QByteArray text = QString::fromUtf8(raw, sqlite3_value_bytes(argv[0])).toLower().toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}

// The same as sqliteLower, with upper-case mapping.
void sqliteUpper(sqlite3_context* ctx, int, sqlite3_value** argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto* raw = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const QByteArray text = QString::fromUtf8(raw, sqlite3_value_bytes(argv[0])).toUpper().toUtf8();
    sqlite3_result_text(ctx, text.constData(), int(text.size()), SQLITE_TRANSIENT);
}


} // namespace

QString defaultDatabaseUrl()
{
    // Qt returns an empty string when it cannot name an application data folder, so a fixed folder
    // under the home directory is used instead.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/Korvalen/Vintora");
    return QStringLiteral("sqlite://") + QDir(folder).absoluteFilePath(QStringLiteral("vintora.db"));
}

Connection::Connection(Dialect dialect, const QString& url, const QString& name)
    : m_dialect(dialect), m_url(url), m_name(name)
{
}

Connection::~Connection()
{
    // Cached and SQLite-side prepared statements still hold the database handle, so they must be
    // released before it is closed.
    m_statements.clear();
    m_sqlite.reset(); // its statements go before the database closes
    {
        // The copy from QSqlDatabase::database must be gone before removeDatabase, because Qt
        // warns about, and keeps, a connection still referenced; the inner scope ends it first.
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

std::unique_ptr<Connection> Connection::open(const QString& url)
{
    // Each Connection registers its own uniquely named Qt connection, so several catalogues or
    // threads can each have one at once.
    const QString name = QStringLiteral("vintora-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    if (url.startsWith(QLatin1String("sqlite:"))) {
        QString path = url.mid(7);
        if (path.startsWith(QLatin1String("//")))
            path = path.mid(2);
        if (path.isEmpty())
            throw DbError(QStringLiteral("Не указан файл каталога в адресе \"%1\".").arg(url));
        // A catalogue the user may only read (read-only media, a colleague's copy) is opened for
        // reading; in a folder that cannot be written, as a file nobody changes, since SQLite
        // could not make the write-ahead log's files beside it.
        bool readOnly = false, immutable = false;
        // An in-memory database has no file or folder to check or create.
        if (path != QLatin1String(":memory:")) {
            const QFileInfo info(path);
            const bool folderWritable = QFileInfo(info.absolutePath()).isWritable();
            // An existing file that cannot be written, or one in a folder that cannot be written,
            // is opened read-only. Only the second case is also immutable, so a writable file in a
            // read-only folder gets both flags.
            if (info.exists() && (!info.isWritable() || !folderWritable)) {
                readOnly = true;
                immutable = !folderWritable;
            } else if (!QDir().mkpath(info.absolutePath())) {
                throw DbError(QStringLiteral("Нельзя создать папку \"%1\".").arg(info.absolutePath()));
            }
        }
        // SQLite counts its memory under one lock shared by every connection of the process;
        // nothing here reads the count, and connections used from two threads (the export
        // reads ahead on its own) would queue on that lock at every allocation. It can be
        // switched off only before the library's first use; later calls change nothing.
        static const int memoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
        // Being a function-local static, the configuration call runs once per process, before the
        // first connection is opened.
        Q_UNUSED(memoryCountOff);
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        // immutable=1 is only read from a URI filename, hence the fully encoded file URL and
        // QSQLITE_OPEN_URI; encoding keeps spaces and other reserved characters of the path
        // intact.
        if (immutable) {
            db.setDatabaseName(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded)
                               + QStringLiteral("?immutable=1"));
            db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000;QSQLITE_OPEN_READONLY;QSQLITE_OPEN_URI"));
        } else {
            db.setDatabaseName(path);
            db.setConnectOptions(readOnly ? QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000;QSQLITE_OPEN_READONLY")
                                          : QStringLiteral("QSQLITE_BUSY_TIMEOUT=15000"));
        }
        // The Connection exists before the open is tried, so on any throw below its destructor
        // removes the registered Qt connection name.
        std::unique_ptr<Connection> c(new Connection(Dialect::SQLite, url, name));
        c->m_readOnly = readOnly;
        if (!db.open()) {
            const QString reason = db.lastError().text();
            db = QSqlDatabase(); // the connection is removed with c; no copy may stay behind
            throw DbError(QStringLiteral("Нельзя открыть каталог \"%1\": %2").arg(path, reason));
        }
        // Runs only after a successful open, because the native handle it needs exists only then.
        c->configureSqlite();
        return c;
    }
    if (url.startsWith(QLatin1String("postgresql:")) || url.startsWith(QLatin1String("postgres:"))) {
        const QUrl u(url);
        // Without a host, QPSQL would try a local socket; an explicit host is required instead.
        if (!u.isValid() || u.host().isEmpty())
            throw DbError(QStringLiteral("Неверный адрес каталога \"%1\".").arg(url));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
        db.setHostName(u.host());
        // When the URL gives no port, PostgreSQL's usual port is used.
        db.setPort(u.port(5432));
        db.setUserName(u.userName());
        db.setPassword(u.password());
        // The URL path "/music" names the database "music"; a missing path falls back to
        // "vintora".
        QString dbName = u.path();
        if (dbName.startsWith(QLatin1Char('/')))
            dbName.remove(0, 1);
        db.setDatabaseName(dbName.isEmpty() ? QStringLiteral("vintora") : dbName);
        // A server that takes the connection and never answers must not hang the program:
        // libpq gives up after this many seconds (per address of the host).
        db.setConnectOptions(QStringLiteral("connect_timeout=4"));
        std::unique_ptr<Connection> c(new Connection(Dialect::PostgreSQL, url, name));
        if (!db.open()) {
            const QString reason = db.lastError().text();
            db = QSqlDatabase();
            throw DbError(QStringLiteral("Нельзя подключиться к каталогу \"%1\": %2").arg(url, reason));
        }
        // Keeps server notices, such as the one CREATE SCHEMA IF NOT EXISTS raises for an existing
        // schema, out of the client.
        c->execute(QStringLiteral("SET client_min_messages = WARNING"));
        // "?schema=name" keeps a catalogue in a schema of its own (tests, several catalogues on one server).
        const QString schema = QUrlQuery(u).queryItemValue(QStringLiteral("schema"));
        if (!schema.isEmpty()) {
            // The schema name goes into the SQL text unquoted, so only a plain identifier (letter
            // or underscore first, then letters, digits and underscores) is accepted.
            static const QRegularExpression plain(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!plain.match(schema).hasMatch())
                throw DbError(QStringLiteral("Неверное имя схемы \"%1\".").arg(schema));
            c->execute(QStringLiteral("CREATE SCHEMA IF NOT EXISTS %1").arg(schema));
            // With the schema first on the search path, unqualified table names and
            // current_schema(), used by tableExists and columnTypes, refer to it.
            c->execute(QStringLiteral("SET search_path TO %1").arg(schema));
        }
        return c;
    }
    throw DbError(QStringLiteral("Неизвестный вид адреса каталога \"%1\" (нужен sqlite:// или postgresql://).").arg(url));
}

void Connection::configureSqlite()
{
    QSqlDatabase db = database();
    const QVariant handle = db.driver()->handle();
    // The driver exposes its native handle as a QVariant holding a sqlite3 pointer; when that type
    // is not found, m_sqlite stays null and every query takes the QSqlQuery path.
    if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0) {
        sqlite3* h = *static_cast<sqlite3* const*>(handle.constData());
        if (h) {
            // From here on select, execute and scalar go through SqliteStatements instead of
            // QSqlQuery.
            m_sqlite = std::make_unique<SqliteStatements>(h);
            sqlite3_create_function(h, "GETDATE", 0, SQLITE_UTF8, nullptr, sqliteGetDate, nullptr, nullptr);
            sqlite3_create_function(h, "EncyclPublicateNull", 1, SQLITE_UTF8, nullptr, sqliteEncyclPublicateNull,
                                    nullptr, nullptr);
            // These override SQLite's built-in lower and upper for this connection. They are
            // marked deterministic because they return the same result for the same input, unlike
            // the two time functions.
            sqlite3_create_function(h, "lower", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteLower, nullptr,
                                    nullptr);
            sqlite3_create_function(h, "upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, sqliteUpper, nullptr,
                                    nullptr);
        }
    }
    QSqlQuery q(db);
    q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
    q.exec(QStringLiteral("PRAGMA foreign_keys=ON"));
    q.exec(QStringLiteral("PRAGMA busy_timeout=15000"));
    // A savepoint's journal and the sorts of a select stay in memory: on disk every nested
    // savepoint of a batch (a file inside its batch, a row made inside the file) wrote its
    // pages to a temporary file, dozens of writes a file.
    q.exec(QStringLiteral("PRAGMA temp_store=MEMORY"));
}

void Connection::useWriteAheadLog()
{
    // Changing the journal mode needs write access, so read-only and PostgreSQL connections skip
    // it; it is kept out of open() so callers choose when to switch.
    if (m_dialect != Dialect::SQLite || m_readOnly)
        return;
    QSqlQuery q(database());
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
}

QSqlDatabase Connection::database() const
{
    // false: the registered connection is returned as it is, not reopened.
    return QSqlDatabase::database(m_name, false);
}

QVariant Connection::bindable(const QVariant& value)
{
    // An invalid value binds as a typed null text, so the driver still gets a typed NULL.
    if (!value.isValid())
        return QVariant(QMetaType(QMetaType::QString));
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans are stored as 1 and 0, dates and date-times as text in the stored form, and an
        // invalid date as NULL.
        return value.toBool() ? 1 : 0;
    case QMetaType::QDateTime:
        return value.toDateTime().isValid() ? QVariant(value.toDateTime().toString(kDateTimeFormat))
                                            : QVariant(QMetaType(QMetaType::QString));
    case QMetaType::QDate:
        return value.toDate().isValid() ? QVariant(value.toDate().toString(Qt::ISODate))
                                        : QVariant(QMetaType(QMetaType::QString));
    case QMetaType::QChar:
        return QString(value.toChar());
    default:
        return value;
    }
}

QDateTime Connection::toDateTime(const QVariant& value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    if (value.typeId() == QMetaType::QDate)
        return value.toDate().startOfDay();
    // Stored text is tried as ISO with milliseconds, then plain ISO, then with a space for the T.
    // When all three fail, an invalid QDateTime is returned.
    const QString text = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!dt.isValid())
        dt = QDateTime::fromString(text, Qt::ISODate);
    if (!dt.isValid()) {
        QString t = text;
        t.replace(QLatin1Char(' '), QLatin1Char('T'));
        dt = QDateTime::fromString(t, Qt::ISODateWithMs);
    }
    return dt;
}

qint64 Connection::toUtcMSecs(const QVariant& value)
{
    if (value.isNull())
        return -1;
    // The fast path reads the stored text field by field without building a QDateTime; any other
    // type or shape falls through to toDateTime.
    if (value.typeId() == QMetaType::QString) {
        // yyyy-MM-ddTHH:mm:ss or with .zzz, as stored (a space for the T is taken too)
        const QString text = value.toString();
        const auto digits = [&text](qsizetype at, qsizetype n, int& out) {
            out = 0;
            for (qsizetype i = at; i < at + n; ++i) {
                const char16_t c = text.at(i).unicode();
                if (c < u'0' || c > u'9')
                    return false;
                out = out * 10 + (c - u'0');
            }
            return true;
        };
        int y, mo, d, h, mi, sec, ms = 0;
        // The shape test checks the length (19, or 23 with a dot at index 19) and the separators
        // at 4, 7, 10, 13 and 16, so a short string never reaches the digit reads.
        const bool shapeOk = (text.size() == 19 || (text.size() == 23 && text.at(19) == QLatin1Char('.'))) &&
                             text.at(4) == QLatin1Char('-') && text.at(7) == QLatin1Char('-') &&
                             (text.at(10) == QLatin1Char('T') || text.at(10) == QLatin1Char(' ')) &&
                             text.at(13) == QLatin1Char(':') && text.at(16) == QLatin1Char(':');
        if (shapeOk && digits(0, 4, y) && digits(5, 2, mo) && digits(8, 2, d) && digits(11, 2, h) && digits(14, 2, mi) &&
            digits(17, 2, sec) && (text.size() == 19 || digits(20, 3, ms))) {
            const QDate date(y, mo, d);
            // QDate rejects impossible days such as the 30th of February. The time of day is
            // ((h*60+mi)*60+sec)*1000+ms: 12:34:56.789 gives 45296789, added to the whole days
            // times 86400000.
            if (date.isValid() && h < 24 && mi < 60 && sec < 60)
                return (date.toJulianDay() - 2440588) * 86400000LL + ((h * 60 + mi) * 60 + sec) * 1000LL + ms;
        }
    }
    QDateTime dt = toDateTime(value);
    if (!dt.isValid())
        return -1;
    // setTimeSpec relabels the wall-clock time as UTC without converting it, so both paths give
    // the same number for the same stored text.
    dt.setTimeSpec(Qt::UTC);
    return dt.toMSecsSinceEpoch();
}

void Connection::fail(const QSqlQuery& query, const QString& sql) const
{
    // Never returns. The driver's own message is preferred over Qt's combined text.
    const QSqlError e = query.lastError();
    QString text = e.databaseText().trimmed();
    if (text.isEmpty())
        text = e.text().trimmed();
    bool numeric = false;
    const int code = e.nativeErrorCode().toInt(&numeric);
    // A numeric SQLite code that catalogueFileProblem recognises gives a message about the
    // catalogue file, naming its URL. Otherwise refusalText may give a specific message, and the
    // last resort is the error with the first 400 characters of the simplified SQL.
    if (m_dialect == Dialect::SQLite && numeric) {
        if (const QString problem = catalogueFileProblem(code); !problem.isEmpty())
            throw DbError(QStringLiteral("Каталог \"%1\": %2 (%3).").arg(m_url, problem, text));
    }
    if (const QString refused = refusalText(text, sql); !refused.isEmpty())
        throw DbError(refused);
    throw DbError(QStringLiteral("%1\n%2").arg(text, sql.simplified().left(400)));
}

QSqlQuery& Connection::cachedStatement(const QString& sql)
{
    // Statements are keyed by their exact SQL text, so texts differing only in spacing are
    // prepared separately.
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto q = std::make_shared<QSqlQuery>(database());
        q->setForwardOnly(true);
        // fail throws before the insert, so a statement that failed to prepare is never cached.
        if (!q->prepare(sql))
            fail(*q, sql);
        it = m_statements.insert(sql, q);
    }
    return *it.value();
}

void Connection::bind(QSqlQuery& query, const Params& params)
{
    // Parameter names go through bareName and get a ':' prefix, matching the placeholders in the
    // SQL.
    for (const Param& p : params)
        query.bindValue(QLatin1Char(':') + Params::bareName(p.name), bindable(p.value));
}

QSqlQuery Connection::query(const QString& sql, const Params& params)
{
    // A fresh, uncached query handed to the caller, who steps through its rows.
    QSqlQuery q(database());
    q.setForwardOnly(true);
    if (params.isEmpty()) {
        // Without parameters the text runs as it is: PostgreSQL prepares only data statements.
        if (!q.exec(sql))
            fail(q, sql);
        return q;
    }
    if (!q.prepare(sql))
        fail(q, sql);
    bind(q, params);
    if (!q.exec())
        fail(q, sql);
    return q;
}

RowSet Connection::select(const QString& sql, const Params& params)
{
    if (m_sqlite)
        return m_sqlite->select(sql, params);
    // Without parameters the text runs as it is: PostgreSQL prepares only data statements.
    QSqlQuery direct(database());
    direct.setForwardOnly(true); // rows are read once: no copy of the result is kept
    // A parameterless text runs on a throwaway query; one with parameters reuses the cached
    // prepared statement for that text.
    QSqlQuery& q = params.isEmpty() ? direct : cachedStatement(sql);
    // The comma expression binds first, then executes, inside the one condition.
    if (params.isEmpty() ? !q.exec(sql) : (bind(q, params), !q.exec()))
        fail(q, sql);
    RowSet result;
    const QSqlRecord rec = q.record();
    const int n = rec.count();
    for (int i = 0; i < n; ++i)
        result.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(n);
        for (int i = 0; i < n; ++i)
            row << q.value(i);
        result.rows << row;
    }
    // finish releases the result, so the cached statement can run again on the next call with the
    // same text.
    q.finish();
    return result;
}

int Connection::execute(const QString& sql, const Params& params)
{
    if (m_sqlite)
        return m_sqlite->execute(sql, params);
    // Without parameters the text runs as it is: PostgreSQL prepares only data statements.
    QSqlQuery direct(database());
    direct.setForwardOnly(true);
    QSqlQuery& q = params.isEmpty() ? direct : cachedStatement(sql);
    if (params.isEmpty() ? !q.exec(sql) : (bind(q, params), !q.exec()))
        fail(q, sql);
    // Read before finish, which ends the statement.
    const int affected = q.numRowsAffected();
    q.finish();
    return affected;
}

QVariant Connection::scalar(const QString& sql, const Params& params)
{
    if (m_sqlite) {
        // A limit of one row; with no row or no column, an invalid QVariant is returned, as on the
        // other path.
        const RowSet first = m_sqlite->select(sql, params, 1);
        return first.rows.isEmpty() || first.columns.isEmpty() ? QVariant() : first.rows.first().first();
    }
    // Without parameters the text runs as it is: PostgreSQL prepares only data statements.
    QSqlQuery direct(database());
    direct.setForwardOnly(true);
    QSqlQuery& q = params.isEmpty() ? direct : cachedStatement(sql);
    if (params.isEmpty() ? !q.exec(sql) : (bind(q, params), !q.exec()))
        fail(q, sql);
    QVariant v;
    if (q.next())
        v = q.value(0);
    q.finish();
    return v;
}

qint64 Connection::insertReturningId(const QString& sql, const Params& params)
{
    // The caller's SQL must be a single INSERT that a RETURNING clause can follow; a result with
    // no row throws.
    const QVariant id = scalar(sql + QStringLiteral(" RETURNING ID"), params);
    if (!id.isValid())
        throw DbError(QStringLiteral("Сервер не вернул ключ новой строки.\n") + sql);
    return id.toLongLong();
}

void Connection::executeTransactionText(const QString& sql)
{
    // A handful of texts, run for every savepoint: prepared once.
    if (m_sqlite)
        m_sqlite->execute(sql, {}, true);
    else
        execute(sql);
}

void Connection::begin()
{
    if (m_depth == 0) {
        // On SQLite, BEGIN IMMEDIATE takes the write lock at the start, so waiting for another
        // writer happens here, under the busy timeout, not halfway through. m_transactions counts
        // outermost transactions only.
        executeTransactionText(m_dialect == Dialect::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
        ++m_transactions;
    } else {
        // Savepoints are named by the depth before the increment: begin three times gives BEGIN,
        // vintora_1 and vintora_2, and the matching commit releases vintora_2 first.
        executeTransactionText(QStringLiteral("SAVEPOINT vintora_%1").arg(m_depth));
    }
    ++m_depth;
}

void Connection::takeWriterTurn()
{
    // Only PostgreSQL inside a transaction: the transaction-scoped advisory lock makes writers
    // that use the same key wait for one another, and it is freed at commit or rollback. The outer
    // select makes it a one-row scalar.
    if (m_dialect == Dialect::PostgreSQL && m_depth > 0)
        scalar(QStringLiteral("SELECT 1 FROM (SELECT pg_advisory_xact_lock(7326251)) turn"));
}

void Connection::beginRead()
{
    if (m_depth > 0) {
        begin();
        return;
    }
    // A plain BEGIN, which on SQLite takes no write lock until the first write; nested, beginRead
    // is an ordinary savepoint.
    executeTransactionText(QStringLiteral("BEGIN"));
    ++m_transactions;
    ++m_depth;
}

void Connection::commit()
{
    // commit with nothing open throws, while rollback at depth zero returns quietly, so rollback
    // can be called on any cleanup path.
    if (m_depth <= 0)
        throw DbError(QStringLiteral("Нет открытой транзакции."));
    --m_depth;
    if (m_depth == 0)
        executeTransactionText(QStringLiteral("COMMIT"));
    else
        executeTransactionText(QStringLiteral("RELEASE SAVEPOINT vintora_%1").arg(m_depth));
}

void Connection::rollback()
{
    if (m_depth <= 0)
        return;
    --m_depth;
    if (m_depth == 0) {
        executeTransactionText(QStringLiteral("ROLLBACK"));
    } else {
        // ROLLBACK TO leaves the savepoint in place, so RELEASE follows to remove it and keep the
        // savepoint names in step with m_depth.
        executeTransactionText(QStringLiteral("ROLLBACK TO SAVEPOINT vintora_%1").arg(m_depth));
        executeTransactionText(QStringLiteral("RELEASE SAVEPOINT vintora_%1").arg(m_depth));
    }
}

QDateTime Connection::getDate() const
{
    // Client-side counterparts of the GETDATE and EncyclPublicateNull SQL functions, using the
    // same clock.
    return os::localNow();
}

QDateTime Connection::encyclPublicateNull(int days) const
{
    return getDate().addDays(days);
}

QString Connection::keyTable(const QString& kind)
{
    // Kinds are single letters, taken case- and space-insensitively; F and S both map to Firm, and
    // any other kind throws.
    const QString k = kind.trimmed().toUpper();
    if (k == QLatin1String("P"))
        return QStringLiteral("Performer");
    if (k == QLatin1String("A"))
        return QStringLiteral("Album");
    if (k == QLatin1String("I"))
        return QStringLiteral("AlbumIssue");
    if (k == QLatin1String("F") || k == QLatin1String("S"))
        return QStringLiteral("Firm");
    if (k == QLatin1String("G"))
        return QStringLiteral("Genre");
    throw DbError(QStringLiteral("Неизвестный вид ключа \"%1\".").arg(kind));
}

int Connection::emptyId(const QString& kind)
{
    const QString table = keyTable(kind);
    // Keys are unique: as many positive keys as the highest one means 1..max without a gap, which
    // is the usual case and costs one pass instead of a probe per row.
    const RowSet dense = select(QStringLiteral("SELECT COUNT(*), MAX(ID) FROM %1 WHERE ID > 0").arg(table));
    // An aggregate always returns one row; on an empty table MAX is NULL, counted as 0, so the
    // result is 1.
    const qint64 count = dense.rows.at(0).at(0).toLongLong();
    const qint64 highest = dense.rows.at(0).at(1).isNull() ? 0 : dense.rows.at(0).at(1).toLongLong();
    // IDs 1,2,3 give count 3 and highest 3, so 4. IDs 1,2,4 give count 3 and highest 4, so the
    // query below runs: 1 exists, 3 follows no row, the lowest such ID is 2, and the result is 3.
    if (count == highest)
        return int(highest + 1);
    // The first positive key with no row: 1 when free, else the lowest key whose successor is free.
    const QString sql = QStringLiteral(
        "SELECT CASE WHEN NOT EXISTS (SELECT 1 FROM %1 WHERE ID = 1) THEN 1 "
        "ELSE (SELECT MIN(t.ID) + 1 FROM %1 t WHERE t.ID > 0 AND NOT EXISTS "
        "(SELECT 1 FROM %1 u WHERE u.ID = t.ID + 1)) END").arg(table);
    return scalar(sql).toInt();
}

bool Connection::tableExists(const QString& table)
{
    // Tables and views both count, and names are compared case-insensitively; on PostgreSQL only
    // the current schema is searched, and the cast gives the bound parameter a type.
    if (m_dialect == Dialect::SQLite)
        return scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table','view') AND lower(name) = lower(:T)"),
                      {{QStringLiteral("T"), table}}).toInt() > 0;
    return scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema() "
                                 "AND lower(table_name) = lower(CAST(:T AS VARCHAR))"),
                  {{QStringLiteral("T"), table}}).toInt() > 0;
}

const QList<QPair<QString, QString>>& Connection::columnTypes(const QString& table)
{
    // The result is cached per lower-cased name, and the same pass fills m_generated and
    // m_defaults, so all three are filled together.
    const QString key = table.toLower();
    auto it = m_types.find(key);
    if (it != m_types.end())
        return it.value();
    QList<QPair<QString, QString>> types;
    QStringList generated;
    QHash<QString, QVariant> defaults;
    // A plain number or a quoted text (PostgreSQL adds its cast); functions and sequences are
    // the server's business.
    auto literal = [&defaults](const QString& column, const QString& text) {
        // "(-1)" becomes the number -1, and "'it''s'::character varying" becomes the text it's;
        // any other default is not recorded.
        static const QRegularExpression number(QStringLiteral("^\\(?(-?\\d+)\\)?$"));
        static const QRegularExpression quoted(QStringLiteral("^'((?:[^']|'')*)'(?:::[a-z ]+)?$"));
        if (const auto m = number.match(text.trimmed()); m.hasMatch())
            defaults.insert(column.toLower(), m.captured(1).toLongLong());
        else if (const auto q = quoted.match(text.trimmed()); q.hasMatch())
            defaults.insert(column.toLower(), q.captured(1).replace(QLatin1String("''"), QLatin1String("'")));
    };
    if (m_dialect == Dialect::SQLite) {
        QSqlQuery q(database());
        // table_xinfo gives the name at index 1, the type at 2, the default at 4 and the hidden
        // flag at 6; hidden 2 and 3 mark generated columns. Double quotes are stripped so the name
        // stays inside the quoted identifier.
        if (!q.exec(QStringLiteral("PRAGMA table_xinfo(\"%1\")").arg(QString(table).remove(QLatin1Char('"')))))
            fail(q, table);
        while (q.next()) {
            const QString name = q.value(1).toString();
            QString type = q.value(2).toString().toLower();
            const int hidden = q.value(6).toInt();
            // A generated column's declared type carries the GENERATED words in some versions.
            type = type.section(QLatin1Char(' '), 0, 0);
            types << qMakePair(name, type);
            if (hidden == 2 || hidden == 3)
                generated << name;
            else if (!q.value(4).isNull())
                literal(name, q.value(4).toString());
        }
    } else {
        const RowSet rows = select(QStringLiteral(
            "SELECT column_name, data_type, character_maximum_length, domain_name, is_generated, column_default "
            "FROM information_schema.columns WHERE table_schema = current_schema() "
            "AND lower(table_name) = lower(CAST(:T AS VARCHAR)) ORDER BY ordinal_position"),
            {{QStringLiteral("T"), table}});
        for (const QVariantList& r : rows.rows) {
            // A domain name is preferred over the base type. Otherwise "character varying" with
            // length 50 becomes "varchar(50)", matching SQLite-style type names.
            QString type = r[3].toString().toLower();
            if (type.isEmpty()) {
                type = r[1].toString().toLower();
                if (type == QLatin1String("character varying"))
                    type = QStringLiteral("varchar");
                else if (type == QLatin1String("character"))
                    type = QStringLiteral("char");
                if (!r[2].isNull())
                    type += QStringLiteral("(%1)").arg(r[2].toInt());
            }
            types << qMakePair(r[0].toString(), type);
            if (r[4].toString() == QLatin1String("ALWAYS"))
                generated << r[0].toString();
            else if (!r[5].isNull())
                literal(r[0].toString(), r[5].toString());
        }
    }
    m_generated.insert(key, generated);
    m_defaults.insert(key, defaults);
    return m_types.insert(key, types).value();
}

const QHash<QString, QVariant>& Connection::columnDefaults(const QString& table)
{
    columnTypes(table);
    // columnTypes runs first, so the entry exists before operator[] reads it.
    return m_defaults[table.toLower()];
}

const QStringList& Connection::generatedColumns(const QString& table)
{
    columnTypes(table);
    return m_generated[table.toLower()];
}

} // namespace vintora::db
