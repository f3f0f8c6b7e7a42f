#include "export/runwrites.h"

#include "export/encyclroutines.h"
#include "export/pageprefetch.h"
#include "platform/db/connection.h"

#include <QSet>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>

namespace vintora::export_ {

// The thread that commits a run's changes behind it, on a connection of its own, one batch a
// transaction, in the order the batches come.
class RunWrites::Committer {
public:
    explicit Committer(const QString& url) : m_thread([this, url] { run(url); }) {}

    ~Committer()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

    // Returns the batch's ticket: batches are numbered from 1 in the order they come.
    size_t add(QList<Change> batch)
    {
        size_t ticket = 0;
        {
            const std::lock_guard lock(m_mutex);
            m_queue.push_back(std::move(batch));
            ticket = ++m_added;
        }
        m_wake.notify_one();
        return ticket;
    }

    // Until every batch handed over is done.
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_done == m_added; });
    }

    // Until the batch of this ticket is done; whether it was committed.
    bool waitFor(size_t ticket)
    {
        std::unique_lock lock(m_mutex);
        m_idle.wait(lock, [&] { return m_done >= ticket; });
        return !m_failed.contains(ticket);
    }

    // A failure is raised once: the batches after it are still done, since their pages are on
    // disk (the failed batch's objects keep their marks for the next run).
    void raise()
    {
        std::exception_ptr failure;
        {
            const std::lock_guard lock(m_mutex);
            failure = std::exchange(m_failure, nullptr);
        }
        if (failure)
            std::rethrow_exception(failure);
    }

private:
    void run(const QString& url)
    {
        std::unique_ptr<db::Connection> c;
        std::unique_lock lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [&] { return m_stop || !m_queue.empty(); });
            if (m_queue.empty())
                break; // stopped, with nothing left
            const QList<Change> batch = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            std::exception_ptr failure;
            try {
                // Opened, used and closed in this thread, as the database layer requires.
                if (!c)
                    c = db::Connection::open(url);
                c->begin();
                try {
                    apply(*c, batch);
                    c->commit();
                } catch (...) {
                    try {
                        c->rollback();
                    } catch (...) {
                        // The server has dropped the transaction with the failure being raised.
                    }
                    throw;
                }
            } catch (...) {
                failure = std::current_exception();
            }
            lock.lock();
            ++m_done;
            if (failure) {
                m_failed.insert(m_done);
                if (!m_failure)
                    m_failure = failure;
            }
            m_idle.notify_all();
        }
        lock.unlock();
        c.reset();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<QList<Change>> m_queue; // guarded
    bool m_stop = false;               // guarded
    size_t m_added = 0;                // tickets given; guarded
    size_t m_done = 0;                 // batches done, committed or not; guarded
    QSet<size_t> m_failed;             // tickets of the batches not committed; guarded
    std::exception_ptr m_failure;      // guarded
    std::thread m_thread;              // last: started once the rest is ready
};

RunWrites::RunWrites(db::Connection& c, PageFileWriter::Mode files, Commits commits) : m_c(c), m_files(files)
{
    if (commits == Commits::Behind && PagePrefetch::canShare(c.url())) {
        m_committer = std::make_unique<Committer>(c.url());
        m_files.setGate([committer = m_committer.get()](size_t ticket) { return committer->waitFor(ticket); });
    }
    beginRun();
}

RunWrites::~RunWrites()
{
    discard();
}

void RunWrites::beginRun()
{
    // Behind, the run's own connection takes no transaction: it reads what is committed, and
    // a window that writes meanwhile queues behind the committing thread's short transactions.
    if (m_committer)
        return;
    m_c.begin();
    m_open = true;
}

void RunWrites::clearMark(const QString& table, int id, bool insideWriterCall)
{
    m_changes.append({Kind::ClearMark, table, id, 0, waitFor(insideWriterCall)});
}

void RunWrites::setMark(const QString& table, int id, int days)
{
    m_changes.append({Kind::SetMark, table, id, days, 0});
    ++m_setMarks;
}

void RunWrites::addLastLink(const QString& link, bool main, bool insideWriterCall)
{
    m_changes.append({Kind::LastLink, link, main ? 1 : 0, 0, waitFor(insideWriterCall)});
}

void RunWrites::addPending(QChar kind, const QString& item)
{
    m_changes.append({Kind::AddPending, item, kind.unicode(), 0, 0});
}

void RunWrites::removePending(QChar kind, const QString& item, bool insideWriterCall)
{
    m_changes.append({Kind::RemovePending, item, kind.unicode(), 0, waitFor(insideWriterCall)});
}

