#include "browse/registerroutines.h"

#include "browse/routinehelpers.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QMap>
#include <algorithm>

namespace vintora::browse {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;
using detail::named;
using detail::one;

namespace {

// An album's tracks in their order. Number: the number with its sub-number mark ("3a", "0"
// for a heading); Title: the title, the work's description in brackets and, for a track of
// another performer, " • " and that performer; IsLyrics: the lyrics are kept; IsVideo: the
// track has a web address (a video of it).
RowSet listAlbumTrack(Connection& c, const RoutineArgs& a)
{
    RowSet r = named(c.select(QStringLiteral(
                              "SELECT t.ID, COALESCE(CAST(t.Number AS VARCHAR(6)), '') || COALESCE(t.SubNumber, ''), "
                              "COALESCE(t.Title, '') || CASE WHEN t.Description IS NOT NULL AND t.Description <> '' "
                              "THEN ' (' || t.Description || ')' ELSE '' END || "
                              "CASE WHEN p.ID IS NOT NULL THEN ' • ' || p.NameFull ELSE '' END, t.Length, "
                              "CASE WHEN t.Lyrics IS NOT NULL AND t.Lyrics <> '' THEN 1 ELSE 0 END, "
                              "CASE WHEN EXISTS (SELECT 1 FROM Internet i WHERE i.Kind = 'T' AND i.Object = t.ID) THEN 1 ELSE 0 END "
                              "FROM Track t LEFT JOIN Performer p ON p.ID = t.Performer WHERE t.Album = :ALB ORDER BY t.Number, t.ID"),
                              one("ALB", a.integer(QStringLiteral("ALB")))),
                     {QStringLiteral("ID"), QStringLiteral("Number"), QStringLiteral("Title"), QStringLiteral("Length"),
                      QStringLiteral("IsLyrics"), QStringLiteral("IsVideo")});
    for (QVariantList& row : r.rows) {
        row[4] = row[4].toInt() == 1;
        row[5] = row[5].toInt() == 1;
    }
    return r;
}

// An album's credits: the members of its group first, then the others, each by name; after them
// the performers of single tracks who have no credit (no ID: nothing to change or delete;
// their role names the tracks). Bold: a member; Icon: 1 a special guest, 2 credited through a
// group, 3 not playing (a producer, an engineer), none otherwise.
RowSet listAlbumRole(Connection& c, const RoutineArgs& a)
{
    const int album = a.integer(QStringLiteral("ALB"));
    const QStringList columns{QStringLiteral("ID"),           QStringLiteral("PerformerRole"), QStringLiteral("Performer"),
                              QStringLiteral("PerformerName"), QStringLiteral("AlbumRoleName"), QStringLiteral("Play"),
                              QStringLiteral("Bold"),          QStringLiteral("Icon")};
    const RowSet credits = c.select(
        QStringLiteral("SELECT r.ID, r.Performer, p.NameFull, r.Role, r.Play, r.Member, r.SpecialGuest, r.Master, m.NameFull "
                       "FROM AlbumRole r JOIN Performer p ON p.ID = r.Performer LEFT JOIN Performer m ON m.ID = r.Master "
                       "WHERE r.Album = :ALB ORDER BY r.Member DESC, p.NameSort, r.ID"),
        one("ALB", album));
    RowSet out;
    out.columns = columns;
    for (const QVariantList& row : credits.rows) {
        QString role = row[3].toString();
        if (!row[8].isNull())
            role += (role.isEmpty() ? QString() : QStringLiteral(" ")) + S("(") + row[8].toString() + S(")");
        const QString name = row[2].toString();
        QVariant icon;
        if (row[6].toInt() == 1)
            icon = 1;
        else if (!row[7].isNull())
            icon = 2;
        else if (row[4].toInt() == 0)
            icon = 3;
        out.rows << QVariantList{row[0], role.isEmpty() ? name : name + S(": ") + role, row[1], name,
                                 role.isEmpty() ? QVariant() : QVariant(role), row[4].toInt(), row[5].toInt() == 1 ? 1 : 0, icon};
    }
    const RowSet tracks = c.select(
        QStringLiteral("SELECT t.Performer, p.NameFull, t.Number FROM Track t JOIN Performer p ON p.ID = t.Performer "
                       "WHERE t.Album = :ALB AND t.Performer <> (SELECT Performer FROM Album WHERE ID = :ALB) "
                       "AND NOT EXISTS (SELECT 1 FROM AlbumRole r WHERE r.Album = t.Album AND r.Performer = t.Performer) "
                       "ORDER BY p.NameSort, t.Performer, t.Number"),
        one("ALB", album));
    QMap<int, int> at; // performer -> row of out
    for (const QVariantList& row : tracks.rows) {
        const int performer = row[0].toInt();
        const QString number = row[2].isNull() ? S("?") : row[2].toString();
        if (!at.contains(performer)) {
            at.insert(performer, int(out.rows.size()));
            out.rows << QVariantList{QVariant(), QString(), performer, row[1], S("треки ") + number, 1, 0, QVariant()};
        } else {
            QVariantList& line = out.rows[at.value(performer)];
            line[4] = line[4].toString() + S(", ") + number;
        }
    }
    for (int i : at)
        out.rows[i][1] = out.rows[i][3].toString() + S(": ") + out.rows[i][4].toString();
    return out;
}

// Everything an album was issued as, and its relations. KindKey and Key:
//   "I" an issue (Key "I" + ID): year, catalogue number and firm of its main label, issue kind;
//   "U" the album it reissues (Key "U" + reissue row): its year, title and performer, kind "Реи";
//   "A" another edition of the album or an album that reissues it (Key "A" + that album's ID):
//       its year, title and edition, kind "Ред" or "Реи";
//   "M" a medium of the collector's (Key "M" + ID): year, number, maker, medium kind;
//   "3" a registered MP3 folder (Key "3" + ID): source year, path, place, kind "Mp3".
// CanEdit: issues, reissues, related albums and MP3 folders have an editing frame; CanDelete:
// issues, reissues and media are deleted from this list.
RowSet gridAlbumRelease(Connection& c, const RoutineArgs& a)
{
    const int album = a.integer(QStringLiteral("AL"));
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"),       QStringLiteral("Year"), QStringLiteral("Number"),
                              QStringLiteral("FirmName"), QStringLiteral("FirmID"), QStringLiteral("Key"),
                              QStringLiteral("Kind"),     QStringLiteral("CanEdit"), QStringLiteral("CanDelete"),
                              QStringLiteral("KindKey")};
    auto add = [&out](const QVariant& id, const QVariant& year, const QVariant& number, const QVariant& firm,
                      const QVariant& firmId, const QString& kindKey, const QVariant& kind, int canEdit, int canDelete) {
        const QString y = year.toString();
        out.rows << QVariantList{id, y.isEmpty() ? QVariant() : QVariant(y), number, firm, firmId,
                                 kindKey + id.toString(), kind, canEdit, canDelete, kindKey};
    };
    // The main label of each issue; an issue without labels still shows.
    const RowSet issues = c.select(
        QStringLiteral("SELECT i.ID, COALESCE(i.IssueYear, '') || COALESCE(i.IssueAdd, ''), l.CatalogNumber, f.Name, f.ID, i.Kind "
                       "FROM AlbumIssue i LEFT JOIN AlbumIssueLabel l ON l.ID = (SELECT x.ID FROM AlbumIssueLabel x "
                       "WHERE x.Issue = i.ID ORDER BY x.Main DESC, x.ID LIMIT 1) LEFT JOIN Firm f ON f.ID = l.Label "
                       "WHERE i.Album = :AL ORDER BY i.Main DESC, i.IssueYear, i.ID"),
        one("AL", album));
    for (const QVariantList& r : issues.rows)
        add(r[0], r[1], r[2], r[3], r[4], S("I"), r[5], 1, 1);
    const RowSet reissued = c.select(
        QStringLiteral("SELECT r.ID, COALESCE(o.RecordYear, ''), o.TitleDescription, p.NameFull FROM AlbumReissue r "
                       "JOIN Album o ON o.ID = r.Reissue JOIN Performer p ON p.ID = o.Performer WHERE r.Album = :AL ORDER BY r.ID"),
        one("AL", album));
    for (const QVariantList& r : reissued.rows)
        add(r[0], r[1], r[2], r[3], QVariant(), S("U"), S("Реи"), 1, 1);
    // The edition group is its main edition and the albums that name it their master (both
    // by index; the computed EditGroup has none).
    const QVariant group = c.scalar(QStringLiteral("SELECT COALESCE(EditMaster, ID) FROM Album WHERE ID = :AL"), one("AL", album));
    const RowSet related = c.select(
        QStringLiteral("SELECT o.ID, COALESCE(o.RecordYear, ''), o.TitleDescription, p.NameFull, 'Ред' FROM Album o "
                       "JOIN Performer p ON p.ID = o.Performer WHERE (o.ID = :G OR o.EditMaster = :G) AND o.ID <> :AL "
                       "UNION ALL SELECT o.ID, COALESCE(o.RecordYear, ''), o.TitleDescription, p.NameFull, 'Реи' FROM AlbumReissue r "
                       "JOIN Album o ON o.ID = r.Album JOIN Performer p ON p.ID = o.Performer WHERE r.Reissue = :AL"),
        {{QStringLiteral("AL"), album}, {QStringLiteral("G"), group.isNull() ? QVariant(album) : group}});
    for (const QVariantList& r : related.rows)
        add(r[0], r[1], r[2], r[3], QVariant(), S("A"), r[4], 1, 0);
    const RowSet media = c.select(
        QStringLiteral("SELECT m.ID, COALESCE(m.Year, ''), m.Number, f.Name, f.ID, m.Kind FROM Medium m "
                       "LEFT JOIN Firm f ON f.ID = m.Fabricator WHERE m.Album = :AL ORDER BY m.Kind, m.ID"),
        one("AL", album));
    for (const QVariantList& r : media.rows)
        add(r[0], r[1], r[2], r[3], r[4], S("M"), r[5], 0, 1);
    const RowSet dirs = c.select(
        QStringLiteral("SELECT d.ID, COALESCE(d.SourceYear, ''), d.Path, COALESCE(p.Name, p.Volume) FROM MediumMpegDir d "
                       "LEFT JOIN MediumMpegPlace p ON p.ID = d.Place WHERE d.Album = :AL ORDER BY d.ID"),
        one("AL", album));
    for (const QVariantList& r : dirs.rows)
        add(r[0], r[1], r[2], r[3], QVariant(), S("3"), S("Mp3"), 1, 0);
    return out;
}

// Makes the issue the main issue of its album, the album's other issues no longer main.
RowSet execIssueMain(Connection& c, const RoutineArgs& a)
{
    const int issue = a.integer(QStringLiteral("IS"));
    db::Transaction t(c);
    c.execute(QStringLiteral("UPDATE AlbumIssue SET Main = CASE WHEN ID = :IS THEN 1 ELSE 0 END "
                             "WHERE Album = (SELECT Album FROM AlbumIssue WHERE ID = :IS)"),
              one("IS", issue));
    t.commit();
    return {};
}

// Clears the authors of every track of the album (an import that took performers for authors).
RowSet execAlbumClearTrackAuthors(Connection& c, const RoutineArgs& a)
{
    c.execute(QStringLiteral("UPDATE Track SET Authors = NULL WHERE Album = :AL"), one("AL", a.integer(QStringLiteral("AL"))));
    return {};
}

// The album's web addresses in name order; Icon 1 marks a row that has an address to open.
RowSet gridAlbumURL(Connection& c, const RoutineArgs& a)
{
    return c.select(QStringLiteral("SELECT ID, CASE WHEN URL IS NOT NULL AND URL <> '' THEN 1 ELSE 0 END AS Icon, Name, URL "
                                   "FROM Internet WHERE Kind = 'A' AND Object = :AL ORDER BY Name, ID"),
                    one("AL", a.integer(QStringLiteral("AL"))));
}

// The groups a credit may name as taking part apart from the title performer: the performers
// credited on the album, the title performer aside, in name order.
RowSet lookupAlbumGroup(Connection& c, const RoutineArgs& a)
{
    return c.select(QStringLiteral("SELECT p.ID, p.NameFull AS Name FROM Performer p WHERE p.ID IN "
                                   "(SELECT r.Performer FROM AlbumRole r WHERE r.Album = :AL) "
                                   "AND p.ID <> (SELECT Performer FROM Album WHERE ID = :AL) ORDER BY p.NameSort, p.ID"),
                    one("AL", a.integer(QStringLiteral("AL"))));
}

} // namespace

void registerAlbumRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("ListAlbumTrack"), listAlbumTrack);
    r.add(QStringLiteral("ListAlbumRole"), listAlbumRole);
    r.add(QStringLiteral("GridAlbumRelease"), gridAlbumRelease);
    r.add(QStringLiteral("ExecIssueMain"), execIssueMain);
    r.add(QStringLiteral("ExecAlbumClearTrackAuthors"), execAlbumClearTrackAuthors);
    r.add(QStringLiteral("GridAlbumURL"), gridAlbumURL);
    r.add(QStringLiteral("LookupAlbumGroup"), lookupAlbumGroup);
}

} // namespace vintora::browse
