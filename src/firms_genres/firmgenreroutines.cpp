#include "firms_genres/firmgenreroutines.h"

#include "browse/routinehelpers.h"
#include "catalogue/namefold.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <algorithm>

namespace vintora::firms_genres {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;

namespace {

using browse::detail::named;
using browse::detail::one;

// The LIKE pattern of a folded text found anywhere in a folded column.
QString inside(const QString& text)
{
    return browse::detail::likeInside(catalogue::foldName(text.trimmed()));
}

// Firms for a choice: every firm for "*", otherwise those whose name holds the text (case and
// ё aside), by name. The dictionary is a few thousand rows, read whole.
RowSet gridFirmFind(Connection& c, const RoutineArgs& a)
{
    const QString text = a.text(QStringLiteral("NM"), QStringLiteral("*")).trimmed();
    if (text == QLatin1String("*") || text.isEmpty())
        return named(c.select(QStringLiteral("SELECT ID, Name FROM Firm ORDER BY NameFold, ID")), {QStringLiteral("ID"), QStringLiteral("Name")});
    return named(c.select(QStringLiteral("SELECT ID, Name FROM Firm WHERE NameFold LIKE :P ESCAPE '\\' ORDER BY NameFold, ID"),
                          one("P", inside(text))),
                 {QStringLiteral("ID"), QStringLiteral("Name")});
}

// A firm's heading: its name, the first and last year of its issues and media, its key.
RowSet dataFirm(Connection& c, const RoutineArgs& a)
{
    const int firm = a.integer(QStringLiteral("FR"));
    RowSet r = named(c.select(QStringLiteral("SELECT ID, Name, NULL, NULL, 'S' || CAST(ID AS VARCHAR(10)) FROM Firm WHERE ID = :FR"),
                              one("FR", firm)),
                     {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("YearMin"), QStringLiteral("YearMax"),
                      QStringLiteral("Key")});
    if (r.isEmpty())
        return r;
    const RowSet years = c.select(
        QStringLiteral("SELECT MIN(y), MAX(y) FROM (SELECT i.IssueYear AS y FROM AlbumIssueLabel l JOIN AlbumIssue i ON i.ID = l.Issue "
                       "WHERE l.Label = :FR AND i.IssueYear IS NOT NULL AND i.IssueYear <> '' "
                       "UNION ALL SELECT m.Year FROM Medium m WHERE m.Fabricator = :FR AND m.Year IS NOT NULL AND m.Year <> '') x"),
        one("FR", firm));
    r.rows[0][2] = years.rows.value(0).value(0);
    r.rows[0][3] = years.rows.value(0).value(1);
    return r;
}

// Every number the firm put out: its labels on issues (Key "I" + issue, bold Main when the
// firm is the main label; LabelMain the main label firm; NumberEdit the label
// row) and the media it made (Key "M" + medium). By year, then number.
RowSet gridFirmList(Connection& c, const RoutineArgs& a)
{
    const int firm = a.integer(QStringLiteral("FR"));
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"),   QStringLiteral("Number"),    QStringLiteral("Self"),   QStringLiteral("OrderYear"),
                              QStringLiteral("Album"), QStringLiteral("Name"),     QStringLiteral("Performer"), QStringLiteral("Main"),
                              QStringLiteral("Key"),  QStringLiteral("Kind"),      QStringLiteral("NumberEdit"), QStringLiteral("LabelMain")};
    const RowSet labels = c.select(
        QStringLiteral("SELECT i.ID, l.CatalogNumber, i.Self, i.IssueYear, a.ID, p.NameFull || ' • ' || a.TitleFull, p.ID, l.Main, i.Kind, l.ID, "
                       "(SELECT m.Label FROM AlbumIssueLabel m WHERE m.Issue = i.ID ORDER BY m.Main DESC, m.ID LIMIT 1) "
                       "FROM AlbumIssueLabel l JOIN AlbumIssue i ON i.ID = l.Issue JOIN Album a ON a.ID = i.Album "
                       "JOIN Performer p ON p.ID = a.Performer WHERE l.Label = :FR"),
        one("FR", firm));
    for (const QVariantList& r : labels.rows)
        out.rows << QVariantList{r[0], r[1], r[2].toInt() == 1, r[3], r[4], r[5], r[6], r[7].toInt() == 1,
                                 S("I") + r[0].toString(), r[8], r[9], r[10]};
    const RowSet media = c.select(
        QStringLiteral("SELECT m.ID, m.Number, m.Self, m.Year, a.ID, p.NameFull || ' • ' || a.TitleFull, p.ID, m.Kind FROM Medium m "
                       "JOIN Album a ON a.ID = m.Album JOIN Performer p ON p.ID = a.Performer WHERE m.Fabricator = :FR"),
        one("FR", firm));
    for (const QVariantList& r : media.rows)
        out.rows << QVariantList{r[0], r[1], r[2].toInt() == 1, r[3], r[4], r[5], r[6], false, S("M") + r[0].toString(), r[7],
                                 QVariant(), QVariant()};
    std::stable_sort(out.rows.begin(), out.rows.end(), [](const QVariantList& x, const QVariantList& y) {
        const QString a = x[3].toString(), b = y[3].toString();
        if (a != b)
            return a < b;
        return x[1].toString() < y[1].toString();
    });
    return out;
}

// A firm's web addresses (Icon 1, Key "U" + row) and its relations: the firms that founded it
// (Icon 2) and the firms it founded (Icon 3), each a FirmParent row (Key "F" + row) with the
// other firm as IID.
RowSet gridFirmLink(Connection& c, const RoutineArgs& a)
{
    const int firm = a.integer(QStringLiteral("FR"));
    RowSet out = named(c.select(QStringLiteral("SELECT ID, 1, Name, URL, NULL, 'U' || CAST(ID AS VARCHAR(10)) FROM Internet "
                                               "WHERE Kind = 'S' AND Object = :FR ORDER BY ID"),
                                one("FR", firm)),
                       {QStringLiteral("ID"), QStringLiteral("Icon"), QStringLiteral("Name"), QStringLiteral("URL"), QStringLiteral("IID"),
                        QStringLiteral("Key")});
    const RowSet related = c.select(
        QStringLiteral("SELECT r.ID, 2, f.Name, 'учредитель', f.ID, 'F' || CAST(r.ID AS VARCHAR(10)) FROM FirmParent r JOIN Firm f ON f.ID = r.Parent "
                       "WHERE r.Firm = :FR UNION ALL SELECT r.ID, 3, f.Name, 'дочерняя фирма', f.ID, 'F' || CAST(r.ID AS VARCHAR(10)) "
                       "FROM FirmParent r JOIN Firm f ON f.ID = r.Firm WHERE r.Parent = :FR"),
        one("FR", firm));
    out.rows << related.rows;
    return out;
}

// Genres for a choice: every genre for "*", otherwise those whose name holds the text (case
// and ё aside), and the genre whose ID the text is; by name.
RowSet gridGenreFind(Connection& c, const RoutineArgs& a)
{
    const QString text = a.text(QStringLiteral("NM"), QStringLiteral("*")).trimmed();
    if (text == QLatin1String("*") || text.isEmpty())
        return named(c.select(QStringLiteral("SELECT ID, Name FROM Genre ORDER BY NameFold, ID")), {QStringLiteral("ID"), QStringLiteral("Name")});
    bool number = false;
    const int id = text.toInt(&number);
    return named(c.select(QStringLiteral("SELECT ID, Name FROM Genre WHERE NameFold LIKE :P ESCAPE '\\' OR ID = :ID ORDER BY NameFold, ID"),
                          {{QStringLiteral("P"), inside(text)}, {QStringLiteral("ID"), number ? id : -1}}),
                 {QStringLiteral("ID"), QStringLiteral("Name")});
}

// The performers of a genre (and, for a main genre, of its styles): NotMain when it is not the
// performer's own genre; those whose own genre it is first, then by name.
RowSet gridGenreList(Connection& c, const RoutineArgs& a)
{
    const int genre = a.integer(QStringLiteral("ST"));
    RowSet r = named(c.select(QStringLiteral("SELECT pg.ID, p.NameFull, p.ID, CASE WHEN p.Genre = :ST THEN 0 ELSE 1 END, "
                                             "'P' || CAST(p.ID AS VARCHAR(10)), p.NameSort FROM PerformerGenre pg "
                                             "JOIN Performer p ON p.ID = pg.Performer "
                                             "WHERE pg.Genre IN (SELECT ID FROM Genre WHERE ID = :ST UNION SELECT ID FROM Genre WHERE \"Union\" = :ST)"),
                              one("ST", genre)),
                     {QStringLiteral("ID"), QStringLiteral("NameFull"), QStringLiteral("Performer"), QStringLiteral("NotMain"),
                      QStringLiteral("Key"), QStringLiteral("Sort")});
    std::stable_sort(r.rows.begin(), r.rows.end(), [](const QVariantList& x, const QVariantList& y) {
        if (x[3].toInt() != y[3].toInt())
            return x[3].toInt() < y[3].toInt();
        return x[5].toString() != y[5].toString() ? x[5].toString() < y[5].toString() : x[2].toInt() < y[2].toInt();
    });
    // A performer filed under the genre and one of its styles is listed once.
    QList<QVariantList> rows;
    QSet<int> seen;
    for (QVariantList& row : r.rows) {
        if (seen.contains(row[2].toInt()))
            continue;
        seen.insert(row[2].toInt());
        row[3] = row[3].toInt() == 1;
        row.removeLast();
        rows << row;
    }
    r.rows = rows;
    r.columns.removeLast();
    return r;
}

// A genre's web addresses.
RowSet gridGenreListURL(Connection& c, const RoutineArgs& a)
{
    return named(c.select(QStringLiteral("SELECT ID, 1, Name, URL FROM Internet WHERE Kind = 'G' AND Object = :ST ORDER BY ID"),
                          one("ST", a.integer(QStringLiteral("ST")))),
                 {QStringLiteral("ID"), QStringLiteral("Icon"), QStringLiteral("Name"), QStringLiteral("URL")});
}

} // namespace

void registerRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("GridFirmFind"), gridFirmFind);
    r.add(QStringLiteral("DataFirm"), dataFirm);
    r.add(QStringLiteral("GridFirmList"), gridFirmList);
    r.add(QStringLiteral("GridFirmLink"), gridFirmLink);
    r.add(QStringLiteral("GridGenreFind"), gridGenreFind);
    r.add(QStringLiteral("GridGenreList"), gridGenreList);
    r.add(QStringLiteral("GridGenreListURL"), gridGenreListURL);
}

} // namespace vintora::firms_genres
