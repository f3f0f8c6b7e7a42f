#include "browse/registerroutines.h"

#include "browse/routinehelpers.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

namespace vintora::browse {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;
using detail::named;
using detail::one;

namespace {

// The main editions a performer's album may be an edition of: its albums of the kind (every
// kind for a kind of 0 or less) that are not editions themselves, in the albums' order.
RowSet lookupAlbumMaster(Connection& c, const RoutineArgs& a)
{
    const int performer = a.integer(QStringLiteral("PL"), -1);
    const int kind = a.integer(QStringLiteral("KD"), 0);
    const QString byKind = kind > 0 ? QStringLiteral(" AND Kind = :KD") : QString();
    return named(c.select(QStringLiteral("SELECT ID, TitleFull FROM Album WHERE Performer = :PL AND EditMaster IS NULL%1 "
                                         "ORDER BY \"Order\", ID")
                              .arg(byKind),
                          {{QStringLiteral("PL"), performer}, {QStringLiteral("KD"), kind}}),
                 {QStringLiteral("ID"), QStringLiteral("TitleFull")});
}

// The performers an album may be filed under, by name: for a performer (PL) the performer, its
// main entry and name variants and the performers it is linked with; otherwise every performer.
RowSet lookupAlbumPerformer(Connection& c, const RoutineArgs& a)
{
    const int performer = a.integer(QStringLiteral("PL"), -1);
    if (performer <= 0)
        return named(c.select(QStringLiteral("SELECT ID, NameOrder FROM Performer ORDER BY NameSort, ID")),
                     {QStringLiteral("ID"), QStringLiteral("Name")});
    return named(c.select(QStringLiteral(
                              "SELECT ID, NameOrder FROM Performer WHERE ID IN ("
                              "SELECT :PL UNION SELECT Main FROM Performer WHERE ID = :PL AND Main IS NOT NULL "
                              "UNION SELECT ID FROM Performer WHERE Main = :PL UNION SELECT Link FROM PerformerLink WHERE Performer = :PL "
                              "UNION SELECT Performer FROM PerformerLink WHERE Link = :PL) ORDER BY NameSort, ID"),
                          one("PL", performer)),
                 {QStringLiteral("ID"), QStringLiteral("Name")});
}

// The album's main issue as one line: kind, year, label and catalogue number, country.
RowSet lookupAlbumIssueMain(Connection& c, const RoutineArgs& a)
{
    const RowSet r = c.select(
        QStringLiteral("SELECT i.Kind, COALESCE(i.IssueYear, '') || COALESCE(i.IssueAdd, ''), f.Name, l.CatalogNumber, i.Country "
                       "FROM AlbumIssue i LEFT JOIN AlbumIssueLabel l ON l.ID = (SELECT x.ID FROM AlbumIssueLabel x WHERE x.Issue = i.ID "
                       "ORDER BY x.Main DESC, x.ID LIMIT 1) LEFT JOIN Firm f ON f.ID = l.Label WHERE i.Album = :AL "
                       "ORDER BY i.Main DESC, i.ID LIMIT 1"),
        one("AL", a.integer(QStringLiteral("AL"))));
    RowSet out;
    out.columns << QStringLiteral("IssueName");
    if (r.isEmpty())
        return out;
    QStringList parts;
    for (int i : {0, 1})
        if (!r.rows[0][i].toString().isEmpty())
            parts << r.rows[0][i].toString();
    const QString label = (r.rows[0][2].toString() + QLatin1Char(' ') + r.rows[0][3].toString()).trimmed();
    if (!label.isEmpty())
        parts << label;
    if (!r.rows[0][4].toString().isEmpty())
        parts << r.rows[0][4].toString();
    out.rows << QVariantList{parts.join(S(" • "))};
    return out;
}

// How an album joins others: the text shown and the value stored in Album.Compound.
RowSet lookupAlbumCompound(Connection&, const RoutineArgs&)
{
    RowSet out;
    out.columns = QStringList{QStringLiteral("Name"), QStringLiteral("Compound")};
    out.rows << QVariantList{S("<нет>"), 0} << QVariantList{S("Часть двойного альбома"), 1} << QVariantList{S("Часть бокс-сета"), 2}
             << QVariantList{S("Сплит-альбом"), 3};
    return out;
}

// The albums of a performer and its name variants for a choice: title with year and edition,
// and the key a choice is preselected by: the year and the title written together.
RowSet lookupAlbumChoice(Connection& c, const RoutineArgs& a)
{
    return named(c.select(QStringLiteral("SELECT a.ID, a.TitleFull || CASE WHEN p.ID <> :PL THEN ' • ' || p.NameFull ELSE '' END, "
                                         "COALESCE(a.RecordYear, '') || COALESCE(a.Title, '') "
                                         "FROM Album a JOIN Performer p ON p.ID = a.Performer WHERE a.Performer IN "
                                         "(SELECT ID FROM Performer WHERE ID = :PL UNION SELECT ID FROM Performer WHERE Main = :PL) "
                                         "ORDER BY a.\"Order\", a.ID"),
                          one("PL", a.integer(QStringLiteral("PL"), -1))),
                 {QStringLiteral("ID"), QStringLiteral("Title"), QStringLiteral("Order")});
}

// A group member's credits on the group's albums (ID the credit), and the group's albums it has
// none on.
RowSet listMemberRole(Connection& c, const RoutineArgs& a)
{
    RowSet r = named(c.select(QStringLiteral("SELECT r.ID, COALESCE(a.RecordYear, '') || ' ' || COALESCE(a.Title, '...') || "
                                             "CASE WHEN r.Role IS NOT NULL AND r.Role <> '' THEN ': ' || r.Role ELSE '' END, "
                                             "a.ID, r.Role, r.Member FROM AlbumRole r JOIN Album a ON a.ID = r.Album "
                                             "WHERE r.Performer = :PR AND a.Performer = :GR ORDER BY a.\"Order\", r.ID"),
                              {{QStringLiteral("PR"), a.integer(QStringLiteral("PR"))}, {QStringLiteral("GR"), a.integer(QStringLiteral("GR"))}}),
                     {QStringLiteral("ID"), QStringLiteral("Role"), QStringLiteral("Album"), QStringLiteral("RoleText"), QStringLiteral("Member")});
    for (QVariantList& row : r.rows)
        row[4] = row[4].toInt() == 1;
    return r;
}

RowSet listMemberNoRole(Connection& c, const RoutineArgs& a)
{
    return named(c.select(QStringLiteral("SELECT a.ID, a.TitleFull FROM Album a WHERE a.Performer = :GR AND NOT EXISTS "
                                         "(SELECT 1 FROM AlbumRole r WHERE r.Album = a.ID AND r.Performer = :PR) ORDER BY a.\"Order\", a.ID"),
                          {{QStringLiteral("PR"), a.integer(QStringLiteral("PR"))}, {QStringLiteral("GR"), a.integer(QStringLiteral("GR"))}}),
                 {QStringLiteral("ID"), QStringLiteral("Title")});
}

// Credits the member on an album of its group with a role; Member as given, the group as the
// credit's master.
RowSet insertMemberRole(Connection& c, const RoutineArgs& a)
{
    const int album = a.integer(QStringLiteral("AL"));
    const QString role = a.text(QStringLiteral("RL")).trimmed();
    c.execute(QStringLiteral("INSERT INTO AlbumRole (Album, Performer, Role, Play, Member, Master) "
                             "SELECT :AL, :PR, :RL, 1, :MM, Performer FROM Album WHERE ID = :AL"),
              {{QStringLiteral("AL"), album}, {QStringLiteral("PR"), a.integer(QStringLiteral("PR"))},
               {QStringLiteral("RL"), role.isEmpty() ? QVariant() : QVariant(role)},
               {QStringLiteral("MM"), a.flag(QStringLiteral("MM")) ? 1 : 0}});
    return {};
}

// A performer's web addresses and its genres' names (its own genre first).
RowSet listPerformerURL(Connection& c, const RoutineArgs& a)
{
    return named(c.select(QStringLiteral("SELECT URL FROM Internet WHERE Kind = 'P' AND Object = :PF AND URL IS NOT NULL ORDER BY ID"),
                          one("PF", a.integer(QStringLiteral("PF")))),
                 {QStringLiteral("URL")});
}

RowSet listPerformerGenre(Connection& c, const RoutineArgs& a)
{
    return named(c.select(QStringLiteral("SELECT g.Name FROM PerformerGenre pg JOIN Genre g ON g.ID = pg.Genre JOIN Performer p ON p.ID = pg.Performer "
                                         "WHERE pg.Performer = :ID ORDER BY CASE WHEN p.Genre = g.ID THEN 0 ELSE 1 END, g.NameFold, g.ID"),
                          one("ID", a.integer(QStringLiteral("ID")))),
                 {QStringLiteral("Name")});
}

} // namespace

void registerEditRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("LookupAlbumMaster"), lookupAlbumMaster);
    r.add(QStringLiteral("LookupAlbumPerformer"), lookupAlbumPerformer);
    r.add(QStringLiteral("LookupAlbumIssueMain"), lookupAlbumIssueMain);
    // The name has a Cyrillic Es where "Compound" has its C.
    r.add(S("LookupAlbumСompound"), lookupAlbumCompound);
    r.add(QStringLiteral("LookupAlbumChoice"), lookupAlbumChoice);
    r.add(QStringLiteral("ListMemberRole"), listMemberRole);
    r.add(QStringLiteral("ListMemberNoRole"), listMemberNoRole);
    r.add(QStringLiteral("InsertMemberRole"), insertMemberRole);
    r.add(QStringLiteral("ListPerformerURL"), listPerformerURL);
    r.add(QStringLiteral("ListPerformerGenre"), listPerformerGenre);
}

} // namespace vintora::browse
