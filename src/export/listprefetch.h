#pragma once
#include "platform/db/rowset.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <future>
#include <optional>

namespace vintora::export_ {

// Reads the lists of the index pages (statistics, most played, the day's pick, the last scanned
// and the wanted albums) on a connection and in a thread of its own, while a full run writes its
// letter, firm and genre pages: written last, those pages would otherwise read them with the
// machine's second core idle. Like the read-ahead of the pages, it reads only what the run never
// changes (not the last changes); what it could not read, the writers read themselves.
class ListPrefetch {
public:
    // routines: called without parameters. A catalogue a second connection cannot share gets
    // no reader; take() then answers nothing.
    ListPrefetch(const QString& url, const QStringList& routines);
    ~ListPrefetch(); // waits for the reader
    ListPrefetch(const ListPrefetch&) = delete;
    ListPrefetch& operator=(const ListPrefetch&) = delete;

    // The rows of one of the routines, once: waits until they are read.
    std::optional<db::RowSet> take(const QString& routine);

private:
    QStringList m_routines;
    std::future<QHash<QString, db::RowSet>> m_reading;
    QHash<QString, db::RowSet> m_rows;
};

} // namespace vintora::export_
