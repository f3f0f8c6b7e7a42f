// Routines behind the performer and album pages.
#include "export/encyclroutines.h"

#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace vintora::export_::detail {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;

namespace {

db::Params one(const char* name, const QVariant& v)
{
    return {{QString::fromLatin1(name), v}};
}

// ---- performer ------------------------------------------------------------------------------

// Alpha: the letter page that lists the performer (first letter of the sorting name); IsMain:
// not an alias; Link: the main entry, the performer itself or the performer an alias belongs to.
RowSet performerInfo(Connection& c, const RoutineArgs& a)
{
    const RowSet r = c.select(QStringLiteral("SELECT ID, FirstName, LastName, AddOn, Picture, Text, Main FROM Performer WHERE ID = :ID"),
                              one("ID", a.integer(QStringLiteral("PR"))));
    RowSet out = makeRows({QStringLiteral("NameTitle"), QStringLiteral("NameFull"), QStringLiteral("Picture"),
                           QStringLiteral("Text"), QStringLiteral("Alpha"), QStringLiteral("IsMain"), QStringLiteral("Link")});
    for (const QVariantList& row : r.rows) {
        const bool isMain = row.at(6).isNull();
        QVariant picture = row.at(4);
        if (!picture.isNull() && picture.toByteArray().isEmpty())
            picture = QVariant();
        const QString name = nameFull(row.at(1), row.at(2), row.at(3));
        out.rows << QVariantList{name, name, picture, nullIfEmpty(row.at(5)), indexLetter(nameOrder(row.at(1), row.at(2), row.at(3)), 0),
                                 isMain, isMain ? row.at(0) : row.at(6)};
    }
    return out;
}

RowSet performerAKA(Connection& c, const RoutineArgs& a)
{
    const RowSet r = c.select(QStringLiteral("SELECT FirstName, LastName, AddOn, ID FROM Performer WHERE Main = :ID"),
                              one("ID", a.integer(QStringLiteral("PR"))));
    RowSet out = makeRows({QStringLiteral("NameFull"), QStringLiteral("ID")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{nameFull(row.at(0), row.at(1), row.at(2)), row.at(3)};
    sortRows(out, QStringLiteral("NameFull"), QStringLiteral("ID"));
    return out;
}

// The discography: the performer's albums and those of its aliases (Link names the alias),
// by kind, each main edition followed by its other editions (IsEdit).
RowSet performerAlbum(Connection& c, const RoutineArgs& a)
{
    const int id = a.integer(QStringLiteral("ID"));
    RowSet r = c.select(
        QStringLiteral("SELECT a.ID, a.Title, a.Performer, p.FirstName, a.Kind, a.EditMaster, a.RecordYear, "
                       "COALESCE(k.\"Order\", 0) AS KindOrder, a.RecordYearAdd, a.EditDescription, p.LastName, p.AddOn "
                       "FROM Album a JOIN Performer p ON p.ID = a.Performer "
                       "LEFT JOIN AlbumKind k ON k.ID = a.Kind "
                       // One IN over the performer and its aliases: PostgreSQL reads an OR of the two
                       // through the whole album table.
                       "WHERE a.Performer IN (SELECT ID FROM Performer WHERE ID = :ID OR Main = :ID)"),
        one("ID", id));
    // Columns 1, 3 and 6 become the full title, the performer's full name and the album's order.
    QList<QVariantList>& rows = r.rows;
    for (QVariantList& row : rows) {
        const QString order = albumOrder(row.at(6), row.at(8), row.at(1));
        row[1] = titleFull(row.at(1), row.at(6), row.at(8), row.at(9));
        row[3] = nameFull(row.at(3), row.at(10), row.at(11));
        row[6] = order;
    }
    QSet<int> ids;
    for (const QVariantList& row : rows)
        ids.insert(db::intOf(row.at(0)));
    QList<QVariantList> masters;
    QHash<int, QList<QVariantList>> editions;
    for (const QVariantList& row : rows) {
        if (!row.at(5).isNull() && ids.contains(db::intOf(row.at(5))))
            editions[db::intOf(row.at(5))] << row;
        else
            masters << row;
    }
    auto byOrder = [](const QVariantList& x, const QVariantList& y) {
        const int c1 = x.at(6).toString().compare(y.at(6).toString(), Qt::CaseInsensitive);
        return c1 != 0 ? c1 < 0 : db::intOf(x.at(0)) < db::intOf(y.at(0));
    };
    std::stable_sort(masters.begin(), masters.end(), [&](const QVariantList& x, const QVariantList& y) {
        if (db::intOf(x.at(7)) != db::intOf(y.at(7)))
            return db::intOf(x.at(7)) < db::intOf(y.at(7));
        if (db::intOf(x.at(4)) != db::intOf(y.at(4)))
            return db::intOf(x.at(4)) < db::intOf(y.at(4));
        return byOrder(x, y);
    });
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("Link"), QStringLiteral("LinkName"),
                           QStringLiteral("Part"), QStringLiteral("IsEdit")});
    auto add = [&](const QVariantList& row, int part, bool edit) {
        const bool other = db::intOf(row.at(2)) != id;
        out.rows << QVariantList{row.at(0), row.at(1), other ? row.at(2) : QVariant(), other ? row.at(3) : QVariant(), part,
                                 edit};
    };
    for (const QVariantList& m : masters) {
        const int part = db::intOf(m.at(4));
        add(m, part, false);
        QList<QVariantList> eds = editions.value(db::intOf(m.at(0)));
        std::stable_sort(eds.begin(), eds.end(), byOrder);
        for (const QVariantList& e : eds)
            add(e, part, true);
    }
    return out;
}

// Credits on albums of other performers. Year: "????" when unknown; Title: the album with its
// performer; Role: the role, with the group it was given through; Bold: a special guest.
RowSet performerRole(Connection& c, const RoutineArgs& a)
{
    const int id = a.integer(QStringLiteral("ID"));
    const RowSet r = c.select(
        QStringLiteral("SELECT r.ID, a.ID AS Album, a.RecordYear, a.RecordYearAdd, a.Title, a.EditDescription, p.FirstName, "
                       "p.LastName, p.AddOn, r.Role, m.ID, m.FirstName, m.LastName, m.AddOn, r.SpecialGuest "
                       "FROM AlbumRole r JOIN Album a ON a.ID = r.Album "
                       "JOIN Performer p ON p.ID = a.Performer LEFT JOIN Performer m ON m.ID = r.Master "
                       "WHERE r.Performer = :ID AND a.Performer <> :ID"),
        one("ID", id));
    RowSet out = makeRows({QStringLiteral("Year"), QStringLiteral("Title"), QStringLiteral("Role"), QStringLiteral("Bold"),
                           QStringLiteral("Album"), QStringLiteral("CreditID")});
    for (const QVariantList& row : r.rows) {
        QString year = row.at(2).toString() + row.at(3).toString();
        if (year.isEmpty())
            year = QStringLiteral("????");
        QString role = row.at(9).toString();
        if (!row.at(10).isNull()) // credited through a group
            role = joined(role, QStringLiteral(" "), QStringLiteral("(") + nameFull(row.at(11), row.at(12), row.at(13)) + u')');
        out.rows << QVariantList{year,
                                 joined(titleDescription(row.at(4), row.at(5)), S(" — "), nameFull(row.at(6), row.at(7), row.at(8))),
                                 role.isEmpty() ? QVariant() : QVariant(role), db::intOf(row.at(14)) == 1 ? 1 : 0, row.at(1),
                                 row.at(0)};
    }
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const QVariantList& x, const QVariantList& y) {
        int c1 = x.at(0).toString().compare(y.at(0).toString());
        if (c1 == 0)
            c1 = x.at(1).toString().compare(y.at(1).toString(), Qt::CaseInsensitive);
        return c1 != 0 ? c1 < 0 : db::intOf(x.at(5)) < db::intOf(y.at(5));
    });
    return out;
}

