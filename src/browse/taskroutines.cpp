#include "browse/registerroutines.h"

#include "browse/routinehelpers.h"
#include "catalogue/detailkey.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QDateTime>

namespace vintora::browse {

using db::Connection;
using db::RoutineArgs;
using db::RowSet;
using detail::named;
using detail::one;

namespace {

// The name of a task's object as the task lists show it, and the group it belongs to (the
// performer of a performer or album; 0 for anything else).
struct ObjectName {
    QString name;
    int group = 0;
};

ObjectName objectName(Connection& c, const QString& kind, int id)
{
    const QChar k = kind.isEmpty() ? QChar() : kind.at(0).toUpper();
    RowSet r;
    if (k == u'P')
        r = c.select(QStringLiteral("SELECT NameFull, ID FROM Performer WHERE ID = :ID"), one("ID", id));
    else if (k == u'A')
        r = c.select(QStringLiteral("SELECT p.NameFull || ' • ' || a.TitleFull, p.ID FROM Album a JOIN Performer p ON p.ID = a.Performer "
                                    "WHERE a.ID = :ID"),
                     one("ID", id));
    else if (k == u'T')
        r = c.select(QStringLiteral("SELECT p.NameFull || ' • ' || a.TitleFull || ' • ' || COALESCE(t.Title, ''), p.ID FROM Track t "
                                    "JOIN Album a ON a.ID = t.Album JOIN Performer p ON p.ID = a.Performer WHERE t.ID = :ID"),
                     one("ID", id));
    else if (k == u'S')
        r = c.select(QStringLiteral("SELECT Name, 0 FROM Firm WHERE ID = :ID"), one("ID", id));
    else if (k == u'G')
        r = c.select(QStringLiteral("SELECT Name, 0 FROM Genre WHERE ID = :ID"), one("ID", id));
    if (r.isEmpty())
        return {};
    return {r.rows[0][0].toString(), r.rows[0][1].toInt()};
}

// A moment as the catalogue gives it back: a timestamp (PostgreSQL) or its ISO text (SQLite).
QVariant moment(const QVariant& v)
{
    if (v.isNull() || v.typeId() != QMetaType::QString)
        return v;
    QString text = v.toString();
    if (text.size() > 10 && text.at(10) == u' ')
        text[10] = u'T';
    const QDateTime t = QDateTime::fromString(text, Qt::ISODateWithMs);
    return t.isValid() ? QVariant(t) : v;
}

// The task list, newest first. DN 1: only tasks not done, 2: all; GR 0: every object,
// otherwise the tasks of one group (a performer and its albums). Icon: 0 a general task,
// 1 a performer's, 2 an album's, 3 another object's.
RowSet listTask(Connection& c, const RoutineArgs& a)
{
    const bool open = a.integer(QStringLiteral("DN"), 1) == 1;
    const int group = a.integer(QStringLiteral("GR"), 0);
    const RowSet tasks = c.select(QStringLiteral("SELECT ID, Kind, Object, Created, Task, Done FROM Task %1 ORDER BY Created DESC, ID DESC")
                                      .arg(open ? QStringLiteral("WHERE Done = 0") : QString()));
    RowSet out;
    out.columns = QStringList{QStringLiteral("ID"),   QStringLiteral("Icon"), QStringLiteral("Date"),        QStringLiteral("Object"),
                              QStringLiteral("Task"), QStringLiteral("Done"), QStringLiteral("ObjectGroup"), QStringLiteral("Key")};
    for (const QVariantList& t : tasks.rows) {
        const QString kind = t[1].toString().trimmed().toUpper();
        const ObjectName o = objectName(c, kind, t[2].toInt());
        if (group > 0 && o.group != group)
            continue;
        const int icon = kind == QLatin1String("C") ? 0 : kind == QLatin1String("P") ? 1 : kind == QLatin1String("A") ? 2 : 3;
        out.rows << QVariantList{t[0], icon, moment(t[3]), o.name, t[4], t[5].toInt() == 1, o.group, kind + t[2].toString()};
    }
    return out;
}

// The open tasks of one object, by its key ("P12", "C0").
RowSet grigObjeclList(Connection& c, const RoutineArgs& a)
{
    const QString key = a.text(QStringLiteral("KEY")).trimmed();
    bool ok = false;
    const int id = key.mid(1).toInt(&ok);
    RowSet r = named(c.select(QStringLiteral("SELECT ID, Created, Task FROM Task WHERE Kind = :K AND Object = :O AND Done = 0 ORDER BY Created, ID"),
                              {{QStringLiteral("K"), key.left(1).toUpper()}, {QStringLiteral("O"), ok ? id : -1}}),
                     {QStringLiteral("ID"), QStringLiteral("TaskMoment"), QStringLiteral("Task")});
    // The day of the task.
    for (QVariantList& row : r.rows) {
        const QVariant m = moment(row[1]);
        row[1] = m.typeId() == QMetaType::QDateTime ? QVariant(m.toDateTime().date()) : m;
    }
    return r;
}

// The heading of a task: what it is about.
RowSet editTaskHead(Connection& c, const RoutineArgs& a)
{
    const QString kind = a.text(QStringLiteral("KD")).trimmed().toUpper();
    const ObjectName o = objectName(c, kind, a.integer(QStringLiteral("ID")));
    static const QHash<QString, QString> what = {{QStringLiteral("P"), S("Исполнитель")}, {QStringLiteral("A"), S("Альбом")},
                                                 {QStringLiteral("T"), S("Произведение")}, {QStringLiteral("S"), S("Фирма")},
                                                 {QStringLiteral("G"), S("Жанр")}};
    RowSet r;
    r.columns << QStringLiteral("Head");
    if (kind == QLatin1String("C") || !what.contains(kind))
        r.rows << QVariantList{S("Общее задание")};
    else
        r.rows << QVariantList{what.value(kind) + S(": ") + (o.name.isEmpty() ? S("(нет в каталоге)") : o.name)};
    return r;
}

RowSet execTaskDone(Connection& c, const RoutineArgs& a)
{
    c.execute(QStringLiteral("UPDATE Task SET Done = 1 WHERE ID = :ID"), one("ID", a.integer(QStringLiteral("ID"))));
    return {};
}

// The wanted albums (Need), by performer and the albums' order: whether the collector has it on
// a plate or in MP3 already, and the first MP3 folder.
RowSet listAlbumNeed(Connection& c, const RoutineArgs&)
{
    RowSet r = named(c.select(QStringLiteral(
                         "SELECT p.NameFull, a.TitleFull, "
                         "CASE WHEN EXISTS (SELECT 1 FROM Medium m WHERE m.Album = a.ID AND m.Kind IN ('LP', 'GR', 'MN', 'FL')) THEN 1 ELSE 0 END, "
                         "CASE WHEN EXISTS (SELECT 1 FROM MediumMpegDir d WHERE d.Album = a.ID) THEN 1 ELSE 0 END, a.ID, "
                         "(SELECT MIN(d.ID) FROM MediumMpegDir d WHERE d.Album = a.ID), p.ID FROM Album a JOIN Performer p ON p.ID = a.Performer "
                         "WHERE a.ID IN (SELECT ID FROM Album WHERE Need = 1) ORDER BY p.NameSort, a.\"Order\", a.ID")),
                     {QStringLiteral("Performer"), QStringLiteral("Album"), QStringLiteral("Plate"), QStringLiteral("mp3"),
                      QStringLiteral("AlbumID"), QStringLiteral("mp3ID"), QStringLiteral("PerformerID")});
    for (QVariantList& row : r.rows) {
        row[2] = row[2].toInt() == 1;
        row[3] = row[3].toInt() == 1;
    }
    return r;
}

} // namespace

void registerTaskRoutines()
{
    auto& r = db::RoutineRegistry::instance();
    r.add(QStringLiteral("ListTask"), listTask);
    r.add(QStringLiteral("GrigObjeclList"), grigObjeclList);
    r.add(QStringLiteral("EditTaskHead"), editTaskHead);
    r.add(QStringLiteral("ExecTaskDone"), execTaskDone);
    r.add(QStringLiteral("ListAlbumNeed"), listAlbumNeed);
}

} // namespace vintora::browse
