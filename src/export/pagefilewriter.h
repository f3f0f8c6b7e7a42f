#pragma once
#include "export/pagefile.h"

#include <QByteArray>
#include <QHash>
#include <QString>

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace vintora::export_ {

// Puts a run's files on disk in the order they come. After a failure the files behind it are
// not written, so that what a run leaves is a prefix of what it meant to write; the run learns
// of the failure from failure() and keeps the marks of the pages that are not on disk.
// Behind: the files are written by a thread of the writer's own while the run builds the next
// pages; whoever reads a page back waits for it first (settle), and the run waits for all of
// them before it counts them (finish). Now: each file is on disk when put returns.
class PageFileWriter {
public:
    enum class Mode { Now, Behind };
    explicit PageFileWriter(Mode mode = Mode::Now);
    ~PageFileWriter(); // the files handed over are written first
    PageFileWriter(const PageFileWriter&) = delete;
    PageFileWriter& operator=(const PageFileWriter&) = delete;

    // A page's bytes are its encoded lines (encodePageLines).
    void put(const QString& path, const QByteArray& bytes);
    // Files handed over so far; the n-th file handed over is number n - 1.
    size_t handedOver() const { return m_handedOver; }
    // Files settled so far, from the first: on disk, left alone, or given up after a failure.
    size_t settled() const;
    // Waits until a file put at this path, if any is still waiting, is settled.
    void settle(const QString& path);
    // Waits until every file handed over is settled.
    void finish();
    // Behind: the files handed over from now on are written only once open(ticket) has
    // returned true (it may wait); when it returns false, the first of them fails as if it
    // could not be written. The run uses it for what must be in the catalogue before a file is
    // on disk, without waiting for it itself.
    void setGate(std::function<bool(size_t)> open) { m_openGate = std::move(open); }
    void gate(size_t ticket) { m_gate = ticket; }

    struct Failure {
        size_t number; // the first file not written; every later one was skipped
        QString path;
    };
    std::optional<Failure> failure() const;

    int written() const;   // files put on disk
    int unchanged() const; // left alone: they already held the same bytes

private:
    struct File {
        QString path;
        QByteArray bytes;
        size_t gate; // 0: none
    };
    void record(PageWrite result, size_t number, const QString& path); // under the lock
    void run();
    // Someone waits for the files in the queue: the thread writes them without waiting for more.
    void hurry(std::unique_lock<std::mutex>& lock);

    const Mode m_mode;
    size_t m_handedOver = 0;
    std::function<bool(size_t)> m_openGate; // set before the first file
    size_t m_gate = 0;       // of the files handed over from now on; the run's thread only
    size_t m_gatePassed = 0; // the writer's thread only
    mutable std::mutex m_mutex;
    std::condition_variable m_queued;   // a file waits, or the end
    std::condition_variable m_progress; // a file settled
    std::deque<File> m_queue;
    qsizetype m_queuedBytes = 0;
    QHash<QString, int> m_waiting; // paths in the queue or being written, and how often
    size_t m_settled = 0;
    bool m_stop = false;
    bool m_idle = false;  // the thread waits for files
    bool m_hurry = false; // someone waits for the files in the queue
    std::optional<Failure> m_failure;
    int m_written = 0;
    int m_unchanged = 0;
    std::thread m_thread; // started with the first file handed over Behind
};

} // namespace vintora::export_