// Linked performers in both directions; a title link is written bold and listed first.
RowSet performerLink(Connection& c, const RoutineArgs& a)
{
    const int id = a.integer(QStringLiteral("ID"));
    const RowSet r = c.select(
        QStringLiteral("SELECT p.ID, p.FirstName, p.LastName, p.AddOn, l.Title FROM PerformerLink l JOIN Performer p ON p.ID = l.Link "
                       "WHERE l.Performer = :ID UNION ALL "
                       "SELECT p.ID, p.FirstName, p.LastName, p.AddOn, l.Title FROM PerformerLink l JOIN Performer p ON p.ID = l.Performer "
                       "WHERE l.Link = :ID"),
        one("ID", id));
    QHash<int, int> seen;
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("Bold")});
    for (const QVariantList& row : r.rows) {
        const int pid = db::intOf(row.at(0));
        if (pid == id)
            continue;
        const bool bold = db::intOf(row.at(4)) == 1;
        const auto it = seen.constFind(pid);
        if (it != seen.constEnd()) {
            if (bold)
                out.rows[it.value()][2] = true;
            continue;
        }
        seen.insert(pid, int(out.rows.size()));
        out.rows << QVariantList{pid, nameFull(row.at(1), row.at(2), row.at(3)), bold};
    }
    sortRows(out, QStringLiteral("Name"), QStringLiteral("ID"));
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const QVariantList& x, const QVariantList& y) { return x.at(2).toBool() && !y.at(2).toBool(); });
    return out;
}

