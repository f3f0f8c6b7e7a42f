#include "export/pagefilewriter.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace vintora::export_ {

namespace {

// How far the run may get ahead of the disk (the files queued, and as many again being written):
// its memory stays a few megabytes whatever the site's size.
constexpr size_t kMaxQueuedFiles = 512;
constexpr qsizetype kMaxQueuedBytes = 16 * 1024 * 1024;
// The thread is woken when this many files wait (or someone waits for them): a wake-up for
// every small page cost the kernel more than writing it.
constexpr size_t kWakeAt = 32;

} // namespace

PageFileWriter::PageFileWriter(Mode mode) : m_mode(mode) {}

PageFileWriter::~PageFileWriter()
{
    if (!m_thread.joinable())
        return;
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_queued.notify_one();
    m_thread.join();
}

void PageFileWriter::put(const QString& path, const QByteArray& bytes)
{
    const size_t number = m_handedOver++;
    if (m_mode == Mode::Now) {
        const PageWrite result = m_failure ? PageWrite::Failed : writePageFile(path, bytes);
        std::lock_guard lock(m_mutex);
        if (!m_failure)
            record(result, number, path);
        ++m_settled;
        return;
    }
    std::unique_lock lock(m_mutex);
    const auto room = [this] { return m_queue.size() < kMaxQueuedFiles && m_queuedBytes < kMaxQueuedBytes; };
    if (!room()) {
        // Large pages fill the queue's bytes before enough files wait to wake the thread.
        hurry(lock);
        m_progress.wait(lock, room);
    }
    // Files behind a failure are queued all the same: the thread passes over them in order,
    // so that what is settled stays a prefix of what was handed over.
    m_queue.push_back(File{path, bytes, m_gate});
    m_queuedBytes += bytes.size();
    ++m_waiting[path];
    if (!m_thread.joinable())
        m_thread = std::thread([this] { run(); });
    const bool wake = m_idle && m_queue.size() >= kWakeAt;
    lock.unlock();
    if (wake)
        m_queued.notify_one();
}

void PageFileWriter::hurry(std::unique_lock<std::mutex>& lock)
{
    if (m_queue.empty() || m_hurry)
        return;
    m_hurry = true;
    if (m_idle) {
        lock.unlock();
        m_queued.notify_one();
        lock.lock();
    }
}

void PageFileWriter::record(PageWrite result, size_t number, const QString& path)
{
    switch (result) {
    case PageWrite::Written:
        ++m_written;
        break;
    case PageWrite::Unchanged:
        ++m_unchanged;
        break;
    case PageWrite::Failed:
        m_failure = Failure{number, path};
        break;
    }
}

void PageFileWriter::run()
{
    std::unique_lock lock(m_mutex);
    std::vector<std::optional<PageWrite>> results;
    for (;;) {
        m_idle = true;
        m_queued.wait(lock, [this] { return m_stop || m_hurry || m_queue.size() >= kWakeAt; });
        m_idle = false;
        // Once awake, everything queued, now or meanwhile, is written before the thread waits.
        // The files waiting are taken, and their outcomes told, a lock at a time: taken for each
        // file, the lock made the run wait whenever this thread lost the processor holding it.
        while (!m_queue.empty()) {
            std::deque<File> files;
            files.swap(m_queue);
            m_queuedBytes = 0;
            m_progress.notify_all(); // room in the queue
            // Files behind a failure are passed over (no outcome), so that what is written stays
            // a prefix.
            bool failed = m_failure.has_value();
            lock.unlock();
            results.clear();
            for (const File& file : files) {
                if (failed) {
                    results.push_back(std::nullopt);
                    continue;
                }
                const bool open = file.gate <= m_gatePassed || !m_openGate || m_openGate(file.gate);
                if (open)
                    m_gatePassed = std::max(m_gatePassed, file.gate);
                results.push_back(open ? writePageFile(file.path, file.bytes) : PageWrite::Failed);
                failed = *results.back() == PageWrite::Failed;
            }
            lock.lock();
            for (size_t i = 0; i < files.size(); ++i) {
                if (results[i])
                    record(*results[i], m_settled, files[i].path);
                if (const auto it = m_waiting.find(files[i].path); it != m_waiting.end() && --it.value() == 0)
                    m_waiting.erase(it);
                ++m_settled;
            }
            m_progress.notify_all();
        }
        m_hurry = false;
        if (m_stop)
            return; // everything handed over is settled
    }
}

size_t PageFileWriter::settled() const
{
    std::lock_guard lock(m_mutex);
    return m_settled;
}

void PageFileWriter::settle(const QString& path)
{
    std::unique_lock lock(m_mutex);
    if (!m_waiting.contains(path))
        return;
    hurry(lock);
    m_progress.wait(lock, [&] { return !m_waiting.contains(path); });
}

void PageFileWriter::finish()
{
    std::unique_lock lock(m_mutex);
    if (m_settled == m_handedOver)
        return;
    hurry(lock);
    m_progress.wait(lock, [this] { return m_settled == m_handedOver; });
}

std::optional<PageFileWriter::Failure> PageFileWriter::failure() const
{
    std::lock_guard lock(m_mutex);
    return m_failure;
}

int PageFileWriter::written() const
{
    std::lock_guard lock(m_mutex);
    return m_written;
}

int PageFileWriter::unchanged() const
{
    std::lock_guard lock(m_mutex);
    return m_unchanged;
}

} // namespace vintora::export_
