#include "export/runwrites.h"

#include "export/encyclroutines.h"
#include "platform/db/connection.h"

#include <algorithm>
#include <utility>

namespace vintora::export_ {

RunWrites::RunWrites(db::Connection& c, PageFileWriter::Mode files) : m_c(c), m_files(files)
{
    m_c.begin();
    m_open = true;
}

RunWrites::~RunWrites()
{
    discard();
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

void RunWrites::commitSetMarks()
{
    if (!m_open) {
        m_c.begin();
        m_open = true;
    }
    try {
        for (const Change& c : std::as_const(m_changes))
            if (c.kind == Kind::SetMark)
                setPublication(m_c, c.text, c.id, c.days);
        m_open = false;
        m_c.commit();
    } catch (...) {
        discard();
        throw;
    }
    for (qsizetype i = m_changes.size() - 1; i >= 0; --i) {
        if (m_changes.at(i).kind == Kind::SetMark) {
            m_changes.removeAt(i);
            if (i < m_settled)
                --m_settled;
        }
    }
    m_setMarks = 0;
    m_c.begin();
    m_open = true;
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
    if (!m_open) {
        m_c.begin();
        m_open = true;
    }
    try {
        QList<std::pair<QString, bool>> links;
        for (qsizetype i = 0; i < done; ++i) {
            const Change& c = m_changes.at(i);
            if (c.kind != Kind::SetMark && c.kind != Kind::AddPending && c.after > inPlace)
                continue; // its page is not on disk
            if (c.kind == Kind::LastLink)
                links.append({c.text, c.id == 1});
            else if (c.kind == Kind::ClearMark)
                clearPublication(m_c, c.text, c.id);
            else if (c.kind == Kind::AddPending)
                addPendingPage(m_c, QChar(c.id), c.text);
            else if (c.kind == Kind::RemovePending)
                removePendingPage(m_c, QChar(c.id), c.text);
            else
                setPublication(m_c, c.text, c.id, c.days);
        }
        insertLastLinks(m_c, links);
        m_open = false;
        m_c.commit();
    } catch (...) {
        discard();
        throw;
    }
    for (qsizetype i = 0; i < done; ++i)
        m_setMarks -= m_changes.at(i).kind == Kind::SetMark;
    m_changes.remove(0, done);
    m_settled = std::max<qsizetype>(0, m_settled - done);
    if (!last) {
        m_c.begin();
        m_open = true;
    }
}

void RunWrites::discard()
{
    m_changes.clear();
    m_settled = 0;
    m_setMarks = 0;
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
