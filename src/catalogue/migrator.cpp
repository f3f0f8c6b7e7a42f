/*
 * Opens a catalogue and brings its schema up to the newest migration. openCatalogue opens the
 * connection, runs migrate, catches up any search-index queue left behind and registers the
 * catalogue's routines, in that order. migrate reads the applied version from SchemaMigration and
 * runs each later migration in its own transaction: the dialect's "before" statements, then the
 * shared ones, then the dialect's "after" ones, then the optional fill, then the record row. A
 * read-only catalogue is never changed; it must already be at the latest version.
 */
#include "catalogue/migrator.h"

#include "catalogue/routines.h"
#include "catalogue/schema.h"
#include "catalogue/searchindex.h"

namespace vintora::catalogue {

namespace {

// A database counts as occupied when it holds any table or view: on SQLite, any except those named
// "sqlite…"; on PostgreSQL, any in the current schema.
bool hasOwnTables(db::Connection& c)
{
    if (c.dialect() == db::Dialect::SQLite)
        return c.scalar(QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type IN ('table', 'view') "
                                       "AND name NOT LIKE 'sqlite%'")).toInt() > 0;
    return c.scalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE table_schema = current_schema()"))
               .toInt() > 0;
}

} // namespace

int Migrator::latestVersion()
{
    // The last migration's number is taken as the latest, so the list must be in ascending order
    // and must not be empty.
    return migrations().last().number;
}

int Migrator::currentVersion(db::Connection& c)
{
    // Without the record table nothing has been applied yet, so every migration runs.
    if (!c.tableExists(QStringLiteral("SchemaMigration")))
        return 0;
    // COALESCE turns an empty record table into version 0 as well.
    return c.scalar(QStringLiteral("SELECT COALESCE(MAX(Number), 0) FROM SchemaMigration")).toInt();
}

int Migrator::migrate(db::Connection& c)
{
    const bool postgres = c.dialect() == db::Dialect::PostgreSQL;
    if (c.isReadOnly()) {
        // Read as it stands; a catalogue that would need a change says so.
        if (!c.tableExists(QStringLiteral("SchemaMigration")))
            throw db::DbError(QStringLiteral("\"%1\" не каталог Vintora, или открыт только для чтения.").arg(c.url()));
        // For example, a read-only catalogue at schema 5 when the latest is 7 throws here; at 7 it
        // returns 0 migrations applied.
        if (currentVersion(c) != latestVersion())
            throw db::DbError(QStringLiteral("Каталог \"%1\" открыт только для чтения, а его схему (%2) нужно обновить до %3.")
                                  .arg(c.url())
                                  .arg(currentVersion(c))
                                  .arg(latestVersion()));
        return 0;
    }
    // Tables without the schema's record belong to something else: leave them alone.
    if (!c.tableExists(QStringLiteral("SchemaMigration")) && hasOwnTables(c))
        throw db::DbError(QStringLiteral("\"%1\" не каталог Vintora: в нём уже есть чужие таблицы.").arg(c.url()));
    // Only now that the file is known to be ours: the switch rewrites the file's header.
    c.useWriteAheadLog();
    c.execute(expand(QStringLiteral("CREATE TABLE IF NOT EXISTS SchemaMigration (Number INTEGER PRIMARY KEY, "
                                    "Description VARCHAR(200), Applied TIMESTAMP)"),
                     postgres));
    const int current = currentVersion(c);
    // A catalogue recorded past the newest known migration is refused before anything is run on
    // it.
    if (current > latestVersion())
        throw db::DbError(QStringLiteral("Каталог создан более новой версией программы (схема %1, известна %2).")
                              .arg(current)
                              .arg(latestVersion()));
    int applied = 0;
    for (const Migration& m : migrations()) {
        if (m.number <= current)
            continue;
        // The record row is written inside the same transaction, so a migration counts as applied
        // only together with its statements.
        db::Transaction t(c);
        const QStringList before = postgres ? m.postgresBefore : m.sqliteBefore;
        const QStringList after = postgres ? m.postgresAfter : m.sqliteAfter;
        // The statements run in a fixed order: dialect-specific types and functions first, then
        // the shared statements, then the dialect's follow-ups.
        for (const QStringList* list : {&before, &m.statements, &after}) {
            for (const QString& statement : *list)
                c.execute(expand(statement, postgres));
        }
        // fill runs after the statements, so the rows it writes go into tables already in their
        // new form.
        if (m.fill)
            m.fill(c);
        c.execute(QStringLiteral("INSERT INTO SchemaMigration (Number, Description, Applied) VALUES (:N, :D, :A)"),
                  {{QStringLiteral("N"), m.number}, {QStringLiteral("D"), m.description},
                   {QStringLiteral("A"), c.getDate()}});
        t.commit();
        ++applied;
    }
    return applied;
}

std::unique_ptr<db::Connection> openCatalogue(const QString& url)
{
    auto c = db::Connection::open(url);
    // The schema is brought up to date before the search queue is read and the routines are
    // registered.
    Migrator::migrate(*c);
    SearchIndex::catchUpLeftover(*c);
    registerRoutines();
    return c;
}

} // namespace vintora::catalogue
