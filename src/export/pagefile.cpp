/*
 * Puts a page's bytes on disk with POSIX calls, so that a failure leaves either no file or the old
 * file. A missing file is created exclusively, and an existing file with identical bytes is not
 * touched. Any other existing file is replaced by renaming a finished temporary file written
 * beside it.
 */
#include "export/pagefile.h"

#include <QFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vintora::export_ {

namespace {

bool writeAll(int fd, const QByteArray& bytes)
{
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // Partial writes advance the pointer, and interrupted calls are retried. A zero return
        // counts as a failure so the loop cannot spin.
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

// Writes a whole new file; on any failure the file is removed again.
bool createWhole(const QByteArray& path, int flags, const QByteArray& bytes, bool* existed = nullptr)
{
    // With O_EXCL the open fails with EEXIST on an existing file, which existed reports. With
    // O_TRUNC a leftover temporary is overwritten.
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC | flags, 0666);
    if (fd < 0) {
        if (existed)
            *existed = errno == EEXIST;
        return false;
    }
    const bool written = writeAll(fd, bytes);
    // A failed close also removes the file.
    const bool closed = ::close(fd) == 0;
    if (written && closed)
        return true;
    ::unlink(path.constData());
    return false;
}

bool holds(const QByteArray& path, const QByteArray& bytes)
{
    const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    // Comparing sizes first avoids reading files of a different length.
    bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_size == bytes.size();
    if (same) {
        QByteArray old(bytes.size(), Qt::Uninitialized);
        qsizetype done = 0;
        while (done < old.size()) {
            const ssize_t n = ::read(fd, old.data() + done, size_t(old.size() - done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            done += n;
        }
        same = done == old.size() && old == bytes;
    }
    ::close(fd);
    return same;
}

} // namespace

PageWrite writePageFile(const QString& target, const QByteArray& bytes)
{
    const QByteArray path = QFile::encodeName(target);
    bool existed = false;
    if (createWhole(path, O_EXCL, bytes, &existed))
        return PageWrite::Written;
    if (!existed)
        return PageWrite::Failed;
    if (holds(path, bytes))
        return PageWrite::Unchanged;
    // The temporary sits beside the target in the same folder, so rename can replace the target in
    // one step.
    const QByteArray temporary = path + ".vintora-new";
    if (!createWhole(temporary, O_TRUNC, bytes))
        return PageWrite::Failed;
    // When the rename fails, the temporary is removed and the target keeps its old bytes.
    if (std::rename(temporary.constData(), path.constData()) != 0) {
        ::unlink(temporary.constData());
        return PageWrite::Failed;
    }
    return PageWrite::Written;
}

} // namespace vintora::export_
