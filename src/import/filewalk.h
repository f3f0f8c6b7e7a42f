#pragma once
// The files of a folder tree with one extension, handed out one at a time: the same files in the
// same order as os::findFilesByExt, without holding the list (or a folder's entries) in memory,
// so that a batch over a huge tree stays small.
#include <QString>
#include <QStringList>
#include <dirent.h>
#include <memory>
#include <vector>

namespace vintora::import {

class FileWalk {
public:
    // ext without point, any case; entries whose name begins with "." or contains excluded
    // (when not empty) are skipped with everything below them; linked folders are not entered.
    FileWalk(const QString& folder, const QString& ext, const QString& excluded = {});
    ~FileWalk();
    FileWalk(const FileWalk&) = delete;
    FileWalk& operator=(const FileWalk&) = delete;

    // The next file as folder + name; false when the walk is over.
    bool next(QString& path);
    // The folders met so far whose entries could not be read (no permission, I/O error): their
    // files are unknown, not absent.
    const QStringList& unreadable() const { return m_unreadable; }

private:
    // A folder being listed; read with readdir, whose entry types spare a stat of every
    // file (QDirIterator cost a third of a re-scan of an unchanged tree).
    struct Level {
        QString folder; // with its trailing "/"
        std::unique_ptr<DIR, int (*)(DIR*)> entries;
    };
    void enter(const QString& folder);

    QString m_suffix;
    QString m_excluded;
    std::vector<Level> m_levels;
    QStringList m_unreadable;
};

} // namespace vintora::import
