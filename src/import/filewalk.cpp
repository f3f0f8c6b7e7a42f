#include "import/filewalk.h"

#include "platform/os/files.h"

#include <QFile>
#include <cerrno>
#include <sys/stat.h>

namespace vintora::import {

FileWalk::FileWalk(const QString& folder, const QString& ext, const QString& excluded)
    : m_suffix(QLatin1Char('.') + ext), m_excluded(excluded)
{
    enter(os::withTrailingBackslash(folder));
}

FileWalk::~FileWalk() = default;

void FileWalk::enter(const QString& folder)
{
    DIR* d = ::opendir(QFile::encodeName(folder).constData());
    if (!d) {
        m_unreadable << folder;
        return;
    }
    m_levels.push_back({folder, {d, &::closedir}});
}

bool FileWalk::next(QString& path)
{
    while (!m_levels.empty()) {
        Level& level = m_levels.back();
        errno = 0;
        const dirent* e = ::readdir(level.entries.get());
        if (!e) {
            // An error in the middle of a listing leaves the rest of the folder unknown.
            if (errno != 0)
                m_unreadable << level.folder;
            m_levels.pop_back();
            continue;
        }
        if (e->d_name[0] == '.')
            continue; // ".", ".." and hidden entries
        const QString name = QFile::decodeName(e->d_name);
        if (!m_excluded.isEmpty() && name.contains(m_excluded))
            continue;
        // A folder is entered unless it is a link; anything else (a link to a folder aside) is a
        // file, and taken when its extension fits.
        bool folder = e->d_type == DT_DIR;
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat st {};
            const QByteArray full = QFile::encodeName(level.folder + name);
            if (e->d_type == DT_UNKNOWN && ::lstat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
                folder = true;
            } else if (::stat(full.constData(), &st) == 0 && S_ISDIR(st.st_mode)) {
                continue; // a link to a folder is not followed
            }
        }
        if (folder) {
            enter(level.folder + name + QLatin1Char('/')); // invalidates level
            continue;
        }
        if (name.endsWith(m_suffix, Qt::CaseInsensitive)) {
            path = level.folder + name;
            return true;
        }
    }
    return false;
}

} // namespace vintora::import
