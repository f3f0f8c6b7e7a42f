#pragma once
#include "platform/db/rowset.h"

#include <QString>

namespace vintora::db {
class Connection;
}

namespace vintora::browse {

// Registers the routines of the browsing windows by the names the windows call. Safe to call
// more than once.
void registerRoutines();

// The row of the performer list (as ListPerformerByName returns it) that find-as-you-type
// reaches for text: the first, in list order, whose LastName begins with the text trimmed
// (case as typed); -1 when none does.
int findAsYouType(const db::RowSet& performers, const QString& text);

} // namespace vintora::browse
