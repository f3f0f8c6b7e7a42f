#pragma once
#include <QString>

namespace vintora::db {
class Connection;
}

namespace vintora::catalogue {

// The exact lookups of the import: a name finds its row without regard to case (and ё as е);
// among rows that differ only so, the one written exactly as asked wins, then the oldest.
// Each returns 0 when nothing matches.
class NameLookups {
public:
    static int performer(db::Connection& c, const QString& lastName);
    static int album(db::Connection& c, int performer, const QString& recordYear, const QString& title);
    static int genre(db::Connection& c, const QString& name);
    static int track(db::Connection& c, int album, int number, const QString& title);
    static int unnumberedTrack(db::Connection& c, int album, const QString& title);
    // Any track of the album with the title, numbered or not.
    static int trackByTitle(db::Connection& c, int album, const QString& title);
};

} // namespace vintora::catalogue
