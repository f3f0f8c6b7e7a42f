#pragma once
#include <QString>

namespace vintora::db {
class Connection;
}

namespace vintora::catalogue {

// An object key: a kind letter ("P" performer, "A" album, "T" track, "S" firm, "G" genre) and the
// object's decimal ID, as the detail window's history and the views' Key columns write it.
struct DetailKey {
    QChar kind;
    int id = -1;

    // A text that is not a key of these kinds ("X1", "P", "P01", "P-3") gives kind '\0'.
    static DetailKey parse(const QString& key);
    bool isValid() const { return !kind.isNull(); }
    // The table that holds objects of this kind; empty for an invalid key.
    QString table() const;
    QString text() const { return kind + QString::number(id); }
};

// Whether the key names an existing object: one look-up by ID in the kind's own table.
bool detailKeyExists(db::Connection& connection, const QString& key);

} // namespace vintora::catalogue
