#pragma once
// What an import run tells whoever drives it (the command line, the import window) as it goes.
#include <QString>

namespace vintora::import {

class IImportProgress {
public:
    virtual ~IImportProgress() = default;
    // The walk has found this many files so far.
    virtual void filesFound(qlonglong found) { Q_UNUSED(found) }
    // A file or folder the run could not take: its path and why, as one line.
    virtual void problem(const QString& line) = 0;
    // The catalogue refused what a file brought (nothing of the file was written).
    virtual void databaseError(const QString& path, const QString& message) = 0;
    // A question about the file was not answered, so the file was skipped.
    virtual void unresolved(const QString& path) = 0;
};

} // namespace vintora::import
