// shellRun of system.h, in a file of its own: only the desktop program links it, so the
// command-line program needs nothing of Qt's GUI library.
#include "platform/os/system.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vintora::os {

void shellRun(const QString& file, const QString& parameters, const QString& folder, int /*state*/)
{
    const QFileInfo fi(file);
    if (fi.isFile() && fi.isExecutable()) {
        QProcess::startDetached(file, QProcess::splitCommand(parameters), folder);
        return;
    }
    const QUrl url = file.contains(QLatin1String("://")) ? QUrl(file) : QUrl::fromLocalFile(file);
    QDesktopServices::openUrl(url);
}

} // namespace vintora::os
