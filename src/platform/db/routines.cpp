/*
 * Keeps one table per process of catalogue routines as C++ callables, looks them up by name, and
 * gives routines typed reads of their named arguments. add stores each routine twice: under its
 * bare name (trimmed, cut at ';', a leading "dbo." removed, lower case) and under the name as
 * spelled, cut at ';'. find tries the spelled form first and falls back to the bare name; call
 * goes through find and throws DbError when neither matches.
 */
#include "platform/db/routines.h"

#include "platform/db/dberror.h"

namespace vintora::db {

QVariant RoutineArgs::value(const QString& name, const QVariant& fallback) const
{
    const Param* p = m_params.find(name);
    return p ? p->value : fallback;
}

// A null value or one that does not convert gives fallback, so "abc" yields fallback rather than
// 0.
int RoutineArgs::integer(const QString& name, int fallback) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return fallback;
    bool ok = false;
    const int n = v.toInt(&ok);
    return ok ? n : fallback;
}

bool RoutineArgs::flag(const QString& name, bool fallback) const
{
    const QVariant v = value(name);
    if (v.isNull())
        return fallback;
    // A text counts as true only when it is "1" or "true" after trimming and lower-casing: " TRUE
    // " is true, "yes" is false.
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString().trimmed().toLower();
        return t == QLatin1String("1") || t == QLatin1String("true");
    }
    return v.toBool();
}

QString RoutineArgs::text(const QString& name, const QString& fallback) const
{
    const QVariant v = value(name);
    return v.isNull() ? fallback : v.toString();
}

RoutineRegistry& RoutineRegistry::instance()
{
    static RoutineRegistry registry;
    return registry;
}

// " dbo.GetDisc;1 " gives "getdisc"; the "dbo." test runs before lower-casing and is
// case-sensitive, so "DBO.GetDisc" gives "dbo.getdisc".
QString RoutineRegistry::bareName(const QString& name)
{
    QString n = name.trimmed();
    const qsizetype semi = n.indexOf(QLatin1Char(';'));
    if (semi >= 0)
        n.truncate(semi);
    if (n.startsWith(QLatin1String("dbo.")))
        n.remove(0, 4);
    return n.toLower();
}

void RoutineRegistry::add(const QString& name, Routine routine)
{
    const QString bare = bareName(name);
    const bool again = m_routines.contains(bare);
    m_routines.insert(bare, routine);
    // left with a negative count returns the whole name, so "GetDisc;1" and "GetDisc" share one
    // entry here.
    m_asSpelled.insert(name.left(name.indexOf(QLatin1Char(';'))), routine);
    if (!again)
        return;
    // Added again: every name it was added as answers with the routine added last.
    for (auto it = m_asSpelled.begin(); it != m_asSpelled.end(); ++it) {
        if (bareName(it.key()) == bare)
            it.value() = routine;
    }
}

const Routine* RoutineRegistry::find(const QString& name) const
{
    // Callers nearly always spell a routine as it was added, with or without its ";1": it is
    // found so without building its bare name, which a page run would do a hundred thousand times.
    const qsizetype semi = name.indexOf(QLatin1Char(';'));
    if (const auto it = m_asSpelled.constFind(semi < 0 ? name : name.left(semi)); it != m_asSpelled.constEnd())
        return &it.value();
    // Reached when the spelling differs from every added one, such as another case, surrounding
    // blanks or a "dbo." prefix.
    const auto it = m_routines.constFind(bareName(name));
    return it == m_routines.constEnd() ? nullptr : &it.value();
}

bool RoutineRegistry::contains(const QString& name) const
{
    return find(name) != nullptr;
}

RowSet RoutineRegistry::call(Connection& connection, const QString& name, const Params& args) const
{
    const Routine* routine = find(name);
    if (!routine)
        throw DbError(QStringLiteral("Нет процедуры \"%1\".").arg(name));
    return (*routine)(connection, RoutineArgs(args));
}

// The names are the bare, lower-case keys, sorted.
QStringList RoutineRegistry::names() const
{
    QStringList list = m_routines.keys();
    list.sort();
    return list;
}

} // namespace vintora::db
