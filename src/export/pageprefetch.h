#pragma once
#include "export/encyclroutines.h"
#include "export/idset.h"
#include "platform/db/params.h"
#include "platform/db/rowset.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace vintora::db {
class Connection;
}

namespace vintora::export_ {

// Reads the rows of the performer and album pages of a full run (and then of its firm and genre
// pages) a few work items ahead of the page writers, on a connection of its own in a thread of its own, so that reading the
// catalogue and writing pages share the machine's cores. It reads only what the run itself
// never changes (page contents, not publication marks or the last changes), so a row read
// ahead is the row the writer would read. What it did not read, or could not, the writer
// reads itself: a result taken from here is never required.
class PagePrefetch {
public:
    // What an item of the list stands for.
    enum class Recipe {
        DueObjects,   // the run's work list: album and performer pages, genres met
        FirmGenreList // the firm ("S") and genre ("G") pages written after it
    };
    // What the writers do at an item whose rows are not read yet.
    enum class Behind {
        Wait,          // wait for them
        ReadThemselves // go on without them (they read what they need), and the reader skips the item;
                       // an item the reader is reading already is waited for, and the one after
                       // it is then the writers' own
    };
    // work must outlive the object. A catalogue that a second connection cannot share (an
    // in-memory one) gets no reader; every take() then answers nothing.
    // The reader holds at most about rowsAhead rows read ahead, beyond the few items a waiting
    // writer asks for: a firm's or genre's rows grow with the catalogue.
    PagePrefetch(const QString& url, std::span<const WorkItem> work, Recipe recipe = Recipe::DueObjects,
                 Behind behind = Behind::Wait, qsizetype rowsAhead = 32768);
    ~PagePrefetch();
    PagePrefetch(const PagePrefetch&) = delete;
    PagePrefetch& operator=(const PagePrefetch&) = delete;

    static bool canShare(const QString& url);

    // The writers are at work item index: what was read for earlier items is dropped, and the
    // call waits until the rows of this item are read (or the reader gave up), unless the
    // writers read for themselves what is not read yet.
    void reach(size_t index);
    // The same for the first item of this kind and key; an item not in the list has no rows.
    void reach(WorkItem item);
    // The rows of a routine called with one key, read for the current item; the tracks and
    // credits of an album also when the writers read the item themselves, if the reader has
    // read them already with the albums around it.
    std::optional<db::RowSet> take(const QString& routine, const db::Params& params);

private:
    struct Key {
        QString routine;
        QString param;
        int id;
        bool operator==(const Key&) const = default;
    };
    friend size_t qHash(const Key& k, size_t seed) { return qHashMulti(seed, k.routine, k.param, k.id); }
    using Rows = QHash<Key, db::RowSet>;
    struct Item {
        size_t index;
        Rows rows;
        qsizetype rowCount;
    };

    void run(const QString& url);
    static quint64 position(const WorkItem& item) { return (quint64(item.kind) << 32) | quint32(item.id); }
    // Moves the rows read for items up to index out of the ready ones; guarded.
    void takeReady(size_t index);
    void readItem(db::Connection& c, size_t index, Rows& rows);
    void readAlbum(db::Connection& c, int id, Rows& rows);
    // Whether item index is an album whose tracks and credits are not read yet; guarded.
    bool needsBlock(size_t index) const;
    // The tracks and credits of the albums from work item index on, a block at a time.
    void readAlbumBlock(db::Connection& c, size_t index);
    // An album's rows from the block, taken out of it; guarded.
    std::optional<db::RowSet> fromBlock(QHash<int, db::RowSet>& block, int album);
    void readPerformer(db::Connection& c, int id, Rows& rows);
    void readFirm(db::Connection& c, int id, Rows& rows);
    void readGenre(db::Connection& c, int id, Rows& rows);
    // Calls the routine with its one key and keeps the rows under that routine and key.
    static db::RowSet call(db::Connection& c, Rows& rows, const QString& routine, const QString& param, int id);
    // The same for rows that several items of a row ask for (an album's performer, the releases
    // of its editions): those read for the last few items are taken again, not read again.
    db::RowSet callRecent(db::Connection& c, Rows& rows, const QString& routine, const QString& param, int id);

    std::span<const WorkItem> m_work;
    Recipe m_recipe;
    Behind m_behind;
    qsizetype m_rowsAhead;
    QHash<quint64, size_t> m_positions; // of each kind and key in the list (firm and genre list)
    std::mutex m_mutex;
    std::condition_variable m_readerWake;
    std::condition_variable m_writerWake;
    std::deque<Item> m_ready;    // read, not yet reached; guarded by m_mutex
    qsizetype m_readyRows = 0;   // their rows; guarded
    size_t m_readerAt = 0;       // items before this one are read or passed; guarded
    size_t m_passed = 0;         // items before this one the writers read for themselves; guarded
    size_t m_writerAt = 0;       // the item the writers are at; guarded
    static constexpr size_t none = size_t(-1);
    size_t m_readerOn = none;    // the item the reader is reading now; guarded
    size_t m_writerWants = 0;    // a waiting writer goes on once the reader is here; guarded
    bool m_stop = false;         // guarded
    bool m_done = false;         // the reader has ended; guarded
    bool m_readerWaiting = false; // the reader waits for the writers to catch up; guarded
    bool m_writerWaiting = false; // the writers wait for rows; guarded
    std::vector<Rows> m_spent;   // rows the writers are done with, freed by the reader; guarded
    Rows m_current;              // the writers' item; only the writers' thread touches it
    IdSet m_performersRead;      // performers whose whole page was read ahead; reader thread only
    std::deque<std::pair<Key, db::RowSet>> m_recent; // newest first; reader thread only
    std::optional<QSet<int>> m_trackVideos; // read with the first block of albums; reader thread only
    QHash<int, db::RowSet> m_blockTracks; // of the albums of the last block, not taken yet; guarded
    QHash<int, db::RowSet> m_blockRoles;
    std::thread m_thread;
};

} // namespace vintora::export_
