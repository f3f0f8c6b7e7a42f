#include "browse/registerroutines.h"

#include "browse/routinehelpers.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vintora::browse {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;
using detail::named;
using detail::one;

namespace {

// Every performer in the order of the list's sort key (surname first, case and ё aside), with
// its publication and note mark and the performer its detail shows: the main entry for a name
// variant, the performer itself otherwise. NoteIcon: 1 notes, 2 marked for publication, 3 both,
// empty neither; NameSort, the sort key, for find-as-you-type. The names come from the sort
// index alone, the marks from two small indexes.
RowSet listPerformerByName(Connection& c, const RoutineArgs&)
{
    RowSet r = named(c.select(QStringLiteral("SELECT ID, LastName, FirstName, AddOn, NULL, COALESCE(Main, ID), NameSort FROM Performer "
                                             "ORDER BY NameSort, ID")),
                     {QStringLiteral("ID"), QStringLiteral("LastName"), QStringLiteral("FirstName"), QStringLiteral("AddOn"),
                      QStringLiteral("NoteIcon"), QStringLiteral("GoID"), QStringLiteral("NameSort")});
    QHash<qint64, int> marks;
    for (const QVariantList& row : c.select(QStringLiteral("SELECT ID FROM Performer WHERE Text IS NOT NULL AND Text <> ''")).rows)
        marks[row[0].toLongLong()] |= 1;
    for (const QVariantList& row : c.select(QStringLiteral("SELECT ID FROM Performer WHERE Publication IS NOT NULL")).rows)
        marks[row[0].toLongLong()] |= 2;
    if (!marks.isEmpty()) {
        for (QVariantList& row : r.rows) {
            const auto it = marks.constFind(row[0].toLongLong());
            if (it != marks.constEnd())
                row[4] = it.value();
        }
    }
    return r;
}

// Links of a performer in both directions: the ones it owns and the ones other performers made
// to it, the other performer's name on each row. Own links first, then by name.
struct LinkRow {
    int id;
    int link;
    QVariant first, last, addOn;
    bool own;
    bool title;
    QString sort;
};

QList<LinkRow> links(Connection& c, int performer)
{
    const RowSet r = c.select(
        QStringLiteral("SELECT l.ID, p.ID, p.FirstName, p.LastName, p.AddOn, 1, l.Title, p.NameSort "
                       "FROM PerformerLink l JOIN Performer p ON p.ID = l.Link WHERE l.Performer = :ID "
                       "UNION ALL SELECT l.ID, p.ID, p.FirstName, p.LastName, p.AddOn, 0, l.Title, p.NameSort "
                       "FROM PerformerLink l JOIN Performer p ON p.ID = l.Performer WHERE l.Link = :ID"),
        one("ID", performer));
    QList<LinkRow> out;
    for (const QVariantList& row : r.rows)
        out << LinkRow{row[0].toInt(), row[1].toInt(), row[2], row[3], row[4], row[5].toInt() == 1, row[6].toInt() == 1,
                       row[7].toString()};
    std::stable_sort(out.begin(), out.end(), [](const LinkRow& x, const LinkRow& y) {
        if (x.own != y.own)
            return x.own;
        return x.sort != y.sort ? x.sort < y.sort : x.id < y.id;
    });
    return out;
}

// The performer list's links. Title: 0 a plain link of the performer's own, 1 its title link,
// 2 a plain link another performer made to it, 3 such a title link.
RowSet listPerformerLink(Connection& c, const RoutineArgs& a)
{
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"),       QStringLiteral("Link"),  QStringLiteral("FirstName"),
                              QStringLiteral("LastName"), QStringLiteral("AddOn"), QStringLiteral("Title")};
    for (const LinkRow& l : links(c, a.integer(QStringLiteral("ID"))))
        out.rows << QVariantList{l.id, l.link, l.first, l.last, l.addOn, (l.own ? 0 : 2) + (l.title ? 1 : 0)};
    return out;
}