RowSet internetOf(Connection& c, const char* kind, int object)
{
    RowSet r = c.select(QStringLiteral("SELECT Name, URL, ID FROM Internet WHERE Kind = :K AND Object = :O ORDER BY ID"),
                        {{QStringLiteral("K"), QString::fromLatin1(kind)}, {QStringLiteral("O"), object}});
    for (QVariantList& row : r.rows) {
        if (row.at(0).toString().trimmed().isEmpty())
            row[0] = row.at(1);
    }
    return r;
}

RowSet performerURL(Connection& c, const RoutineArgs& a)
{
    return internetOf(c, "P", a.integer(QStringLiteral("ID")));
}

// The genres of the performer: its main genre and the genres it is linked to.
RowSet performerGenre(Connection& c, const RoutineArgs& a)
{
    // The main genre is nearly always linked as well: it is read only when it is not, and no
    // list of the two is built for every performer.
    RowSet r = c.select(QStringLiteral("SELECT g.Name, g.ID FROM PerformerGenre l JOIN Genre g ON g.ID = l.Genre "
                                       "WHERE l.Performer = :ID UNION ALL "
                                       "SELECT g.Name, g.ID FROM Performer p JOIN Genre g ON g.ID = p.Genre "
                                       "WHERE p.ID = :ID AND NOT EXISTS "
                                       "(SELECT 1 FROM PerformerGenre l WHERE l.Performer = :ID AND l.Genre = p.Genre)"),
                        one("ID", a.integer(QStringLiteral("ID"))));
    sortRows(r, QStringLiteral("Name"), QStringLiteral("ID"));
    return r;
}

// ---- album ----------------------------------------------------------------------------------

// TitlePage: performer and title for the page title; Title: the title with year and edition.
RowSet albumInfo(Connection& c, const RoutineArgs& a)
{
    const RowSet r = c.select(QStringLiteral("SELECT a.Title, a.RecordYear, a.RecordYearAdd, a.EditDescription, a.Performer, "
                                             "p.FirstName, p.LastName, p.AddOn, a.Picture, a.Notes "
                                             "FROM Album a JOIN Performer p ON p.ID = a.Performer WHERE a.ID = :ID"),
                              one("ID", a.integer(QStringLiteral("AL"))));
    RowSet out = makeRows({QStringLiteral("TitlePage"), QStringLiteral("Title"), QStringLiteral("Performer"),
                           QStringLiteral("NameFull"), QStringLiteral("Picture"), QStringLiteral("Notes"),
                           QStringLiteral("IsNote")});
    for (const QVariantList& row : r.rows) {
        QVariant picture = row.at(8);
        if (!picture.isNull() && picture.toByteArray().isEmpty())
            picture = QVariant();
        const QString title = titleFull(row.at(0), row.at(1), row.at(2), row.at(3));
        const QString name = nameFull(row.at(5), row.at(6), row.at(7));
        out.rows << QVariantList{joined(name, S(" — "), title), title, row.at(4), name, picture, nullIfEmpty(row.at(9)),
                                 hasText(row.at(9)) ? 1 : 0};
    }
    return out;
}

