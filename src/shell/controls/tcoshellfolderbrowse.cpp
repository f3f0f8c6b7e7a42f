/*
 * Runs Qt's own folder dialog. execute picks the start folder, adds an optional status line with
 * the shortened current path and places the dialog. It emits initialized before showing the dialog
 * and changed for each current or entered path. On acceptance it stores the chosen folder in
 * Directory with a trailing slash.
 */
#include "shell/controls/tcoshellfolderbrowse.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>

namespace vintora::shell {

TcoShellFolderBrowse::TcoShellFolderBrowse(QObject* parent)
    : QObject(parent)
{
}

QString TcoShellFolderBrowse::shortenPath(const QString& path, int maxLength)
{
    // With maxLength 20, "C:/Users/music/albums/2020/cover.jpg" drops Users, music, albums and
    // 2020 in turn until "C:/.../cover.jpg" (16 characters) fits. A path with fewer than three
    // elements is simply cut at maxLength.
    if (path.size() <= maxLength)
        return path;
    const QString sep = QStringLiteral("/");
    QStringList parts = path.split(sep);
    if (parts.size() < 3)
        return path.left(maxLength);
    const QString first = parts.takeFirst();
    // Drop elements after the first until "first/.../rest" fits.
    while (parts.size() > 1) {
        parts.removeFirst();
        const QString candidate = first + sep + QStringLiteral("...") + sep + parts.join(sep);
        if (candidate.size() <= maxLength)
            return candidate;
    }
    // Reached when even first/.../last is too long; the result is then cut, losing the end of the
    // last element.
    const QString candidate = first + sep + QStringLiteral("...") + sep + parts.join(sep);
    return candidate.left(maxLength);
}

QString TcoShellFolderBrowse::withTrailingSeparator(const QString& folder)
{
    // cleanPath drops a trailing slash, so "/music/" and "/music" both end up as "/music/".
    QString f = QDir::cleanPath(folder);
    if (!f.endsWith(QLatin1Char('/')))
        f += QLatin1Char('/');
    return f;
}

bool TcoShellFolderBrowse::execute(QWidget* parent)
{
    QWidget* over = parent ? parent : QApplication::activeWindow();
    QFileDialog dialog(over, Title);
    // Our own dialog, so that it can be placed and carry the status line.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    const QFileInfo start(Directory);
    // The start folder is Directory when it is an existing folder, else RootFolder, else the home
    // folder.
    if (!Directory.isEmpty() && start.isDir())
        dialog.setDirectory(start.absoluteFilePath());
    else if (!RootFolder.isEmpty() && QFileInfo(RootFolder).isDir())
        dialog.setDirectory(RootFolder);
    else
        dialog.setDirectory(QDir::homePath());

    QLabel* status = nullptr;
    if (PathInStatus) {
        status = new QLabel(&dialog);
        status->setObjectName(QStringLiteral("laStatus"));
        status->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The status label is added as a new full-width row, only when the dialog's layout is a
        // grid.
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout()))
            grid->addWidget(status, grid->rowCount(), 0, 1, grid->columnCount());
        status->setText(shortenPath(QDir::toNativeSeparators(dialog.directory().absolutePath())));
    }
    auto current = [this, status](const QString& path) {
        if (status)
            status->setText(shortenPath(QDir::toNativeSeparators(path)));
        emit changed(path);
    };
    connect(&dialog, &QFileDialog::currentChanged, this, current);
    connect(&dialog, &QFileDialog::directoryEntered, this, current);

    // Centred across the window it is opened over, a quarter of that window's height down.
    dialog.adjustSize();
    // With no parent and no active window, the primary screen's available area is used. With no
    // screen, the rectangle is invalid and the dialog is not moved.
    const QRect base = over ? over->frameGeometry()
                            : (QApplication::primaryScreen() ? QApplication::primaryScreen()->availableGeometry() : QRect());
    if (base.isValid())
        dialog.move(base.left() + (base.width() - dialog.width()) / 2, base.top() + base.height() / 4);
    emit initialized();

    // Cancel, an empty selection or a choice that is not an existing folder return false and leave
    // Directory unchanged.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    const QString chosen = dialog.selectedFiles().constFirst();
    if (!QFileInfo(chosen).isDir())
        return false;
    Directory = withTrailingSeparator(chosen);
    return true;
}

} // namespace vintora::shell