// The detail's links and web addresses. Key "L" + link row for a performer, "U" + Internet row
// for an address (its name as LastName, the address as AddOn). Title: 0 a plain link of its
// own, 1 its title link, 3 a link another performer made to it, 4 such a title link; addresses
// have none.
RowSet gridPerformerLink(Connection& c, const RoutineArgs& a)
{
    const int performer = a.integer(QStringLiteral("PF"));
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"),    QStringLiteral("Link"),  QStringLiteral("FirstName"),
                              QStringLiteral("LastName"), QStringLiteral("AddOn"), QStringLiteral("Title"),
                              QStringLiteral("Key")};
    for (const LinkRow& l : links(c, performer))
        out.rows << QVariantList{l.id,    l.link, l.first, l.last, l.addOn, (l.own ? 0 : 3) + (l.title ? 1 : 0),
                                 S("L") + QString::number(l.id)};
    const RowSet web = c.select(QStringLiteral("SELECT ID, Name, URL FROM Internet WHERE Kind = 'P' AND Object = :ID ORDER BY ID"),
                                one("ID", performer));
    for (const QVariantList& row : web.rows)
        out.rows << QVariantList{row[0], QVariant(), QVariant(), row[1].toString().isEmpty() ? row[2] : row[1], row[2],
                                 QVariant(), S("U") + row[0].toString()};
    return out;
}

// Columns of an album row as both album lists show it. Plate: a vinyl or flexi disc of the
// collector's; CD: a compact disc; Mp3: a registered MP3 folder; Own: any medium of the
// collector's or an MP3 folder, which is what makes a row bold.
const QString albumColumns = QStringLiteral(
    "a.ID, a.Kind, a.TitleDescription, COALESCE(a.RecordYear, '') || COALESCE(a.RecordYearAdd, ''), a.NoteIcon, "
    "a.\"Order\", a.NotPlay, a.Performer, p.NameFull, p.LastName, "
    "CASE WHEN EXISTS (SELECT 1 FROM Medium m WHERE m.Album = a.ID AND m.Kind IN ('LP', 'GR', 'MN', 'FL')) THEN 1 ELSE 0 END, "
    "CASE WHEN EXISTS (SELECT 1 FROM Medium m WHERE m.Album = a.ID AND m.Kind = 'CD') THEN 1 ELSE 0 END, "
    "CASE WHEN EXISTS (SELECT 1 FROM MediumMpegDir d WHERE d.Album = a.ID) THEN 1 ELSE 0 END, "
    "CASE WHEN EXISTS (SELECT 1 FROM Medium m WHERE m.Album = a.ID AND m.Self = 1) "
    "OR EXISTS (SELECT 1 FROM MediumMpegDir d WHERE d.Album = a.ID) THEN 1 ELSE 0 END");
enum AlbumColumn { cID, cKind, cTitle, cYear, cNoteIcon, cOrder, cNotPlay, cPerformer, cNameFull, cLastName, cPlate, cCD, cMp3, cOwn };

// Which albums a filter value selects. The own albums are those of the performer and of its
// name variants; a participation is an album of another performer on which it has a credit of
// its own or a track; a hidden participation one on which it is credited only through a group.
//   -1  every own album and every participation (hidden ones aside)
//    1  own studio albums (kind 1)
//    3  own singles and mini-albums (kinds 4, 5)
//    8  own live albums (kind 2)
//    6  own soundtracks (kind 6)
//    2  own compilations, and compilations of others on which it takes part (kind 3)
//    5  participations
//   14  hidden participations
//  any other value: own albums of that kind.
enum class Relation { Own, Part, Hidden };

bool selects(int kd, Relation rel, int kind)
{
    switch (kd) {
    case -1: return rel != Relation::Hidden;
    case 1: return rel == Relation::Own && kind == 1;
    case 3: return rel == Relation::Own && (kind == 4 || kind == 5);
    case 8: return rel == Relation::Own && kind == 2;
    case 6: return rel == Relation::Own && kind == 6;
    case 2: return rel != Relation::Hidden && kind == 3;
    case 5: return rel == Relation::Part;
    case 14: return rel == Relation::Hidden;
    default: return rel == Relation::Own && kind == kd;
    }
}

