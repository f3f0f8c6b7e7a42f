#pragma once
// The search index of a SQLite catalogue (FTS5 tables over the folded names and titles) during
// a transaction that adds many rows: FTS5 writes a segment of its index at every savepoint and
// statement of a transaction, so such a writer has the catalogue's triggers queue the changes
// and replays them once, just before it commits. On PostgreSQL both calls do nothing: its
// trigram indexes follow their tables by themselves.
namespace vintora::db {
class Connection;
}

namespace vintora::catalogue {

class SearchIndex {
public:
    // Inside an open transaction: from here on the changes are queued. Only this transaction
    // sees the mark, and it goes with the transaction if that is rolled back.
    static void defer(db::Connection& c);
    // Before that transaction commits: the queued changes reach the index in their order and
    // the mark is taken out. Also mends a mark some earlier writer left committed.
    static void catchUp(db::Connection& c);
    // A mark left committed (a writer that committed without catching up) is caught up at once,
    // so that searches do not miss the rows queued behind it.
    static void catchUpLeftover(db::Connection& c);
};

} // namespace vintora::catalogue
