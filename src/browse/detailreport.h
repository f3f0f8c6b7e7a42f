#pragma once
#include <QJsonObject>
#include <QString>

namespace vintora::db {
class Connection;
}

namespace vintora::browse {

// What the detail window shows of one object, without a window: for a performer its name,
// note, albums (every kind and participation, with their kind and marks), links and genres;
// for an album its header, notes, tracks, issues and credits. Read through the same routines
// as the detail frames.
class DetailReport {
public:
    // Throws std::invalid_argument for a key of another kind or form, std::out_of_range for an
    // object that is not in the catalogue.
    static QJsonObject build(db::Connection& c, const QString& key);
    // The same as lines of text: the heading, then each list under its name, one row a line.
    static QString text(const QJsonObject& report);
};

} // namespace vintora::browse