void RunWrites::keepLastLinks()
{
    m_changes.append({Kind::KeepLastLinks, QString(), 0, 0, waitFor(false)});
}

void RunWrites::commitSetMarks()
{
    QList<Change> marks;
    QList<Change> rest;
    qsizetype settled = 0;
    for (qsizetype i = 0; i < m_changes.size(); ++i) {
        const Change& c = m_changes.at(i);
        if (c.kind == Kind::SetMark) {
            marks.append(c);
        } else {
            rest.append(c);
            settled += i < m_settled;
        }
    }
    m_changes.swap(rest);
    m_settled = settled;
    m_setMarks = 0;
    // Their placeholders are handed over next, and are written only once the marks are in the
    // catalogue.
    if (const size_t ticket = write(std::move(marks), false))
        m_files.gate(ticket);
}

void RunWrites::apply(db::Connection& c, const QList<Change>& changes)
{
    QList<std::pair<QString, bool>> links;
    for (const Change& change : changes) {
        if (change.kind == Kind::LastLink) {
            links.append({change.text, change.id == 1});
        } else if (change.kind == Kind::KeepLastLinks) {
            insertLastLinks(c, std::exchange(links, {})); // the links asked for before it
            export_::keepLastLinks(c);
        } else if (change.kind == Kind::ClearMark) {
            clearPublication(c, change.text, change.id);
        } else if (change.kind == Kind::AddPending) {
            addPendingPage(c, QChar(change.id), change.text);
        } else if (change.kind == Kind::RemovePending) {
            removePendingPage(c, QChar(change.id), change.text);
        } else {
            setPublication(c, change.text, change.id, change.days);
        }
    }
    insertLastLinks(c, links);
}

size_t RunWrites::write(QList<Change> changes, bool last)
{
    if (m_committer) {
        size_t ticket = 0;
        if (!changes.isEmpty())
            ticket = m_committer->add(std::move(changes));
        if (last)
            m_committer->wait();
        m_committer->raise();
        return ticket;
    }
    if (!m_open)
        beginRun();
    try {
        apply(m_c, changes);
        m_open = false;
        m_c.commit();
    } catch (...) {
        discard();
        throw;
    }
    if (!last)
        beginRun();
    return 0;
}

void RunWrites::waitCommitted()
{
    if (!m_committer)
        return;
    m_committer->wait();
    m_committer->raise();
}

void RunWrites::writerCallDone()
{
    const size_t handedOver = m_files.handedOver();
    for (qsizetype i = m_settled; i < m_changes.size(); ++i) {
        if (m_changes.at(i).after == running)
            m_changes[i].after = handedOver;
    }
    m_settled = m_changes.size();
}

void RunWrites::writerCallFailed()
{
    for (qsizetype i = m_changes.size() - 1; i >= m_settled; --i) {
        if (m_changes.at(i).after == running)
            m_changes.removeAt(i);
    }
    m_settled = m_changes.size();
}

void RunWrites::commit(bool last)
{
    if (last)
        m_files.finish();
    // Read in this order: a failure is known before the files behind it are settled.
    const size_t filesSettled = m_files.settled();
    const std::optional<PageFileWriter::Failure> failure = m_files.failure();
    const size_t inPlace = failure ? failure->number : running;
    // The changes whose files are all settled; the others wait for the next commit.
    qsizetype done = 0;
    while (done < m_changes.size() && m_changes.at(done).after != running && m_changes.at(done).after <= filesSettled)
        ++done;
    QList<Change> changes;
    for (qsizetype i = 0; i < done; ++i) {
        const Change& c = m_changes.at(i);
        m_setMarks -= c.kind == Kind::SetMark;
        if (c.kind != Kind::SetMark && c.kind != Kind::AddPending && c.after > inPlace)
            continue; // its page is not on disk
        changes.append(c);
    }
    m_changes.remove(0, done);
    m_settled = std::max<qsizetype>(0, m_settled - done);
    write(std::move(changes), last);
}

void RunWrites::discard()
{
    m_changes.clear();
    m_settled = 0;
    m_setMarks = 0;
    if (m_committer) {
        // What was committed is done all the same; a failure of it has been raised or is
        // given up with the run.
        m_committer->wait();
        try {
            m_committer->raise();
        } catch (...) {
        }
    }
    if (!m_open)
        return;
    m_open = false;
    try {
        m_c.rollback();
    } catch (...) {
        // The server has dropped the transaction with the failure being raised.
    }
}

} // namespace vintora::export_
