#include "export/listprefetch.h"

#include "export/pageprefetch.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"

#include <memory>

namespace vintora::export_ {

ListPrefetch::ListPrefetch(const QString& url, const QStringList& routines) : m_routines(routines)
{
    if (!PagePrefetch::canShare(url))
        return;
    m_reading = std::async(std::launch::async, [url, routines] {
        QHash<QString, db::RowSet> rows;
        try {
            // Opened, used and closed in this thread, as the database layer requires.
            const std::unique_ptr<db::Connection> c = db::Connection::open(url);
            for (const QString& routine : routines)
                rows.insert(routine, db::callRoutine(*c, routine));
        } catch (...) {
            // The writers read for themselves what is missing here, and report what fails.
        }
        return rows;
    });
}

ListPrefetch::~ListPrefetch()
{
    if (m_reading.valid())
        m_reading.wait();
}

std::optional<db::RowSet> ListPrefetch::take(const QString& routine)
{
    if (!m_routines.contains(routine))
        return std::nullopt;
    if (m_reading.valid())
        m_rows = m_reading.get();
    const auto it = m_rows.find(routine);
    if (it == m_rows.end())
        return std::nullopt;
    std::optional<db::RowSet> rows(std::move(it.value()));
    m_rows.erase(it);
    return rows;
}

} // namespace vintora::export_
