#pragma once
#include "platform/db/connection.h"

namespace vintora::test {

// A small catalogue that every relation of the album lists shows in:
//   1 Queen (group), 2 Freddie Mercury (its member), 3 "Queen + " a name variant of Queen,
//   4 Various (compilations), 5 Brian May.
//   10 Queen 1975 studio, on a CD of the collector's; Mercury credited through Queen, May on track 3.
//   11 Queen 1979 live, with an issue on label 7 (EMI), a medium, an MP3 folder; 12 its edition.
//   13 the name variant's 1975 single; 14 Various 1980 compilation with a Queen track and a
//   credit of Mercury's own; 15 Mercury 1985 studio.
inline void fillBrowseCatalogue(db::Connection& c)
{
    const char* rows[] = {
        "INSERT INTO Performer (ID, LastName) VALUES (1, 'Queen')",
        "INSERT INTO Performer (ID, FirstName, LastName) VALUES (2, 'Freddie', 'Mercury')",
        "INSERT INTO Performer (ID, LastName, AddOn, Main) VALUES (3, 'Queen', '+', 1)",
        "INSERT INTO Performer (ID, LastName) VALUES (4, 'Various')",
        "INSERT INTO Performer (ID, FirstName, LastName) VALUES (5, 'Brian', 'May')",
        "INSERT INTO Firm (ID, Name) VALUES (7, 'EMI')",
        "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (10, 1, 1, 'A Night at the Opera', '1975')",
        "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (11, 1, 2, 'Live Killers', '1979')",
        "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear, EditMaster, EditDescription) "
        "VALUES (12, 1, 2, 'Live Killers', '1979', 11, 'remaster')",
        "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (13, 3, 4, 'Bohemian Rhapsody', '1975')",
        "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (14, 4, 3, 'Hits', '1980')",
        "INSERT INTO Album (ID, Performer, Kind, Title, RecordYear) VALUES (15, 2, 1, 'Mr. Bad Guy', '1985')",
        "INSERT INTO Medium (Album, Kind, Number, Self) VALUES (10, 'CD', 'CDP 7', 1)",
        "INSERT INTO AlbumRole (Album, Performer, Role, Member, Master) VALUES (10, 2, 'vocals', 1, 1)",
        "INSERT INTO AlbumRole (Album, Performer, Role, Member, SpecialGuest) VALUES (14, 2, 'vocals', 0, 0)",
        "INSERT INTO Track (Album, Number, Title) VALUES (10, 1, 'Death on Two Legs')",
        "INSERT INTO Track (Album, Number, Title, Performer, Lyrics) VALUES (10, 3, 'Good Company', 5, 'words')",
        "INSERT INTO Track (Album, Number, Title, Performer) VALUES (14, 2, 'Flash', 1)",
        "INSERT INTO AlbumIssue (ID, Album, Kind, IssueYear, Main) VALUES (20, 11, 'LP', '1979', 0)",
        "INSERT INTO AlbumIssue (ID, Album, Kind, IssueYear, Main) VALUES (21, 11, 'CD', '1991', 1)",
        "INSERT INTO AlbumIssueLabel (Issue, Label, CatalogNumber, Main) VALUES (21, 7, 'CDP 79', 1)",
        "INSERT INTO Medium (ID, Album, Kind, Number, Year, Fabricator, Self) VALUES (30, 11, 'LP', 'EMSP 330', '1979', 7, 0)",
        "INSERT INTO MediumMpegPlace (ID, Kind, Volume, Name) VALUES (40, 3, 'MUSIC', 'disk')",
        "INSERT INTO MediumMpegDir (ID, Album, Place, Path) VALUES (41, 11, 40, '/Queen/1979')",
        "INSERT INTO PerformerLink (Performer, Link, Title) VALUES (1, 2, 0)",
        "INSERT INTO PerformerLink (Performer, Link, Title) VALUES (5, 1, 1)",
        "INSERT INTO Internet (Kind, Object, Name, URL) VALUES ('P', 1, 'site', 'https://queen.example')",
        "INSERT INTO Genre (ID, Name) VALUES (1, 'Rock'), (2, 'Glam')",
        "INSERT INTO PerformerGenre (Performer, Genre) VALUES (1, 1), (1, 2)",
        "UPDATE Performer SET Genre = 2 WHERE ID = 1",
    };
    for (const char* sql : rows)
        c.execute(QString::fromUtf8(sql));
    // Identity columns on PostgreSQL do not see explicit keys.
    if (c.dialect() == db::Dialect::PostgreSQL)
        c.execute(QStringLiteral("SELECT setval(pg_get_serial_sequence('medium', 'id'), 100)"));
}

} // namespace vintora::test
