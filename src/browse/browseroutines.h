#pragma once
#include "platform/db/rowset.h"

#include <QString>
#include <functional>

namespace vintora::db {
class Connection;
}

namespace vintora::browse {

// Registers the routines of the browsing windows by the names the windows call. Safe to call
// more than once.
void registerRoutines();

// The row of the performer list (as ListPerformerByName returns it) that find-as-you-type
// reaches for text: the first, in list order, whose LastName begins with the text trimmed
// (case as typed); -1 when none does. The list is in the order of its NameSort column, so only
// the rows whose sort key begins with the folded text are looked at.
int findAsYouType(const db::RowSet& performers, const QString& text);
// The same over rows read through accessors: count rows, each row's LastName and NameSort.
int findAsYouType(int count, const std::function<QString(int)>& lastName, const std::function<QString(int)>& nameSort,
                  const QString& text);

} // namespace vintora::browse