// The performers whose discography shows the album: its performer, or for an album of an
// alias the alias's main performer (whose page lists the alias's albums).
RowSet albumPerformer(Connection& c, const RoutineArgs& a)
{
    const RowSet r = c.select(QStringLiteral("SELECT COALESCE(p.Main, p.ID) FROM Album a JOIN Performer p ON p.ID = a.Performer "
                                             "WHERE a.ID = :ID"),
                              one("ID", a.integer(QStringLiteral("AL"))));
    RowSet out = makeRows({QStringLiteral("Performer")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{row.at(0)};
    return out;
}

// The album itself first, then the other editions of its group, main edition first.
RowSet albumEdit(Connection& c, const RoutineArgs& a)
{
    const int id = a.integer(QStringLiteral("AL"));
    // The group is COALESCE(EditMaster, ID); its main edition and its other editions are
    // asked for through the key and the EditMaster index, since a join on the computed
    // EditGroup reads every album. One statement: the routine runs for every album page.
    RowSet r = c.select(
        QStringLiteral("SELECT ID, EditDescription, Title, EditMaster, RecordYear, RecordYearAdd FROM Album "
                       "WHERE ID = (SELECT COALESCE(EditMaster, ID) FROM Album WHERE ID = :ID) AND EditMaster IS NULL "
                       "UNION ALL SELECT ID, EditDescription, Title, EditMaster, RecordYear, RecordYearAdd FROM Album "
                       "WHERE EditMaster = (SELECT COALESCE(EditMaster, ID) FROM Album WHERE ID = :ID)"),
        one("ID", id));
    // Columns 2 and 4 become the full title and the album's order.
    QList<QVariantList>& rows = r.rows;
    for (QVariantList& row : rows) {
        const QString order = albumOrder(row.at(4), row.at(5), row.at(2));
        row[2] = titleFull(row.at(2), row.at(4), row.at(5), row.at(1));
        row[4] = order;
    }
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& x, const QVariantList& y) {
        const auto rank = [&](const QVariantList& v) { return db::intOf(v.at(0)) == id ? 0 : (v.at(3).isNull() ? 1 : 2); };
        if (rank(x) != rank(y))
            return rank(x) < rank(y);
        const int c1 = x.at(4).toString().compare(y.at(4).toString(), Qt::CaseInsensitive);
        return c1 != 0 ? c1 < 0 : db::intOf(x.at(0)) < db::intOf(y.at(0));
    });
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("Description")});
    for (const QVariantList& row : rows) {
        const QString d = row.at(1).toString().trimmed();
        out.rows << QVariantList{row.at(0), d.isEmpty() ? row.at(2) : QVariant(d)};
    }
    return out;
}

