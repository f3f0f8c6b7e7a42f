#include "browse/browseroutines.h"

#include "platform/db/connection.h"
#include "platform/db/routines.h"

namespace vintora::browse {

namespace {

// Every performer in the order of the list's sort key (surname first, case and ё aside), with
// its publication and note mark and the performer its detail shows: the main entry for a name
// variant, the performer itself otherwise. NoteIcon: 1 notes, 2 marked for publication, 3 both,
// empty neither.
db::RowSet listPerformerByName(db::Connection& c, const db::RoutineArgs&)
{
    return c.select(QStringLiteral(
        "SELECT ID, LastName, FirstName, AddOn, "
        "CASE WHEN Publication IS NOT NULL AND Text IS NOT NULL AND Text <> '' THEN 3 "
        "WHEN Publication IS NOT NULL THEN 2 WHEN Text IS NOT NULL AND Text <> '' THEN 1 END AS NoteIcon, "
        "COALESCE(Main, ID) AS GoID FROM Performer ORDER BY NameSort, ID"));
}

} // namespace

void registerRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("ListPerformerByName"), listPerformerByName);
}

int findAsYouType(const db::RowSet& performers, const QString& text)
{
    const QString wanted = text.trimmed();
    const int column = int(performers.columns.indexOf(QStringLiteral("LastName")));
    if (column < 0)
        return -1;
    for (qsizetype i = 0; i < performers.size(); ++i)
        if (performers.rows.at(i).at(column).toString().startsWith(wanted))
            return int(i);
    return -1;
}

} // namespace vintora::browse
