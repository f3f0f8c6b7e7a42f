#include "export/encyclroutines.h"

#include "export/sitetext.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "text/stringhelpers.h"
#include "platform/utf8.h"

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace vintora::export_ {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;

namespace detail {

RowSet makeRows(const QStringList& columns)
{
    RowSet r;
    r.columns = columns;
    return r;
}

void sortRows(RowSet& rows, const QString& textColumn, const QString& idColumn)
{
    const int t = rows.column(textColumn);
    const int i = rows.column(idColumn);
    std::stable_sort(rows.rows.begin(), rows.rows.end(), [&](const QVariantList& a, const QVariantList& b) {
        const int c = a.at(t).toString().compare(b.at(t).toString(), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return i >= 0 && a.at(i).toLongLong() < b.at(i).toLongLong();
    });
}

QVariant nullIfEmpty(const QVariant& v)
{
    if (v.isNull() || (v.typeId() == QMetaType::QString && v.toString().isEmpty()))
        return QVariant();
    return v;
}

QString joined(const QString& a, const QString& sep, const QString& b)
{
    if (a.isEmpty())
        return b;
    if (b.isEmpty())
        return a;
    return a + sep + b;
}

bool hasText(const QVariant& v)
{
    return !v.isNull() && !db::textOf(v).isEmpty();
}

namespace {

// A part as a view of the row's text: empty for NULL.
QStringView partOf(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString)
        return *static_cast<const QString*>(v.constData());
    return {};
}

// Parts that are not texts (never in a catalogue written by the program) go the long way.
bool allTexts(std::initializer_list<const QVariant*> parts)
{
    for (const QVariant* v : parts) {
        if (!v->isNull() && v->typeId() != QMetaType::QString)
            return false;
    }
    return true;
}

// TRIM() of both servers: spaces only.
QStringView trimSpaces(QStringView s)
{
    while (!s.isEmpty() && s.front() == u' ')
        s = s.sliced(1);
    while (!s.isEmpty() && s.back() == u' ')
        s.chop(1);
    return s;
}

QString textOrEmpty(const QVariant& v)
{
    return v.isNull() ? QString() : db::textOf(v);
}

// A performer's name from its parts: first name, last name and addition, or with lastFirst
// the last name first. Built in one piece: a run composes hundreds of thousands of them.
QString composedName(const QVariant& firstName, const QVariant& lastName, const QVariant& addOn, bool lastFirst)
{
    if (!allTexts({&firstName, &lastName, &addOn}))
        return composedName(textOrEmpty(firstName), textOrEmpty(lastName), textOrEmpty(addOn), lastFirst);
    const QStringView first = partOf(firstName), last = partOf(lastName), add = partOf(addOn);
    QString s;
    s.reserve(first.size() + last.size() + add.size() + 2);
    if (lastFirst) {
        s.append(last);
        if (!first.isEmpty())
            s.append(u' ').append(first);
    } else {
        if (!first.isEmpty())
            s.append(first).append(u' ');
        s.append(last);
    }
    if (!add.isEmpty())
        s.append(u' ').append(add);
    const QStringView trimmed = trimSpaces(s);
    return trimmed.size() == s.size() ? s : trimmed.toString();
}

} // namespace

QString nameFull(const QVariant& firstName, const QVariant& lastName, const QVariant& addOn)
{
    return composedName(firstName, lastName, addOn, false);
}

QString nameOrder(const QVariant& firstName, const QVariant& lastName, const QVariant& addOn)
{
    return composedName(firstName, lastName, addOn, true);
}

QString titleFull(const QVariant& title, const QVariant& recordYear, const QVariant& recordYearAdd, const QVariant& editDescription)
{
    if (!allTexts({&title, &recordYear, &recordYearAdd, &editDescription}))
        return titleFull(textOrEmpty(title), textOrEmpty(recordYear), textOrEmpty(recordYearAdd), textOrEmpty(editDescription));
    const QStringView t = partOf(title), year = partOf(recordYear), add = partOf(recordYearAdd), edition = partOf(editDescription);
    QString s;
    s.reserve(t.size() + year.size() + add.size() + edition.size() + 6);
    s.append(t);
    if (!year.isEmpty() || !add.isEmpty())
        s.append(u" (").append(year).append(add).append(u')');
    if (!edition.isEmpty())
        s.append(u" [").append(edition).append(u']');
    return s;
}

QString titleDescription(const QVariant& title, const QVariant& editDescription)
{
    QString s = textOrEmpty(title);
    if (hasText(editDescription))
        s += QStringLiteral(" (") + db::textOf(editDescription) + u')';
    return s;
}

QString albumOrder(const QVariant& recordYear, const QVariant& recordYearAdd, const QVariant& title)
{
    return (recordYear.isNull() ? QStringLiteral("~") : db::textOf(recordYear)) + u'|' + textOrEmpty(recordYearAdd) + u'|'
           + textOrEmpty(title);
}

QString indexLetter(const QString& name, int position)
{
    if (name.size() <= position)
        return QStringLiteral("#");
    const QChar c = text::upperChar(name.at(position));
    if (c.isLetterOrNumber() && cp1251Byte(c) >= 0)
        return QString(c);
    return QStringLiteral("#");
}

} // namespace detail

using namespace detail;

namespace {

// ---- work list -----------------------------------------------------------------------------

// Due objects, cheapest first: genres, firms and aliases only join the pending sets or lose
// their mark; then albums and performers, oldest mark first (an album before a performer
// marked at the same moment, since the album rewrites its performers' pages anyway). A due
// alias also brings its main performer (at the alias's earliest mark), whose page writes the
// alias's redirect page. The server orders the list and the rows are read as they come, so a
// run holds eight bytes per due object however large the catalogue is.
const QString dueCheck = QStringLiteral("Publication IS NOT NULL AND Publication <= GETDATE()");

const QString cheapWork = QStringLiteral(
    "SELECT Kind, ID FROM ("
    "SELECT 'G' AS Kind, ID FROM Genre WHERE %1 "
    "UNION ALL SELECT 'L', ID FROM Performer WHERE Main IS NOT NULL AND %1 "
    "UNION ALL SELECT 'S', ID FROM Firm WHERE %1"
    ") w ORDER BY Kind, ID").arg(dueCheck);

const QString pageWork = QStringLiteral(
    "SELECT Kind, ID FROM ("
    "SELECT 'A' AS Kind, ID, Publication AS Mark FROM Album WHERE %1 "
    "UNION ALL SELECT 'P', ID, Publication FROM Performer WHERE Main IS NULL AND %1 "
    "UNION ALL SELECT 'P', a.Main, MIN(a.Publication) FROM Performer a "
    "WHERE a.Main IS NOT NULL AND a.Publication IS NOT NULL AND a.Publication <= GETDATE() "
    "AND NOT EXISTS (SELECT 1 FROM Performer m WHERE m.ID = a.Main AND m.Main IS NULL "
    "AND m.Publication IS NOT NULL AND m.Publication <= GETDATE()) "
    "GROUP BY a.Main"
    ") w ORDER BY Mark, Kind, ID").arg(dueCheck);

RowSet encyclObject(Connection& c, const RoutineArgs&)
{
    RowSet out = makeRows({QStringLiteral("Kind"), QStringLiteral("ID")});
    for (const WorkItem& item : dueWork(c))
        out.rows << QVariantList{QString(QChar(item.kind)), item.id};
    return out;
}

// Main performers whose page was not marked yet: the candidates of the design check.
RowSet encyclNewVersion(Connection& c, const RoutineArgs&)
{
    return c.select(QStringLiteral("SELECT ID, NameFull AS Name FROM Performer WHERE Main IS NULL AND Publication IS NULL "
                                   "ORDER BY ID"));
}

RowSet encyclPerformerAlbumKind(Connection& c, const RoutineArgs&)
{
    return c.select(QStringLiteral("SELECT ID AS Part, DisplayName AS Name FROM AlbumKind ORDER BY \"Order\", ID"));
}

// ---- last changes ----------------------------------------------------------------------------

constexpr int lastChangesKept = 40; // per column of the index page

// A link written again moves to the top of its column instead of appearing twice.
RowSet encyclPublicateLastInsert(Connection& c, const RoutineArgs& a)
{
    insertLastLinks(c, {{a.text(QStringLiteral("LNK")), a.flag(QStringLiteral("MAIN"))}});
    return {};
}

} // namespace

void clearPublication(Connection& c, const QString& table, int id)
{
    // The table name is one of four constants; the key is bound.
    c.execute(QStringLiteral("UPDATE ") + table
                  + QStringLiteral(" SET Publication = NULL WHERE (ID = :ID) AND (NOT Publication IS NULL)"),
              {{QStringLiteral("ID"), id}});
}

void setPublication(Connection& c, const QString& table, int id, int days)
{
    if (days == 0)
        c.execute(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET Publication = GETDATE() WHERE (ID = :ID)"),
                  {{QStringLiteral("ID"), id}});
    else
        c.execute(QStringLiteral("UPDATE ") + table
                      + QStringLiteral(" SET Publication = EncyclPublicateNull(CAST(:N AS INTEGER)) WHERE (ID = :ID)"),
                  {{QStringLiteral("N"), days}, {QStringLiteral("ID"), id}});
}

void addPendingPage(Connection& c, QChar kind, const QString& item)
{
    c.execute(QStringLiteral("INSERT INTO EncyclPending (Kind, Item) SELECT :K, :I WHERE NOT EXISTS "
                             "(SELECT 1 FROM EncyclPending WHERE Kind = :K2 AND Item = :I2)"),
              {{QStringLiteral("K"), QString(kind)}, {QStringLiteral("I"), item},
               {QStringLiteral("K2"), QString(kind)}, {QStringLiteral("I2"), item}});
}

void removePendingPage(Connection& c, QChar kind, const QString& item)
{
    c.execute(QStringLiteral("DELETE FROM EncyclPending WHERE Kind = :K AND Item = :I"),
              {{QStringLiteral("K"), QString(kind)}, {QStringLiteral("I"), item}});
}

QList<std::pair<QChar, QString>> readPendingPages(Connection& c)
{
    QList<std::pair<QChar, QString>> out;
    for (const QVariantList& row : c.select(QStringLiteral("SELECT Kind, Item FROM EncyclPending ORDER BY ID")).rows) {
        const QString kind = row.at(0).toString().trimmed();
        if (!kind.isEmpty())
            out.append({kind.at(0), row.at(1).toString()});
    }
    return out;
}

void insertLastLinks(Connection& c, const QList<std::pair<QString, bool>>& links)
{
    // A link given twice keeps only its last place, as the one-by-one inserts would leave it.
    QList<std::pair<QString, bool>> kept;
    QSet<QString> seen;
    for (qsizetype i = links.size() - 1; i >= 0; --i) {
        const QString link = links.at(i).first.left(kLastLinkLength);
        if (!seen.contains(link)) {
            seen.insert(link);
            kept.append({link, links.at(i).second});
        }
    }
    std::reverse(kept.begin(), kept.end());
    // Every link given leaves its old place; only the newest of each column take a new one. The
    // others would come below them, where the index page never looks and keepLastLinks deletes
    // them: a whole run gave forty thousand rows to delete again.
    QList<std::pair<QString, bool>> added;
    int newest[2] = {0, 0};
    for (qsizetype i = kept.size() - 1; i >= 0; --i) {
        if (newest[kept.at(i).second]++ < lastChangesKept)
            added.append(kept.at(i));
    }
    std::reverse(added.begin(), added.end());
    // In pieces of a fixed size, so that only two statement texts are prepared and kept.
    constexpr qsizetype piece = 32;
    const auto inPieces = [piece](const QList<std::pair<QString, bool>>& list, const auto& run) {
        for (qsizetype from = 0; from < list.size(); from += piece)
            run(list.mid(from, std::min(piece, list.size() - from)));
    };
    inPieces(kept, [&](const QList<std::pair<QString, bool>>& some) {
        QString in;
        db::Params deleted;
        for (qsizetype i = 0; i < some.size(); ++i) {
            const QString k = QString::number(i);
            in += (i ? QStringLiteral(", :L") : QStringLiteral(":L")) + k;
            deleted.append({QStringLiteral("L") + k, some.at(i).first});
        }
        c.execute(QStringLiteral("DELETE FROM EncyclLastChange WHERE Link IN (") + in + u')', deleted);
    });
    const QDateTime now = c.getDate();
    inPieces(added, [&](const QList<std::pair<QString, bool>>& some) {
        QString values;
        db::Params inserted;
        for (qsizetype i = 0; i < some.size(); ++i) {
            const QString k = QString::number(i);
            values += (i ? QStringLiteral(", (:L") : QStringLiteral("(:L")) + k + QStringLiteral(", :M") + k
                      + QStringLiteral(", :D)");
            inserted.append({QStringLiteral("L") + k, some.at(i).first});
            inserted.append({QStringLiteral("M") + k, some.at(i).second});
        }
        inserted.append({QStringLiteral("D"), now});
        c.execute(QStringLiteral("INSERT INTO EncyclLastChange (Link, Main, Added) VALUES ") + values, inserted);
    });
}

void keepLastLinks(Connection& c)
{
    for (int main : {1, 0}) {
        c.execute(QStringLiteral("DELETE FROM EncyclLastChange WHERE Main = :M AND ID NOT IN "
                                 "(SELECT ID FROM EncyclLastChange WHERE Main = :M ORDER BY ID DESC LIMIT :K)"),
                  {{QStringLiteral("M"), main}, {QStringLiteral("K"), lastChangesKept}});
    }
}

namespace {

// The newest changes, main entries (the left column) first.
RowSet encyclPublicateLast(Connection& c, const RoutineArgs&)
{
    keepLastLinks(c);
    RowSet out = makeRows({QStringLiteral("Link"), QStringLiteral("Main")});
    for (int main : {1, 0}) {
        const RowSet r = c.select(QStringLiteral("SELECT Link FROM EncyclLastChange WHERE Main = :M ORDER BY ID DESC"),
                                  {{QStringLiteral("M"), main}});
        for (const QVariantList& row : r.rows)
            out.rows << QVariantList{row.at(0), main == 1};
    }
    return out;
}

// ---- statistics and suggestions -------------------------------------------------------------------

RowSet encyclStatistics(Connection& c, const RoutineArgs&)
{
    RowSet out = makeRows({QStringLiteral("Text")});
    const auto line = [&](const char* text, qlonglong n) { out.rows << QVariantList{S(text).arg(n)}; };
    const auto count = [&](const char* text, const QString& sql) { line(text, c.scalar(sql).toLongLong()); };
    count("Исполнителей: %1", QStringLiteral("SELECT COUNT(*) FROM Performer WHERE Main IS NULL"));
    count("Вариантов имён: %1", QStringLiteral("SELECT COUNT(*) FROM Performer WHERE Main IS NOT NULL"));
    count("Альбомов: %1", QStringLiteral("SELECT COUNT(*) FROM Album WHERE EditMaster IS NULL"));
    count("Редакций альбомов: %1", QStringLiteral("SELECT COUNT(*) FROM Album WHERE EditMaster IS NOT NULL"));
    // Tracks and lyrics in one reading of the largest table.
    const RowSet tracks = c.select(QStringLiteral(
        "SELECT COALESCE(SUM(CASE WHEN SubNumber IS NULL OR SubNumber = '' OR SubNumber NOT IN ('0', '(', '!') THEN 1 ELSE 0 END), 0), "
        "COALESCE(SUM(CASE WHEN Lyrics IS NOT NULL AND Lyrics <> '' THEN 1 ELSE 0 END), 0) FROM Track"));
    line("Треков: %1", tracks.rows.value(0).value(0).toLongLong());
    line("Текстов песен: %1", tracks.rows.value(0).value(1).toLongLong());
    count("Студий и лейблов: %1", QStringLiteral("SELECT COUNT(*) FROM Firm"));
    count("Стилей: %1", QStringLiteral("SELECT COUNT(*) FROM Genre"));
    count("Файлов MP3: %1", QStringLiteral("SELECT COUNT(*) FROM MediumMpegFile"));
    return out;
}

QString titleYearPerformer(const QVariant& title, const QVariant& performer)
{
    return joined(title.toString(), S(" — "), performer.toString());
}

const QString albumWithPerformer = QStringLiteral(
    "SELECT a.ID, a.TitleFull, p.NameFull FROM Album a JOIN Performer p ON p.ID = a.Performer");

// Most played albums; the collector's rating and then the key break ties and fill the list
// when little has been played.
RowSet encyclAlbumTop(Connection& c, const RoutineArgs&)
{
    const RowSet r = c.select(QStringLiteral(
        "SELECT a.ID, a.TitleFull, p.NameFull, (SELECT COUNT(*) FROM AlbumPlay ap WHERE ap.Album = a.ID) AS Plays, "
        "a.Range FROM Album a JOIN Performer p ON p.ID = a.Performer "
        "WHERE a.EditMaster IS NULL AND (a.Range > 0 OR EXISTS (SELECT 1 FROM AlbumPlay ap WHERE ap.Album = a.ID)) "
        "ORDER BY Plays DESC, a.Range DESC, a.ID LIMIT 20"));
    RowSet out = makeRows({QStringLiteral("Album"), QStringLiteral("TitleYearPerformer")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{row.at(0), titleYearPerformer(row.at(1), row.at(2))};
    return out;
}

// Performers heard last; those with the most albums fill the list.
RowSet encyclPerformerTop(Connection& c, const RoutineArgs&)
{
    const RowSet r = c.select(QStringLiteral(
        "SELECT p.ID, p.NameFull, "
        "(SELECT MAX(ap.Played) FROM AlbumPlay ap JOIN Album a ON a.ID = ap.Album WHERE a.Performer = p.ID) AS LastPlay, "
        "(SELECT COUNT(*) FROM Album a WHERE a.Performer = p.ID) AS Albums "
        "FROM Performer p WHERE p.Main IS NULL AND EXISTS (SELECT 1 FROM Album a WHERE a.Performer = p.ID) "
        "ORDER BY CASE WHEN (SELECT MAX(ap.Played) FROM AlbumPlay ap JOIN Album a ON a.ID = ap.Album "
        "WHERE a.Performer = p.ID) IS NULL THEN 1 ELSE 0 END, LastPlay DESC, Albums DESC, p.ID LIMIT 20"));
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("NameFull")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{row.at(0), row.at(1)};
    return out;
}

// A pick that changes from day to day but not within a day: the 20 keys with the smallest
// mixed value of key and day, shown in name order.
quint32 dayMix(qint64 id, qint64 day)
{
    quint32 x = quint32(id) * 2654435761u ^ quint32(day) * 40503u;
    x ^= x >> 15;
    x *= 2246822519u;
    x ^= x >> 13;
    return x;
}

// The rows of the query are read as they come and only the count picked so far are kept, so
// the pick costs the same memory for any size of catalogue. The mix is a bijection of the
// key for a given day, so no two keys tie.
QList<QVariantList> dailyPick(QSqlQuery q, int count)
{
    const qint64 day = QDate::currentDate().toJulianDay();
    const int columns = q.record().count();
    std::vector<std::pair<quint32, QVariantList>> kept; // smallest mix first
    while (q.next()) {
        const quint32 mix = dayMix(q.value(0).toLongLong(), day);
        if (int(kept.size()) == count && mix >= kept.back().first)
            continue;
        QVariantList row;
        row.reserve(columns);
        for (int i = 0; i < columns; ++i)
            row << q.value(i);
        const auto at = std::upper_bound(kept.begin(), kept.end(), mix,
                                         [](quint32 m, const auto& entry) { return m < entry.first; });
        kept.insert(at, {mix, row});
        if (int(kept.size()) > count)
            kept.pop_back();
    }
    QList<QVariantList> rows;
    for (auto& entry : kept)
        rows << std::move(entry.second);
    return rows;
}

// NoteIcon of a performer: 1 with a biography, 2 with a picture, 3 with both (written bold).
RowSet encyclPerformerCasual(Connection& c, const RoutineArgs&)
{
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("NameFull"), QStringLiteral("NoteIcon")});
    const QList<QVariantList> picked = dailyPick(c.query(QStringLiteral(
        "SELECT ID, NameFull, CASE WHEN Text IS NOT NULL AND Text <> '' THEN 1 ELSE 0 END + "
        "CASE WHEN Picture IS NOT NULL THEN 2 ELSE 0 END AS NoteIcon FROM Performer WHERE Main IS NULL")), 20);
    for (const QVariantList& row : picked)
        out.rows << QVariantList{row.at(0), row.at(1), row.at(2).toInt() == 0 ? -1 : row.at(2).toInt()};
    sortRows(out, QStringLiteral("NameFull"), QStringLiteral("ID"));
    return out;
}

RowSet encyclAlbumCasual(Connection& c, const RoutineArgs&)
{
    // The pick needs only the keys; the titles of the twenty picked are read one by one.
    RowSet out = makeRows({QStringLiteral("Album"), QStringLiteral("TitleYearPerformer")});
    const QList<QVariantList> picked = dailyPick(c.query(QStringLiteral("SELECT ID FROM Album WHERE EditMaster IS NULL")), 20);
    for (const QVariantList& key : picked) {
        const RowSet r = c.select(albumWithPerformer + QStringLiteral(" WHERE a.ID = :ID"), {{QStringLiteral("ID"), key.at(0)}});
        for (const QVariantList& row : r.rows)
            out.rows << QVariantList{row.at(0), titleYearPerformer(row.at(1), row.at(2))};
    }
    sortRows(out, QStringLiteral("TitleYearPerformer"), QStringLiteral("Album"));
    return out;
}

// Albums whose MP3 folders were registered last.
RowSet encyclAlbumMp3Last(Connection& c, const RoutineArgs&)
{
    // The newest folders are found in the folder index first; only their twenty albums are read.
    const RowSet r = c.select(QStringLiteral(
        "SELECT a.ID, a.TitleFull, p.NameFull, d.LastDir FROM (SELECT Album, MAX(ID) AS LastDir FROM MediumMpegDir "
        "GROUP BY Album ORDER BY LastDir DESC LIMIT 20) d JOIN Album a ON a.ID = d.Album "
        "JOIN Performer p ON p.ID = a.Performer ORDER BY d.LastDir DESC"));
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("TitleYearPerformer")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{row.at(0), titleYearPerformer(row.at(1), row.at(2))};
    return out;
}

// Wanted albums, by performer and title.
RowSet encyclAlbumNeed(Connection& c, const RoutineArgs&)
{
    const RowSet r = c.select(albumWithPerformer + QStringLiteral(" WHERE a.Need = 1"));
    RowSet out = makeRows({QStringLiteral("ID"), QStringLiteral("TitleYearPerformer")});
    for (const QVariantList& row : r.rows)
        out.rows << QVariantList{row.at(0), titleYearPerformer(row.at(1), row.at(2))};
    sortRows(out, QStringLiteral("TitleYearPerformer"), QStringLiteral("ID"));
    return out;
}

} // namespace

std::vector<WorkItem> dueWork(Connection& c)
{
    std::vector<WorkItem> work;
    for (const QString* sql : {&cheapWork, &pageWork}) {
        QSqlQuery q = c.query(*sql);
        while (q.next())
            work.push_back({q.value(0).toString().at(0).unicode(), q.value(1).toInt()});
    }
    return work;
}

void registerRoutines()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("EncyclObject"), encyclObject);
    r.add(QStringLiteral("EncyclNewVersion"), encyclNewVersion);
    r.add(QStringLiteral("EncyclPerformerAlbumKind"), encyclPerformerAlbumKind);
    r.add(QStringLiteral("EncyclPublicateLastInsert"), encyclPublicateLastInsert);
    r.add(QStringLiteral("EncyclPublicateLast"), encyclPublicateLast);
    r.add(QStringLiteral("EncyclStatistics"), encyclStatistics);
    r.add(QStringLiteral("EncyclAlbumTop"), encyclAlbumTop);
    r.add(QStringLiteral("EncyclPerformerTop"), encyclPerformerTop);
    r.add(QStringLiteral("EncyclPerformerCasual"), encyclPerformerCasual);
    r.add(QStringLiteral("EncyclAlbumCasual"), encyclAlbumCasual);
    r.add(QStringLiteral("EncyclAlbumMp3Last"), encyclAlbumMp3Last);
    r.add(QStringLiteral("EncyclAlbumNeed"), encyclAlbumNeed);
    registerPageRoutines();
    registerListRoutines();
}

} // namespace vintora::export_