// One row per label of each issue (main issue first); an issue without labels gives one row.
RowSet albumRelease(Connection& c, const RoutineArgs& a)
{
    const RowSet r = c.select(
        QStringLiteral("SELECT i.ID AS Issue, i.IssueYear, l.CatalogNumber, f.Name AS FirmName, l.Label AS FirmID "
                       "FROM AlbumIssue i LEFT JOIN AlbumIssueLabel l ON l.Issue = i.ID LEFT JOIN Firm f ON f.ID = l.Label "
                       "WHERE i.Album = :ID ORDER BY i.Main DESC, COALESCE(i.IssueYear, ''), i.ID, "
                       "COALESCE(l.Main, 0) DESC, COALESCE(l.ID, 0)"),
        one("ID", a.integer(QStringLiteral("AL"))));
    RowSet out = makeRows({QStringLiteral("IssueYear"), QStringLiteral("CatalogNumber"), QStringLiteral("Issue"),
                           QStringLiteral("FirmName"), QStringLiteral("FirmID")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{nullIfEmpty(row.at(1)), nullIfEmpty(row.at(2)), row.at(0), row.at(3), row.at(4)};
    return out;
}

// The columns of a track or credit select, then the album they belong to (read by the block
// forms, which split their rows by it).
// The album and the track's performer are looked up only for a track with a performer of its
// own; and the tracks come in the order of the album's index, without a sort of their own (a
// track without a number is put in its place by shapeTracks).
QString trackSelect(const QString& isVideo)
{
    return QStringLiteral("SELECT t.ID, t.Number, t.SubNumber, t.Title, t.Length, t.Authors, t.Description, t.Lyrics, "
                          "CASE WHEN t.Performer IS NOT NULL AND t.Performer <> (SELECT a.Performer FROM Album a WHERE a.ID = t.Album) "
                          "THEN (SELECT p.NameFull FROM Performer p WHERE p.ID = t.Performer) ELSE NULL END, ")
        + isVideo + QStringLiteral(", t.Album FROM Track t ");
}
const QString trackHasVideo = QStringLiteral("CASE WHEN EXISTS (SELECT 1 FROM Internet n WHERE n.Kind = 'T' AND n.Object = t.ID) THEN 1 ELSE 0 END");
const QString trackOrder = QStringLiteral("t.Number, t.ID");

// The order of two values as the servers sort them: numbers, then texts (byte by byte), then
// blobs.
bool sortsBefore(const QVariant& x, const QVariant& y)
{
    const auto rank = [](const QVariant& v) {
        switch (v.typeId()) {
        case QMetaType::LongLong:
        case QMetaType::Int:
        case QMetaType::Bool:
        case QMetaType::Double:
            return 0;
        case QMetaType::QByteArray:
            return 2;
        default:
            return 1;
        }
    };
    const int rx = rank(x), ry = rank(y);
    if (rx != ry)
        return rx < ry;
    if (rx == 0) {
        if (x.typeId() == QMetaType::Double || y.typeId() == QMetaType::Double)
            return x.toDouble() < y.toDouble();
        return x.toLongLong() < y.toLongLong();
    }
    if (rx == 2)
        return x.toByteArray() < y.toByteArray();
    return x.toString().toUtf8() < y.toString().toUtf8();
}

// Tracks are listed by number, a track without one counting as 0, then by key. The select
// sorts by the number itself, where the servers put a missing one first (SQLite) or last
// (PostgreSQL): an album with such a track is put in that order here.
void orderUnnumbered(QList<QVariantList>& rows)
{
    if (std::none_of(rows.cbegin(), rows.cend(), [](const QVariantList& row) { return row.at(1).isNull(); }))
        return;
    const QVariant zero = qlonglong(0);
    std::stable_sort(rows.begin(), rows.end(), [&](const QVariantList& x, const QVariantList& y) {
        const QVariant& nx = x.at(1).isNull() ? zero : x.at(1);
        const QVariant& ny = y.at(1).isNull() ? zero : y.at(1);
        if (sortsBefore(nx, ny))
            return true;
        if (sortsBefore(ny, nx))
            return false;
        return db::intOf(x.at(0)) < db::intOf(y.at(0));
    });
}
const QString roleSelect = QStringLiteral("SELECT r.ID, r.Performer, p.FirstName, r.Role, r.SpecialGuest, r.Master, p.LastName, "
                                          "p.AddOn, r.Album FROM AlbumRole r JOIN Performer p ON p.ID = r.Performer ");

// NumberTrack: "7. " (with the letter of a part: "7a. "); AddOn: description, length and a
// performer other than the album's.
RowSet shapeTracks(QList<QVariantList> rows)
{
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("NumberTrack"), QStringLiteral("Title"), QStringLiteral("AddOn"),
                           QStringLiteral("Authors"), QStringLiteral("Lyrics"), QStringLiteral("SubNumber"),
                           QStringLiteral("IsVideo")});
    orderUnnumbered(rows);
    // A text of the row looked at in place, without a copy.
    const auto blank = [](const QVariant& v) {
        return v.typeId() == QMetaType::QString ? QStringView(*static_cast<const QString*>(v.constData())).trimmed().isEmpty()
                                                : v.toString().trimmed().isEmpty();
    };
    // Each row is reshaped where it stands: a whole run reshapes hundreds of thousands of tracks.
    for (QVariantList& row : rows) {
        QVariant* const v = row.data();
        const QString sub = db::textOf(v[2]);
        QString number;
        if (!v[1].isNull()) {
            number = QString::number(db::intOf(v[1]));
            if (!sub.isEmpty() && sub.at(0).isLetter())
                number += sub;
            number += QStringLiteral(". ");
        }
        QString addOn;
        const bool description = !blank(v[6]), length = !blank(v[4]), performer = !v[8].isNull();
        if (description || length || performer) {
            const QString d = description ? db::textOf(v[6]) : QString(), l = length ? db::textOf(v[4]) : QString();
            const QString p = performer ? db::textOf(v[8]) : QString();
            addOn.reserve(d.size() + l.size() + p.size() + 9);
            if (description)
                addOn.append(u" (").append(d).append(u')');
            if (length)
                addOn.append(u" [").append(l).append(u']');
            if (performer)
                addOn.append(u" \u2022 ").append(p);
        }
        const bool video = db::intOf(v[9]) == 1;
        v[1] = number;
        v[2] = std::move(v[3]);
        v[3] = addOn;
        v[4] = nullIfEmpty(v[5]);
        v[5] = nullIfEmpty(v[7]);
        v[6] = sub;
        v[7] = video;
        row.resize(8);
    }
    out.rows = std::move(rows);
    return out;
}

