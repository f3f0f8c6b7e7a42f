#include "catalogue/detailkey.h"

#include "platform/db/connection.h"

namespace vintora::catalogue {

DetailKey DetailKey::parse(const QString& key)
{
    DetailKey k;
    if (key.size() < 2)
        return k;
    const QString digits = key.mid(1);
    bool ok = false;
    const int id = digits.toInt(&ok);
    // Only the form the catalogue writes: no sign, no leading zero, no blanks.
    if (!ok || id < 0 || QString::number(id) != digits)
        return k;
    k.id = id;
    k.kind = key.at(0);
    if (k.table().isEmpty())
        k = DetailKey();
    return k;
}

QString DetailKey::table() const
{
    switch (kind.unicode()) {
    case u'P': return QStringLiteral("Performer");
    case u'A': return QStringLiteral("Album");
    case u'T': return QStringLiteral("Track");
    case u'S': return QStringLiteral("Firm");
    case u'G': return QStringLiteral("Genre");
    default: return {};
    }
}

bool detailKeyExists(db::Connection& connection, const QString& key)
{
    const DetailKey k = DetailKey::parse(key);
    if (!k.isValid())
        return false;
    // The table name comes from the fixed list above, never from the text.
    return !connection.scalar(QStringLiteral("SELECT ID FROM %1 WHERE ID = :ID").arg(k.table()), {{QStringLiteral("ID"), k.id}})
                .isNull();
}

} // namespace vintora::catalogue
