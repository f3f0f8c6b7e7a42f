#pragma once
#include <QByteArray>
#include <QString>

#include <cstddef>
#include <optional>

namespace vintora::export_ {

// Puts a run's files on disk in the order they come. After a failure the files behind it are
// not written, so that what a run leaves is a prefix of what it meant to write; the run learns
// of the failure from failure() and keeps the marks of the pages that are not on disk.
class PageFileWriter {
public:
    // A page's bytes are its encoded lines (encodePageLines).
    void put(const QString& path, const QByteArray& bytes);
    // Files handed over so far; the n-th file handed over is number n - 1.
    size_t handedOver() const { return m_handedOver; }

    struct Failure {
        size_t number; // the first file not written; every later one was skipped
        QString path;
    };
    const std::optional<Failure>& failure() const { return m_failure; }

    int written() const { return m_written; }     // files put on disk
    int unchanged() const { return m_unchanged; } // left alone: they already held the same bytes

private:
    size_t m_handedOver = 0;
    std::optional<Failure> m_failure;
    int m_written = 0;
    int m_unchanged = 0;
};

} // namespace vintora::export_