// Both album lists: the performer list's (ID, KD) and the detail's (PER, KD). Rows in the
// albums' own order (year, year addition, title). Bold: the collector has the album;
// MainPerformer: the album's performer when it is not this one (its surname, cut to ten
// characters), MainPerformerFull the same as "• " and the full name; IsTitle: an own album.
RowSet gridPerformerAlbum(Connection& c, const RoutineArgs& a)
{
    const int performer = a.integer(QStringLiteral("PER"), a.integer(QStringLiteral("ID")));
    const int kd = a.integer(QStringLiteral("KD"), -1);
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"),           QStringLiteral("Kind"),         QStringLiteral("Title"),
                              QStringLiteral("Plate"),        QStringLiteral("CD"),           QStringLiteral("Mp3"),
                              QStringLiteral("NoteIcon"),     QStringLiteral("RecordYear"),   QStringLiteral("Bold"),
                              QStringLiteral("Order"),        QStringLiteral("IsTitle"),      QStringLiteral("MainPerformer"),
                              QStringLiteral("MainPerformerFull"), QStringLiteral("NotPlay")};
    // One IN over the performer and its name variants: an OR of the two would read every album.
    const RowSet own = c.select(QStringLiteral("SELECT %1 FROM Album a JOIN Performer p ON p.ID = a.Performer "
                                               "WHERE a.Performer IN (SELECT ID FROM Performer WHERE ID = :ID "
                                               "UNION SELECT ID FROM Performer WHERE Main = :ID)")
                                    .arg(albumColumns),
                                one("ID", performer));
    QList<QPair<Relation, QVariantList>> rows;
    QSet<int> seen;
    for (const QVariantList& row : own.rows) {
        rows << qMakePair(Relation::Own, row);
        seen.insert(row[cID].toInt());
    }
    if (kd == -1 || kd == 2 || kd == 5 || kd == 14) {
        // How the performer takes part in other performers' albums: 0 a credit of its own or a
        // track, 1 only credits through a group.
        const RowSet how = c.select(
            QStringLiteral("SELECT Album, MIN(Through) FROM (SELECT r.Album, CASE WHEN r.Master IS NULL THEN 0 ELSE 1 END AS Through "
                           "FROM AlbumRole r WHERE r.Performer = :ID UNION ALL SELECT t.Album, 0 FROM Track t WHERE t.Performer = :ID) x "
                           "GROUP BY Album"),
            one("ID", performer));
        QHash<int, bool> hidden;
        for (const QVariantList& row : how.rows)
            if (!seen.contains(row[0].toInt()))
                hidden.insert(row[0].toInt(), row[1].toInt() == 1);
        if (!hidden.isEmpty()) {
            const RowSet other = c.select(
                QStringLiteral("SELECT %1 FROM Album a JOIN Performer p ON p.ID = a.Performer WHERE a.ID IN "
                               "(SELECT r.Album FROM AlbumRole r WHERE r.Performer = :ID UNION SELECT t.Album FROM Track t WHERE t.Performer = :ID)")
                    .arg(albumColumns),
                one("ID", performer));
            for (const QVariantList& row : other.rows) {
                const int id = row[cID].toInt();
                if (hidden.contains(id))
                    rows << qMakePair(hidden.value(id) ? Relation::Hidden : Relation::Part, row);
            }
        }
    }
    std::stable_sort(rows.begin(), rows.end(), [](const auto& x, const auto& y) {
        const QString ox = x.second[cOrder].toString(), oy = y.second[cOrder].toString();
        return ox != oy ? ox < oy : x.second[cID].toInt() < y.second[cID].toInt();
    });
    for (const auto& [rel, row] : rows) {
        if (!selects(kd, rel, row[cKind].toInt()))
            continue;
        const bool other = row[cPerformer].toInt() != performer;
        const QString year = row[cYear].toString();
        out.rows << QVariantList{row[cID],
                                 row[cKind],
                                 row[cTitle],
                                 row[cPlate].toInt() == 1,
                                 row[cCD].toInt() == 1,
                                 row[cMp3].toInt() == 1,
                                 row[cNoteIcon],
                                 year.isEmpty() ? QVariant() : QVariant(year),
                                 row[cOwn].toInt(),
                                 row[cOrder],
                                 rel == Relation::Own ? 1 : 0,
                                 other ? QVariant(row[cLastName].toString().left(10)) : QVariant(),
                                 other ? QVariant(S("• ") + row[cNameFull].toString()) : QVariant(),
                                 row[cNotPlay].toInt() == 1};
    }
    return out;
}

