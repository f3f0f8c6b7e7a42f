#pragma once
#include "platform/db/params.h"
#include "platform/db/rowset.h"

#include <QStringList>

namespace vintora::browse::detail {

// PostgreSQL folds unquoted column names; the windows and the command line read the names
// as written, so a routine names its result columns itself.
inline db::RowSet named(db::RowSet rows, const QStringList& names)
{
    rows.columns = names;
    return rows;
}

inline db::Params one(const char* name, const QVariant& value)
{
    return db::Params{{QString::fromLatin1(name), value}};
}

// The LIKE pattern (backslash escapes) that finds a text anywhere in a column: its signs are
// plain text.
inline QString likeInside(QString text)
{
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('%'), QStringLiteral("\\%")).replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + text + QLatin1Char('%');
}

} // namespace vintora::browse::detail
