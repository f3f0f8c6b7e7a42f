#include "browse/registerroutines.h"

#include "browse/routinehelpers.h"
#include "catalogue/namefold.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <algorithm>

namespace vintora::browse {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;

namespace {

// The shortest text the trigram indexes find inside a name; a shorter one is looked for at the
// start of performer names only.
constexpr int trigram = 3;

// Which rows of a kind hold the folded text: a subquery of IDs for "ID IN (…)", read from the
// trigram index, at most searchLimit + 1 of them.
QString matching(const Connection& c, const QString& table, const QString& column)
{
    if (c.dialect() == db::Dialect::SQLite)
        return QStringLiteral("SELECT rowid FROM %1Search WHERE %1Search MATCH :Q LIMIT %2").arg(table).arg(searchLimit + 1);
    return QStringLiteral("SELECT ID FROM %1 WHERE %2 LIKE :P LIMIT %3").arg(table, column).arg(searchLimit + 1);
}

// The parameters of a search for a folded text: the phrase for SQLite's trigram table, the
// pattern for PostgreSQL's LIKE.
db::Params phraseParams(const QString& key)
{
    QString phrase = key;
    return {{QStringLiteral("Q"), QLatin1Char('"') + phrase.replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"')},
            {QStringLiteral("P"), detail::likeInside(key)}};
}

// Rows of a choice list sorted by their key (the last column, dropped), then by ID (the first).
void keepSorted(RowSet& out, RowSet rows)
{
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [](const QVariantList& x, const QVariantList& y) {
        const QString a = x.last().toString(), b = y.last().toString();
        return a != b ? a < b : x.at(0).toLongLong() < y.at(0).toLongLong();
    });
    for (qsizetype i = 0; i < rows.rows.size() && i < searchLimit; ++i) {
        QVariantList row = rows.rows[i];
        row.removeLast();
        out.rows << row;
    }
}

// Orders the rows of one kind by their sort key (the last column, dropped) and keeps the first
// searchLimit.
void keep(RowSet& out, RowSet rows)
{
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [](const QVariantList& x, const QVariantList& y) {
        const QString a = x.last().toString(), b = y.last().toString();
        if (a != b)
            return a < b;
        // Equal names: by track, album, performer.
        for (int column : {3, 2, 1})
            if (x.at(column).toLongLong() != y.at(column).toLongLong())
                return x.at(column).toLongLong() < y.at(column).toLongLong();
        return false;
    });
    for (qsizetype i = 0; i < rows.rows.size() && i < searchLimit; ++i) {
        QVariantList row = rows.rows[i];
        row.removeLast();
        out.rows << row;
    }
}

// Performers, albums and tracks whose name or title holds the word, without regard to case,
// ё and е alike, read from the catalogue's trigram indexes. Kind 1 performer, 2 album, 3 track;
// Performer, Album, Track: the object's performer, album and track (null where they do not
// apply); Name: the performer, album or track as a line; NoteIcon: notes 1, publication mark
// 2, both 3 (a track: 1 with lyrics). Each kind in name order, at most searchLimit rows of it.
// A word shorter than three letters finds the performers whose name begins with it.
RowSet listSearch(Connection& c, const RoutineArgs& a)
{
    const QString word = a.text(QStringLiteral("Search")).trimmed();
    const QString key = catalogue::foldName(word);
    RowSet out;
    out.columns = QStringList{QStringLiteral("Kind"),  QStringLiteral("Performer"), QStringLiteral("Album"),
                              QStringLiteral("Track"), QStringLiteral("Name"),      QStringLiteral("NoteIcon")};
    if (key.isEmpty())
        return out;
    const QString noteIcon = QStringLiteral(
        "CASE WHEN p.Publication IS NOT NULL AND p.Text IS NOT NULL AND p.Text <> '' THEN 3 WHEN p.Publication IS NOT NULL THEN 2 "
        "WHEN p.Text IS NOT NULL AND p.Text <> '' THEN 1 END");
    if (key.size() < trigram) {
        // The sort key's range: names that begin with the text.
        keep(out, c.select(QStringLiteral("SELECT 1, p.ID, NULL, NULL, p.NameFull, %1, p.NameSort FROM Performer p "
                                          "WHERE p.NameSort >= :K AND p.NameSort < :E ORDER BY p.NameSort, p.ID LIMIT %2")
                               .arg(noteIcon)
                               .arg(searchLimit),
                           {{QStringLiteral("K"), key}, {QStringLiteral("E"), key + QChar(0xFFFF)}}));
        return out;
    }
    // SQLite: the key as one quoted phrase of trigrams, which is a match inside the text;
    // PostgreSQL: LIKE, which pg_trgm answers from its index.
    const db::Params p = phraseParams(key);
    keep(out, c.select(QStringLiteral("SELECT 1, p.ID, NULL, NULL, p.NameFull, %1, p.NameSort FROM Performer p WHERE p.ID IN (%2)")
                           .arg(noteIcon, matching(c, QStringLiteral("Performer"), QStringLiteral("NameSort"))),
                       p));
    keep(out, c.select(QStringLiteral("SELECT 2, p.ID, a.ID, NULL, p.NameFull || ' • ' || a.TitleFull, "
                                      "CASE WHEN a.NoteIcon > 0 THEN a.NoteIcon END, a.TitleFold || ' ' || p.NameSort "
                                      "FROM Album a JOIN Performer p ON p.ID = a.Performer WHERE a.ID IN (%1)")
                           .arg(matching(c, QStringLiteral("Album"), QStringLiteral("TitleFold"))),
                       p));
    keep(out, c.select(QStringLiteral("SELECT 3, p.ID, a.ID, t.ID, p.NameFull || ' • ' || a.TitleFull || ' • ' || "
                                      "CASE WHEN t.Number IS NOT NULL THEN CAST(t.Number AS VARCHAR(6)) || '. ' ELSE '' END || "
                                      "COALESCE(t.Title, ''), CASE WHEN t.Lyrics IS NOT NULL AND t.Lyrics <> '' THEN 1 END, "
                                      "t.TitleFold || ' ' || p.NameSort FROM Track t JOIN Album a ON a.ID = t.Album "
                                      "JOIN Performer p ON p.ID = a.Performer WHERE t.ID IN (%1)")
                           .arg(matching(c, QStringLiteral("Track"), QStringLiteral("TitleFold"))),
                       p));
    return out;
}

// Performers for a choice: those whose name holds the text (a shorter text: whose name begins
// with it), by name; Name is the name surname first.
RowSet gridPerformerFind(Connection& c, const RoutineArgs& a)
{
    const QString key = catalogue::foldName(a.text(QStringLiteral("NM")).trimmed());
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"), QStringLiteral("Name")};
    if (key.isEmpty())
        return out;
    if (key.size() < trigram) {
        keepSorted(out, c.select(QStringLiteral("SELECT ID, NameOrder, NameSort FROM Performer WHERE NameSort >= :K AND NameSort < :E "
                                                "ORDER BY NameSort, ID LIMIT %1").arg(searchLimit),
                                 {{QStringLiteral("K"), key}, {QStringLiteral("E"), key + QChar(0xFFFF)}}));
        return out;
    }
    keepSorted(out, c.select(QStringLiteral("SELECT ID, NameOrder, NameSort FROM Performer WHERE ID IN (%1)")
                                 .arg(matching(c, QStringLiteral("Performer"), QStringLiteral("NameSort"))),
                             phraseParams(key)));
    return out;
}

// Albums for a choice: those whose title holds the text (three letters at least), by title;
// Name is the performer and the title line.
RowSet gridAlbumFind(Connection& c, const RoutineArgs& a)
{
    const QString key = catalogue::foldName(a.text(QStringLiteral("TL")).trimmed());
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"), QStringLiteral("Name")};
    if (key.size() < trigram)
        return out;
    keepSorted(out, c.select(QStringLiteral("SELECT a.ID, p.NameFull || ' • ' || a.TitleFull, a.TitleFold || ' ' || p.NameSort FROM Album a "
                                            "JOIN Performer p ON p.ID = a.Performer WHERE a.ID IN (%1)")
                                 .arg(matching(c, QStringLiteral("Album"), QStringLiteral("TitleFold"))),
                             phraseParams(key)));
    return out;
}

} // namespace

void registerSearchRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("ListSearch"), listSearch);
    r.add(QStringLiteral("GridPerformerFind"), gridPerformerFind);
    r.add(QStringLiteral("GridAlbumFind"), gridAlbumFind);
}

} // namespace vintora::browse