// The media of an album: its physical media (kind, number, year, maker), then its MP3 folders
// as kind "MP" (place and path). Studio: the maker's firm.
RowSet listMediumByAlbum(Connection& c, const RoutineArgs& a)
{
    const int album = a.integer(QStringLiteral("ID"));
    RowSet out = named(
        c.select(QStringLiteral("SELECT m.ID, m.Kind, TRIM(COALESCE(m.Number, '') || CASE WHEN m.Year IS NOT NULL AND m.Year <> '' "
                                "THEN ' • ' || m.Year ELSE '' END || CASE WHEN f.Name IS NOT NULL THEN ' • ' || f.Name ELSE '' END), "
                                "m.Fabricator FROM Medium m LEFT JOIN Firm f ON f.ID = m.Fabricator WHERE m.Album = :ID ORDER BY m.Kind, m.ID"),
                 one("ID", album)),
        {QStringLiteral("ID"), QStringLiteral("Kind"), QStringLiteral("Name"), QStringLiteral("Studio")});
    const RowSet dirs = c.select(QStringLiteral("SELECT d.ID, COALESCE(p.Name, p.Volume, ''), d.Path FROM MediumMpegDir d "
                                                "LEFT JOIN MediumMpegPlace p ON p.ID = d.Place WHERE d.Album = :ID ORDER BY d.ID"),
                                 one("ID", album));
    for (const QVariantList& row : dirs.rows) {
        const QString place = row[1].toString();
        out.rows << QVariantList{row[0], QStringLiteral("MP"),
                                 (place.isEmpty() ? QString() : place + QStringLiteral(": ")) + row[2].toString(), QVariant()};
    }
    return out;
}

// A performer's genres, its main genre first, then by name. Main: the performer's own genre.
RowSet gridPerformerGenre(Connection& c, const RoutineArgs& a)
{
    RowSet r = named(c.select(QStringLiteral("SELECT pg.ID, g.Name, CASE WHEN p.Genre = g.ID THEN 1 ELSE 0 END, pg.Performer, "
                                             "'G' || CAST(g.ID AS VARCHAR(10)), g.ID, g.NameFold FROM PerformerGenre pg "
                                             "JOIN Genre g ON g.ID = pg.Genre JOIN Performer p ON p.ID = pg.Performer "
                                             "WHERE pg.Performer = :ID"),
                              one("ID", a.integer(QStringLiteral("PF")))),
                     {QStringLiteral("ID"), QStringLiteral("GenreName"), QStringLiteral("Main"), QStringLiteral("Performer"),
                      QStringLiteral("Key"), QStringLiteral("Genre"), QStringLiteral("Fold")});
    std::stable_sort(r.rows.begin(), r.rows.end(), [](const QVariantList& x, const QVariantList& y) {
        if (x[2].toInt() != y[2].toInt())
            return x[2].toInt() > y[2].toInt();
        return x[6].toString() != y[6].toString() ? x[6].toString() < y[6].toString() : x[0].toInt() < y[0].toInt();
    });
    for (QVariantList& row : r.rows) {
        row[2] = row[2].toInt() == 1;
        row.removeLast();
    }
    r.columns.removeLast();
    return r;
}

// Makes the genre of a performer's genre row the performer's main genre.
RowSet execPerformerGenreMain(Connection& c, const RoutineArgs& a)
{
    c.execute(QStringLiteral("UPDATE Performer SET Genre = (SELECT Genre FROM PerformerGenre WHERE ID = :GN) "
                             "WHERE ID = (SELECT Performer FROM PerformerGenre WHERE ID = :GN)"),
              one("GN", a.integer(QStringLiteral("GN"))));
    return {};
}

// Puts the performer into the play-list queries (PQ true, the default) or takes it out.
RowSet exePlayQuery(Connection& c, const RoutineArgs& a)
{
    c.execute(QStringLiteral("UPDATE Performer SET PlayQuery = :PQ WHERE ID = :ID"),
              {{QStringLiteral("PQ"), a.flag(QStringLiteral("PQ"), true) ? 1 : 0}, {QStringLiteral("ID"), a.integer(QStringLiteral("ID"))}});
    return {};
}

} // namespace

void registerPerformerRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("ListPerformerByName"), listPerformerByName);
    r.add(QStringLiteral("ListPerformerLink"), listPerformerLink);
    r.add(QStringLiteral("GridPerformerAlbum"), gridPerformerAlbum);
    r.add(QStringLiteral("ListMediumByAlbum"), listMediumByAlbum);
    r.add(QStringLiteral("GridPerformerLink"), gridPerformerLink);
    r.add(QStringLiteral("GridPerformerGenre"), gridPerformerGenre);
    r.add(QStringLiteral("ExecPerformerGenreMain"), execPerformerGenreMain);
    r.add(QStringLiteral("ExePlayQuery"), exePlayQuery);
}

} // namespace vintora::browse