RowSet albumTrack(Connection& c, const RoutineArgs& a)
{
    static const QString select = trackSelect(trackHasVideo) + QStringLiteral("WHERE t.Album = :ID ORDER BY ") + trackOrder;
    return shapeTracks(c.select(select,
                                one("ID", a.integer(QStringLiteral("ID"))))
                           .rows);
}

// Credits of the album: Role carries its own " — " separator; a credit given through a group
// (IsSlave) follows the group's own credit.
RowSet shapeRoles(QList<QVariantList> rows)
{
    auto line = [](const QVariantList& row, bool slave) {
        const QString role = row.at(3).toString().trimmed();
        return QVariantList{row.at(1), nameFull(row.at(2), row.at(6), row.at(7)), role.isEmpty() ? QString() : S(" — ") + role,
                            db::intOf(row.at(4)) == 1 ? 1 : 0, slave ? 1 : 0};
    };
    QList<QVariantList> tops;
    QHash<int, QList<QVariantList>> members;
    QList<int> groups; // in the order their first member comes
    for (const QVariantList& row : rows) {
        if (!row.at(5).isNull() && db::intOf(row.at(5)) != db::intOf(row.at(1))) {
            const int group = db::intOf(row.at(5));
            if (!members.contains(group))
                groups << group;
            members[group] << row;
        } else {
            tops << row;
        }
    }
    RowSet out = makeRows({QStringLiteral("Performer"), QStringLiteral("NameFull"), QStringLiteral("Role"),
                           QStringLiteral("Bold"), QStringLiteral("IsSlave")});
    QSet<int> placed;
    for (const QVariantList& row : tops) {
        out.rows << line(row, false);
        const int performer = db::intOf(row.at(1));
        if (placed.contains(performer))
            continue;
        placed.insert(performer);
        for (const QVariantList& m : members.value(performer))
            out.rows << line(m, true);
    }
    // Members of a group that has no credit of its own close the list, group by group in the
    // order of their credits (not the hash's order, which changes from run to run).
    for (const int group : std::as_const(groups)) {
        if (placed.contains(group))
            continue;
        for (const QVariantList& m : members.value(group))
            out.rows << line(m, true);
    }
    return out;
}

RowSet albumRole(Connection& c, const RoutineArgs& a)
{
    return shapeRoles(
        c.select(roleSelect + QStringLiteral("WHERE r.Album = :ID ORDER BY r.ID"), one("ID", a.integer(QStringLiteral("ID")))).rows);
}

