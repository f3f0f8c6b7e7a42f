#pragma once
#include <QDateTime>

namespace vintora::os {

// The wall-clock time of the system's zone. The zone is looked up once per process: the C
// library's local time checks the zone file on every call, which a page export or an
// import, asking for the time once per row, pays for thousands of times.
QDateTime localNow();

} // namespace vintora::os
