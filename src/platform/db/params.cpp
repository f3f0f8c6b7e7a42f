/*
 * Name lookup for a positional parameter list: two names match when they are equal, ignoring case,
 * once their leading '@' and ':' marks are stripped. So "@ID", ":id" and "ID" all denote one
 * parameter.
 */
#include "platform/db/params.h"

namespace vintora::db {

QStringView Params::bareView(QStringView name)
{
    // Strips every leading mark, so "@@Name" and ":@Name" both become "Name".
    while (name.startsWith(u'@') || name.startsWith(u':'))
        name = name.sliced(1);
    return name;
}

QString Params::bareName(const QString& name)
{
    const QStringView bare = bareView(name);
    // Returns the given string itself when nothing was stripped.
    return bare.size() == name.size() ? name : bare.toString();
}

// Looked up at every routine call and bound parameter: the names are compared where they
// stand, without copies.
const Param* Params::find(QStringView name) const
{
    const QStringView key = bareView(name);
    for (const Param& p : *this) {
        if (bareView(p.name).compare(key, Qt::CaseInsensitive) == 0)
            return &p;
    }
    return nullptr;
}

QVariant Params::value(const QString& name) const
{
    const Param* p = find(name);
    return p ? p->value : QVariant();
}

bool Params::contains(const QString& name) const
{
    return find(name) != nullptr;
}

void Params::set(const QString& name, const QVariant& value)
{
    const QStringView key = bareView(name);
    for (Param& p : *this) {
        if (bareView(p.name).compare(key, Qt::CaseInsensitive) == 0) {
            p.value = value;
            return;
        }
    }
    // A new parameter keeps its name as given, prefix included; the first match wins when names
    // repeat.
    append(Param{name, value});
}

} // namespace vintora::db
