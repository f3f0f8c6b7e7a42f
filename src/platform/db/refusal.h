#pragma once
#include <QString>

namespace vintora::db {

// A change the catalogue's rules refused (a reference, a check, a required or unique value),
// said in the collector's words without the statement; empty for any other failure. The
// server's own text and the statement are written to the log.
QString refusalText(const QString& serverText, const QString& sql);

} // namespace vintora::db
