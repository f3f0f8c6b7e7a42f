/*
 * File and folder helpers over Qt and POSIX stat: sizes, name parts, path forms, presence checks
 * and a recursive search by extension. findFilesByExt gives the start folder a trailing "/" and
 * passes the extension with its dot to walk, which reports progress before reading each folder and
 * recurses into subfolders, stopping everything as soon as the callback refuses.
 */
#include "platform/os/files.h"

#include "platform/os/volumes.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <sys/stat.h>

namespace vintora::os {

// Opening rather than a stat means a file that exists but cannot be read also gives -1.
qint64 getFileSize(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    return f.size();
}

QString fileNameWithoutExt(const QString& path)
{
    return QFileInfo(path).completeBaseName();
}

QString dirWithoutDrive(const QString& folder)
{
    QString clean = QDir::cleanPath(folder);
    // A mount point of "/" leaves the path whole; any other mount point is cut from its front.
    const QString mount = Volumes::mountPointOf(clean);
    if (mount != QLatin1String("/"))
        clean = clean.mid(mount.size());
    // A folder equal to its mount point is cut to an empty string, which becomes "/".
    if (!clean.startsWith(QLatin1Char('/')))
        clean.prepend(QLatin1Char('/'));
    return clean;
}

QString withTrailingBackslash(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')))
        return path;
    return path + QLatin1Char('/');
}

QString safeFileName(const QString& text)
{
    static const QString forbidden = QStringLiteral("<>\"\\/*:?|");
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        if (forbidden.contains(c))
            continue;
        // Forbidden characters are dropped before blanks are compared, so "a : b" gives "a b".
        if (c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))
            continue;
        out += c;
    }
    return out;
}

namespace {
bool walk(const QString& folder, const QString& suffix, QStringList& result, const FolderProgress& progress,
          const QString& excluded)
{
    if (progress && !progress(folder + QStringLiteral("...")))
        return false;
    QDir dir(folder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    for (const QFileInfo& fi : entries) {
        const QString name = fi.fileName();
        // Both files and folders whose names begin with "." are skipped, and a skipped folder's
        // contents are never read.
        if (name.startsWith(QLatin1Char('.')))
            continue;
        // A plain substring test with case: "Tmp" does not exclude a folder named "tmp".
        if (!excluded.isEmpty() && name.contains(excluded))
            continue;
        if (fi.isDir()) {
            if (fi.isSymLink())
                continue;
            // folder already ends with "/", so the withTrailingBackslash call adds nothing; a
            // false from any depth returns false all the way to the top.
            if (!walk(withTrailingBackslash(folder) + name + QLatin1Char('/'), suffix, result, progress, excluded))
                return false;
        } else if (name.endsWith(suffix, Qt::CaseInsensitive) && name.size() > suffix.size() - 1) {
            result << withTrailingBackslash(folder) + name;
        }
    }
    return true;
}
} // namespace

bool findFilesByExt(const QString& folder, const QString& ext, QStringList& result, const FolderProgress& progress,
                    const QString& excluded)
{
    return walk(withTrailingBackslash(folder), QLatin1Char('.') + ext, result, progress, excluded);
}

FilePresence filePresence(const QString& path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        return FilePresence::Present;
    // Only ENOENT and ENOTDIR prove absence; any other errno, such as EACCES or EIO, gives
    // Unknown.
    return errno == ENOENT || errno == ENOTDIR ? FilePresence::Absent : FilePresence::Unknown;
}

FileStamp fileStamp(const QString& path)
{
    struct stat st {};
    // On failure the default stamp is returned: size -1, time 0.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return {};
    // Whole milliseconds, as QFileInfo::lastModified gives them.
    return {qint64(st.st_size), qint64(st.st_mtim.tv_sec) * 1000 + st.st_mtim.tv_nsec / 1000000};
}

} // namespace vintora::os
