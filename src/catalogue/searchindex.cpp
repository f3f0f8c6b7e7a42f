#include "catalogue/searchindex.h"

#include "platform/db/connection.h"
#include "platform/db/dberror.h"

namespace vintora::catalogue {

namespace {

bool deferrable(db::Connection& c)
{
    return c.dialect() == db::Dialect::SQLite;
}

} // namespace

void SearchIndex::defer(db::Connection& c)
{
    if (!deferrable(c))
        return;
    c.execute(QStringLiteral("INSERT INTO SearchDeferred (Since) SELECT :Now WHERE NOT EXISTS (SELECT 1 FROM SearchDeferred)"),
              {{QStringLiteral("Now"), c.getDate()}});
}

void SearchIndex::catchUp(db::Connection& c)
{
    if (!deferrable(c))
        return;
    // The mark goes first, so that the replay below is not queued again.
    c.execute(QStringLiteral("DELETE FROM SearchDeferred"));
    const struct {
        const char* fts;
        const char* column;
        const char* kind;
    } indexes[] = {{"PerformerSearch", "NameSort", "P"}, {"AlbumSearch", "TitleFold", "A"}, {"TrackSearch", "TitleFold", "T"}};
    for (const auto& x : indexes) {
        // A NULL command is a plain insert; 'delete' takes out the entry of the old key.
        c.execute(QStringLiteral("INSERT INTO %1 (%1, rowid, %2) SELECT Command, Object, Term FROM SearchQueue "
                                 "WHERE Kind = :K ORDER BY Seq")
                      .arg(QLatin1String(x.fts), QLatin1String(x.column)),
                  {{QStringLiteral("K"), QString::fromLatin1(x.kind)}});
    }
    c.execute(QStringLiteral("DELETE FROM SearchQueue"));
}

void SearchIndex::catchUpLeftover(db::Connection& c)
{
    if (!deferrable(c) || c.scalar(QStringLiteral("SELECT COUNT(*) FROM SearchDeferred")).toInt() == 0)
        return;
    try {
        db::Transaction t(c);
        catchUp(c);
        t.commit();
    } catch (const db::DbError&) {
        // A catalogue opened only for reading keeps its queue for the next writer; nothing is lost.
    }
}

} // namespace vintora::catalogue
