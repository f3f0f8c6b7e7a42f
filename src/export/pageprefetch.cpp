#include "export/pageprefetch.h"

#include "platform/db/connection.h"
#include "platform/db/routines.h"

#include <QElapsedTimer>

#include <algorithm>

namespace vintora::export_ {

namespace {

// How far the reader may run ahead of the writers: enough to cover a slow stretch, little
// enough that what waits in memory stays small (a firm's or genre's rows grow with the
// catalogue, so what waits is bounded by its rows as well: rowsAhead). A waiting reader is
// woken only when the writers have moved on by a good step, not at every item: each wake-up
// costs the kernel more than a small item.
size_t itemsAhead(PagePrefetch::Recipe recipe)
{
    return recipe == PagePrefetch::Recipe::DueObjects ? 128 : 64;
}
size_t readerResumes(PagePrefetch::Recipe recipe) // items still ahead when a stopped reader goes on
{
    return itemsAhead(recipe) - itemsAhead(recipe) / 8;
}
constexpr size_t writerResumes = 4; // items read ahead before a waiting writer goes on

// The routines read for a block of albums at once, and the name of their key: the reader files
// their rows under these, and the writers look for them there.
constexpr QLatin1StringView blockTracks("EncyclAlbumTrack");
constexpr QLatin1StringView blockCredits("EncyclAlbumRole");
constexpr QLatin1StringView blockKey("@ID");

} // namespace

PagePrefetch::PagePrefetch(const QString& url, std::span<const WorkItem> work, Recipe recipe, Behind behind,
                           qsizetype rowsAhead)
    : m_work(work), m_recipe(recipe), m_behind(behind), m_rowsAhead(rowsAhead)
{
    if (recipe == Recipe::FirmGenreList) {
        for (size_t i = m_work.size(); i-- > 0;)
            m_positions.insert(position(m_work[i]), i);
    }
    if (canShare(url))
        m_thread = std::thread([this, url] { run(url); });
    else
        m_done = true;
}

PagePrefetch::~PagePrefetch()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_readerWake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

bool PagePrefetch::canShare(const QString& url)
{
    if (url.startsWith(QLatin1String("postgresql:")) || url.startsWith(QLatin1String("postgres:")))
        return true;
    return url.startsWith(QLatin1String("sqlite:")) && !url.contains(QLatin1String(":memory:"));
}

void PagePrefetch::reach(size_t index)
{
    std::unique_lock lock(m_mutex);
    m_writerAt = index;
    // What the writers are done with goes back to the reader, whose thread allocated it: freed
    // there, it does not contend for the allocator's locks with the reader's own work.
    m_spent.push_back(std::move(m_current));
    m_current = Rows();
    takeReady(index);
    // Woken once it has room again by a good step; and always before the writers could wait for
    // it, since its rows do not hold it back from the first few items ahead of them.
    const size_t readerAt = std::max(m_readerAt, m_passed);
    const bool roomForItems = readerAt < index + readerResumes(m_recipe);
    const bool roomForRows = readerAt < index + writerResumes || m_readyRows <= m_rowsAhead / 2;
    if (m_readerWaiting && roomForItems && roomForRows) {
        m_readerWaiting = false;
        m_readerWake.notify_one();
    }
    if (!m_done && m_readerAt <= index) {
        if (m_behind == Behind::ReadThemselves && m_readerOn != index) {
            m_passed = index + 1;
        } else {
            if (m_behind == Behind::ReadThemselves) {
                // Begun by the reader, the item is waited for: reading it here as well would
                // cost more than what is left of it there. The reader is behind, so the next
                // item is the writers' own: it goes on after that one.
                m_writerWants = index + 1;
                m_passed = std::max(m_passed, index + 2);
            } else {
                m_writerWants = std::min(index + writerResumes, m_work.size());
            }
            m_writerWaiting = true;
            m_writerWake.wait(lock, [&] { return m_done || m_readerAt >= m_writerWants; });
            m_writerWaiting = false;
            takeReady(index);
        }
    }
}

void PagePrefetch::takeReady(size_t index)
{
    while (!m_ready.empty() && m_ready.front().index <= index) {
        m_readyRows -= m_ready.front().rowCount;
        if (m_ready.front().index == index)
            m_current = std::move(m_ready.front().rows);
        else
            m_spent.push_back(std::move(m_ready.front().rows));
        m_ready.pop_front();
    }
}

void PagePrefetch::reach(WorkItem item)
{
    if (const auto it = m_positions.constFind(position(item)); it != m_positions.constEnd()) {
        reach(it.value());
        return;
    }
    const std::lock_guard lock(m_mutex);
    m_spent.push_back(std::move(m_current));
    m_current = Rows();
}

std::optional<db::RowSet> PagePrefetch::take(const QString& routine, const db::Params& params)
{
    if (params.size() != 1)
        return std::nullopt;
    bool isKey = false;
    const int id = params.first().value.toInt(&isKey);
    if (!isKey)
        return std::nullopt;
    if (!m_current.isEmpty()) {
        const auto it = m_current.constFind(Key{routine, params.first().name, id});
        if (it != m_current.constEnd())
            return it.value(); // shared: the rows themselves stay here until the item is done
    }
    // An item the writers read themselves: its album's tracks and credits may be in the block
    // the reader read last.
    if (params.first().name != blockKey)
        return std::nullopt;
    const bool tracks = routine == blockTracks;
    if (!tracks && routine != blockCredits)
        return std::nullopt;
    const std::lock_guard lock(m_mutex);
    return fromBlock(tracks ? m_blockTracks : m_blockRoles, id);
}

std::optional<db::RowSet> PagePrefetch::fromBlock(QHash<int, db::RowSet>& block, int album)
{
    const auto it = block.find(album);
    if (it == block.end())
        return std::nullopt;
    std::optional<db::RowSet> rows(std::move(it.value()));
    block.erase(it);
    return rows;
}

void PagePrefetch::run(const QString& url)
{
    try {
        // Opened, used and closed in this thread, as the database layer requires.
        const std::unique_ptr<db::Connection> c = db::Connection::open(url);
        // SQLite drops a connection's whole page cache when it finds the catalogue changed at
        // the start of a read, and the run commits its marks five times a second: the reader
        // read every page again and again (ten reads of the file a page written). It reads in
        // transactions of a second instead, which the run's commits do not disturb, with a
        // cache that holds what a second of reading comes back to.
        const bool sqlite = c->dialect() == db::Dialect::SQLite;
        QElapsedTimer held;
        if (sqlite) {
            c->execute(QStringLiteral("PRAGMA cache_size=-8192"));
            c->beginRead();
            held.start();
        }
        for (size_t i = 0;;) {
            if (sqlite && held.elapsed() >= 1000) {
                c->commit();
                c->beginRead();
                held.start();
            }
            std::vector<Rows> spent;
            bool block = false;
            {
                std::unique_lock lock(m_mutex);
                i = std::max(i, m_passed);
                // Never stopped by its rows before the few items a waiting writer asks for.
                const bool enough = i >= m_writerAt + itemsAhead(m_recipe)
                                    || (i >= m_writerAt + writerResumes && m_readyRows >= m_rowsAhead);
                if (!m_stop && i < m_work.size() && enough) {
                    m_readerWaiting = true;
                    m_readerWake.wait(lock, [&] { return m_stop || !m_readerWaiting; });
                    i = std::max(i, m_passed);
                }
                if (m_stop || i >= m_work.size())
                    break;
                // The block is read before the item is begun, so that the writers do not wait
                // for all of it when they come to the item.
                block = needsBlock(i);
                if (!block)
                    m_readerOn = i;
                spent.swap(m_spent);
            }
            spent.clear();
            if (block) {
                readAlbumBlock(*c, i);
                continue; // to the same item, unless the writers have gone past it meanwhile
            }
            Rows rows;
            readItem(*c, i, rows);
            qsizetype rowCount = 0;
            for (const db::RowSet& r : std::as_const(rows))
                rowCount += r.size();
            const std::lock_guard lock(m_mutex);
            m_readyRows += rowCount;
            m_ready.push_back({i, std::move(rows), rowCount});
            m_readerAt = ++i;
            m_readerOn = none;
            if (m_writerWaiting && (m_readerAt >= m_writerWants || m_readerAt == m_work.size()))
                m_writerWake.notify_one();
        }
        if (c->transactionDepth() > 0)
            c->commit();
    } catch (...) {
        // The writers read for themselves what is missing here, and report what fails.
    }
    const std::lock_guard lock(m_mutex);
    m_done = true;
    m_readerOn = none;
    m_writerWake.notify_one();
}

void PagePrefetch::readItem(db::Connection& c, size_t index, Rows& rows)
{
    const WorkItem& item = m_work[index];
    if (m_recipe == Recipe::FirmGenreList) {
        if (item.kind == u'S')
            readFirm(c, item.id, rows);
        else if (item.kind == u'G')
            readGenre(c, item.id, rows);
    } else if (item.kind == u'A') {
        readAlbum(c, item.id, rows);
    } else if (item.kind == u'P') {
        readPerformer(c, item.id, rows);
    } else if (item.kind == u'G') {
        call(c, rows, QStringLiteral("EncyclGenreInfo"), QStringLiteral("@GN"), item.id); // the genre's groups
    }
}

db::RowSet PagePrefetch::call(db::Connection& c, Rows& rows, const QString& routine, const QString& param, int id)
{
    const db::RowSet result = db::callRoutine(c, routine, {{param, id}});
    rows.insert(Key{routine, param, id}, result);
    return result;
}

db::RowSet PagePrefetch::callRecent(db::Connection& c, Rows& rows, const QString& routine, const QString& param, int id)
{
    // A performer's albums, and the editions of a group, mostly come one after another.
    constexpr size_t kept = 16;
    Key key{routine, param, id};
    for (const auto& [recent, result] : m_recent) {
        if (recent == key) {
            rows.insert(std::move(key), result);
            return result;
        }
    }
    db::RowSet result = call(c, rows, routine, param, id);
    m_recent.emplace_front(std::move(key), result);
    if (m_recent.size() > kept)
        m_recent.pop_back();
    return result;
}

// What the album page writer reads: the album, its performers' pages, its editions' releases,
// tracks (and their videos) and credits.
void PagePrefetch::readAlbum(db::Connection& c, int id, Rows& rows)
{
    const QString al = QStringLiteral("@AL");
    if (call(c, rows, QStringLiteral("EncyclAlbumInfo"), al, id).isEmpty())
        return;
    const db::RowSet performers = call(c, rows, QStringLiteral("EncyclAlbumPerformer"), al, id);
    for (qsizetype i = 0; i < performers.size(); ++i)
        readPerformer(c, performers.value(i, QStringLiteral("Performer")).toInt(), rows);
    const db::RowSet editions = call(c, rows, QStringLiteral("EncyclAlbumEdit"), al, id);
    for (qsizetype i = 0; i < editions.size(); ++i)
        callRecent(c, rows, QStringLiteral("EncyclAlbumRelease"), al, editions.value(i, QStringLiteral("ID")).toInt());
    // Tracks and credits come from the block read for this album and the ones after it.
    const QString byId = blockKey;
    const auto blockOrRead = [&](QHash<int, db::RowSet>& block, const QString& routine) {
        std::optional<db::RowSet> result;
        {
            const std::lock_guard lock(m_mutex);
            result = fromBlock(block, id);
        }
        if (!result)
            return call(c, rows, routine, byId, id);
        rows.insert(Key{routine, byId, id}, *result);
        return *result;
    };
    const db::RowSet tracks = blockOrRead(m_blockTracks, blockTracks);
    for (qsizetype i = 0; i < tracks.size(); ++i) {
        if (tracks.value(i, QStringLiteral("IsVideo")).toBool())
            call(c, rows, QStringLiteral("EncyclTrackVideo"), QStringLiteral("@TR"), tracks.value(i, QStringLiteral("ID")).toInt());
    }
    blockOrRead(m_blockRoles, blockCredits);
}

bool PagePrefetch::needsBlock(size_t index) const
{
    return m_recipe == Recipe::DueObjects && m_work[index].kind == u'A' && !m_blockTracks.contains(m_work[index].id);
}

// One query for the tracks and one for the credits of the next albums of the list, instead of
// two an album.
void PagePrefetch::readAlbumBlock(db::Connection& c, size_t index)
{
    constexpr qsizetype albums = 64;
    QList<int> block;
    for (size_t i = index; i < m_work.size() && block.size() < albums; ++i) {
        if (m_work[i].kind == u'A')
            block << m_work[i].id;
    }
    if (!m_trackVideos)
        m_trackVideos = detail::tracksWithVideo(c);
    QHash<int, db::RowSet> tracks = detail::albumTracksOf(c, block, *m_trackVideos);
    QHash<int, db::RowSet> roles = detail::albumRolesOf(c, block);
    // What is left of the last block belongs to albums whose page is written; it is freed here,
    // outside the lock.
    const std::lock_guard lock(m_mutex);
    m_blockTracks.swap(tracks);
    m_blockRoles.swap(roles);
}

// What the performer page writer reads. A page written once in the run is not built again
// (only its entry is), so its rows are read the first time only.
void PagePrefetch::readPerformer(db::Connection& c, int id, Rows& rows)
{
    const QString pr = QStringLiteral("@PR");
    const db::RowSet info = callRecent(c, rows, QStringLiteral("EncyclPerformerInfo"), pr, id);
    if (info.isEmpty() || m_performersRead.contains(id))
        return;
    m_performersRead.insert(id);
    if (info.value(0, QStringLiteral("IsMain")).toBool())
        call(c, rows, QStringLiteral("EncyclPerformerAKA"), pr, id);
    const QString byId = QStringLiteral("@ID");
    for (const char* routine : {"EncyclPerformerAlbum", "EncyclPerformerRole", "EncyclPerformerLink",
                                "EncyclPerformerURL", "EncyclPerformerGenre"})
        call(c, rows, QString::fromLatin1(routine), byId, id);
}

// What the firm page writer reads.
void PagePrefetch::readFirm(db::Connection& c, int id, Rows& rows)
{
    const QString st = QStringLiteral("@ST");
    if (call(c, rows, QStringLiteral("EncyclStudioInfo"), st, id).isEmpty())
        return;
    for (const char* routine : {"EncyclStudioPart", "EncyclStudioURL", "EncyclStudioAlbum"})
        call(c, rows, QString::fromLatin1(routine), st, id);
}

// What the genre page writer reads.
void PagePrefetch::readGenre(db::Connection& c, int id, Rows& rows)
{
    const QString gn = QStringLiteral("@GN");
    if (!call(c, rows, QStringLiteral("EncyclGenreInfo"), gn, id).isEmpty())
        call(c, rows, QStringLiteral("EncyclGenrePerformer"), gn, id);
}

} // namespace vintora::export_
