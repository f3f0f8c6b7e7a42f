#pragma once
#include "platform/db/rowset.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <vector>

namespace vintora::db {
class Connection;
}

namespace vintora::export_ {

// Registers the export's routines ("Encycl…") by the names the engine calls. Safe to call
// more than once.
//
// Publication marks. An object is due when its Publication is set and not later than now:
// GETDATE() marks (placeholders, single-object exports) are due at once, while the marks of
// pages of an old design are set n days ahead (EncyclPublicateNull(n), n from 1 to 29), so
// that their rewriting spreads over the next weeks instead of falling into one run.
void registerRoutines();

// One row of the work list of routine EncyclObject: a kind ("G", "S", "L", "A", "P") and a key.
struct WorkItem {
    char16_t kind;
    int id;
};

// The work list of routine EncyclObject, read straight from the server into a compact list.
std::vector<WorkItem> dueWork(db::Connection& c);

// Publication marks of one object of a table ("Album", "Genre", "Performer", "Firm"): cleared,
// or set due in days (0: now, GETDATE(); otherwise EncyclPublicateNull(days)).
void clearPublication(db::Connection& c, const QString& table, int id);
void setPublication(db::Connection& c, const QString& table, int id, int days);

// Adds links to the last changes as EncyclPublicateLastInsert would one by one, in a few
// statements: each link's older row goes, and a link given twice keeps its last place.
void insertLastLinks(db::Connection& c, const QList<std::pair<QString, bool>>& links);
// Deletes the last changes the index page no longer shows, as EncyclPublicateLast does before
// it reads them.
void keepLastLinks(db::Connection& c);
// The pages a run owes (EncyclPending): kind "L" letter, "S" firm, "G" genre, "X" an index page
// ("S" firms, "G" genres).
void addPendingPage(db::Connection& c, QChar kind, const QString& item);
void removePendingPage(db::Connection& c, QChar kind, const QString& item);
QList<std::pair<QChar, QString>> readPendingPages(db::Connection& c);

// While one lives, the performers of a letter are read once for all the letter routines that
// ask for that letter (a tabbed letter page asks twice per second letter). Open it only
// around work that changes no performer.
class LetterListScope {
public:
    LetterListScope();
    ~LetterListScope();
    LetterListScope(const LetterListScope&) = delete;
    LetterListScope& operator=(const LetterListScope&) = delete;
};

namespace detail {
// The rows EncyclAlbumTrack and EncyclAlbumRole give for each of several albums, read with one
// query for every 32 albums: what the read-ahead of a full run fetches for a block of albums.
// Which tracks have a video is taken from videos (tracksWithVideo, read once for all blocks)
// rather than looked up track by track.
QSet<int> tracksWithVideo(db::Connection& c);
QHash<int, db::RowSet> albumTracksOf(db::Connection& c, const QList<int>& albums, const QSet<int>& videos);
QHash<int, db::RowSet> albumRolesOf(db::Connection& c, const QList<int>& albums);

void registerPageRoutines();
void registerListRoutines();

// Helpers the routine files share.
db::RowSet makeRows(const QStringList& columns);
// Rows sorted by a text column without case, then by an integer column.
void sortRows(db::RowSet& rows, const QString& textColumn, const QString& idColumn);
// Empty texts read as NULL, so the writers' NULL tests hold for both.
QVariant nullIfEmpty(const QVariant& v);
// A catalogue text joined to another by sep when both are non-empty.
QString joined(const QString& a, const QString& sep, const QString& b);
// The first letter of an index: the upper-cased character when it is a letter or digit of the
// code page, else "#".
QString indexLetter(const QString& name, int position);

// The catalogue's computed names composed from their parts (each a null variant for NULL)
// exactly as the server composes them. SQLite computes such a column at every read, and a run
// reads them for every page: the routines read the parts instead.
QString nameFull(const QVariant& firstName, const QVariant& lastName, const QVariant& addOn);
QString nameOrder(const QVariant& firstName, const QVariant& lastName, const QVariant& addOn);
QString titleFull(const QVariant& title, const QVariant& recordYear, const QVariant& recordYearAdd, const QVariant& editDescription);
QString titleDescription(const QVariant& title, const QVariant& editDescription);
QString albumOrder(const QVariant& recordYear, const QVariant& recordYearAdd, const QVariant& title);
// Not NULL and not empty: the servers' test of a part.
bool hasText(const QVariant& v);
} // namespace detail

} // namespace vintora::export_
