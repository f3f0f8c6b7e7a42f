/*
 * Gives the current wall-clock time in the system zone, cached at first call, or Qt's local time
 * when that zone is invalid.
 */
#include "platform/os/clock.h"

#include <QTimeZone>

namespace vintora::os {

QDateTime localNow()
{
    static const QTimeZone zone = QTimeZone::systemTimeZone();
    if (!zone.isValid())
        return QDateTime::currentDateTime();
    return QDateTime::currentDateTimeUtc().toTimeZone(zone);
}

} // namespace vintora::os