// The rows of a select over a block of albums ("IN (:A0, ...)"), split by the album in their
// last column and shaped album by album. The block is read in pieces of a fixed size, so that
// one statement text serves every piece.
QHash<int, RowSet> byAlbum(Connection& c, const QString& select, const QString& albumColumn, const QString& order,
                           const QList<int>& albums, RowSet (*shape)(QList<QVariantList>))
{
    constexpr qsizetype piece = 32;
    QHash<int, QList<QVariantList>> split;
    for (qsizetype from = 0; from < albums.size(); from += piece) {
        QString in;
        db::Params p;
        for (qsizetype i = 0; i < piece; ++i) {
            const QString name = QStringLiteral("A") + QString::number(i);
            in += (i ? QStringLiteral(", :") : QStringLiteral(":")) + name;
            p << db::Param{name, from + i < albums.size() ? QVariant(albums.at(from + i)) : QVariant()};
        }
        const RowSet r = c.select(select + QStringLiteral("WHERE %1 IN (%2) ORDER BY %1, %3").arg(albumColumn, in, order), p);
        // The rows keep their album column (the shapes read the columns before it): taking it
        // off would copy every row.
        for (const QVariantList& row : r.rows)
            split[db::intOf(row.constLast())] << row;
    }
    QHash<int, RowSet> out;
    for (const int album : albums) {
        if (!out.contains(album))
            out.insert(album, shape(split.take(album)));
    }
    return out;
}

} // namespace

QSet<int> tracksWithVideo(Connection& c)
{
    QSet<int> tracks;
    for (const QVariantList& row : c.select(QStringLiteral("SELECT Object FROM Internet WHERE Kind = 'T'")).rows)
        tracks.insert(db::intOf(row.at(0)));
    return tracks;
}

QHash<int, RowSet> albumTracksOf(Connection& c, const QList<int>& albums, const QSet<int>& videos)
{
    static const QString select = trackSelect(QStringLiteral("0"));
    QHash<int, RowSet> out = byAlbum(c, select, QStringLiteral("t.Album"), trackOrder, albums, shapeTracks);
    if (!videos.isEmpty()) {
        for (RowSet& tracks : out) {
            for (QVariantList& row : tracks.rows)
                row[7] = videos.contains(db::intOf(row.at(0)));
        }
    }
    return out;
}

QHash<int, RowSet> albumRolesOf(Connection& c, const QList<int>& albums)
{
    return byAlbum(c, roleSelect, QStringLiteral("r.Album"), QStringLiteral("r.ID"), albums, shapeRoles);
}

namespace {

RowSet trackVideo(Connection& c, const RoutineArgs& a)
{
    return internetOf(c, "T", a.integer(QStringLiteral("TR")));
}

} // namespace

void registerPageRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("EncyclPerformerInfo"), performerInfo);
    r.add(QStringLiteral("EncyclPerformerAKA"), performerAKA);
    r.add(QStringLiteral("EncyclPerformerAlbum"), performerAlbum);
    r.add(QStringLiteral("EncyclPerformerRole"), performerRole);
    r.add(QStringLiteral("EncyclPerformerLink"), performerLink);
    r.add(QStringLiteral("EncyclPerformerURL"), performerURL);
    r.add(QStringLiteral("EncyclPerformerGenre"), performerGenre);
    r.add(QStringLiteral("EncyclAlbumInfo"), albumInfo);
    r.add(QStringLiteral("EncyclAlbumPerformer"), albumPerformer);
    r.add(QStringLiteral("EncyclAlbumEdit"), albumEdit);
    r.add(QStringLiteral("EncyclAlbumRelease"), albumRelease);
    r.add(QStringLiteral("EncyclAlbumTrack"), albumTrack);
    r.add(QStringLiteral("EncyclAlbumRole"), albumRole);
    r.add(QStringLiteral("EncyclTrackVideo"), trackVideo);
}

} // namespace vintora::export_::detail
