// Opening a document goes through the desktop, so this lives with the windows' platform.
#include "platform/ui/shellrun.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace vintora::ui {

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

} // namespace vintora::ui
