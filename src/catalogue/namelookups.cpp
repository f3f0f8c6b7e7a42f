/*
 * Finds a performer, album, genre or track by name, ignoring case and ё/е. Each lookup folds the
 * name with foldName and matches it against the row's folded column. Ties go first to the row
 * spelled exactly as asked, then to the smallest ID, and idOf turns "no row" into 0. track does
 * the folding in C++ over the few rows of one album and number.
 */
#include "catalogue/namelookups.h"

#include "catalogue/namefold.h"
#include "platform/db/connection.h"

namespace vintora::catalogue {

namespace {

int idOf(const QVariant& v)
{
    // A NULL result, meaning no matching row, gives 0. Any other value is read as the ID.
    return v.isNull() ? 0 : v.toInt();
}

} // namespace

int NameLookups::performer(db::Connection& c, const QString& lastName)
{
    // For example, asking "Beatles" with rows "BEATLES" (ID 3) and "Beatles" (ID 9): both fold to
    // "beatles", and the exact spelling sorts first, so 9 is returned.
    return idOf(c.scalar(QStringLiteral("SELECT ID FROM Performer WHERE LastFold = :F "
                                        "ORDER BY CASE WHEN LastName = :N THEN 0 ELSE 1 END, ID LIMIT 1"),
                         {{QStringLiteral("F"), foldName(lastName)}, {QStringLiteral("N"), lastName}}));
}

int NameLookups::album(db::Connection& c, int performer, const QString& recordYear, const QString& title)
{
    return idOf(c.scalar(QStringLiteral("SELECT ID FROM Album WHERE Performer = :P AND RecordYear = :Y AND TitleFold = :F "
                                        "ORDER BY CASE WHEN Title = :T THEN 0 ELSE 1 END, ID LIMIT 1"),
                         {{QStringLiteral("P"), performer}, {QStringLiteral("Y"), recordYear},
                          {QStringLiteral("F"), foldName(title)}, {QStringLiteral("T"), title}}));
}

int NameLookups::genre(db::Connection& c, const QString& name)
{
    return idOf(c.scalar(QStringLiteral("SELECT ID FROM Genre WHERE NameFold = :F "
                                        "ORDER BY CASE WHEN Name = :N THEN 0 ELSE 1 END, ID LIMIT 1"),
                         {{QStringLiteral("F"), foldName(name)}, {QStringLiteral("N"), name}}));
}

int NameLookups::track(db::Connection& c, int album, int number, const QString& title)
{
    // An album has a track or two of a number: their titles are folded here, not read through
    // the folded column, which SQLite would compute for each of them.
    const db::RowSet rows = c.select(QStringLiteral("SELECT ID, Title FROM Track WHERE Album = :AL AND Number = :NU"),
                                     {{QStringLiteral("AL"), album}, {QStringLiteral("NU"), number}});
    const QString folded = foldName(title);
    int found = 0;
    bool exact = false;
    // Rows whose title is NULL, or whose folded title differs, are skipped.
    for (const QVariantList& row : rows.rows) {
        if (row.at(1).isNull() || foldName(row.at(1).toString()) != folded)
            continue;
        const int id = row.at(0).toInt();
        const bool same = row.at(1).toString() == title;
        // The title written exactly so first, then the smallest key.
        if (found == 0 || (same && !exact) || (same == exact && id < found)) {
            found = id;
            exact = same;
        }
    }
    return found;
}

int NameLookups::unnumberedTrack(db::Connection& c, int album, const QString& title)
{
    // Only tracks with no number are considered, so a numbered track with the same title is not
    // found here.
    return idOf(c.scalar(QStringLiteral("SELECT ID FROM Track WHERE Album = :AL AND Number IS NULL AND TitleFold = :F "
                                        "ORDER BY CASE WHEN Title = :T THEN 0 ELSE 1 END, ID LIMIT 1"),
                         {{QStringLiteral("AL"), album}, {QStringLiteral("F"), foldName(title)}, {QStringLiteral("T"), title}}));
}

int NameLookups::trackByTitle(db::Connection& c, int album, const QString& title)
{
    // There is no condition on Number, so numbered and unnumbered tracks compete under the same
    // ordering.
    return idOf(c.scalar(QStringLiteral("SELECT ID FROM Track WHERE Album = :AL AND TitleFold = :F "
                                        "ORDER BY CASE WHEN Title = :T THEN 0 ELSE 1 END, ID LIMIT 1"),
                         {{QStringLiteral("AL"), album}, {QStringLiteral("F"), foldName(title)}, {QStringLiteral("T"), title}}));
}

} // namespace vintora::catalogue
