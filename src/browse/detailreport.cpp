/*
 * Builds a JSON report of one performer or album and renders it as text. build registers the
 * routines, parses the key and hands the number to performer or album. Each reads its heading row
 * with a direct query, throwing when there is none, then adds lists fetched by routine name
 * through db::callRoutine, trimmed to fixed columns by rows and json. text writes the heading,
 * then the sections in a fixed order, skipping any the object lacks, so a performer shows albums,
 * links and genres, and an album shows tracks, issues, credits and addresses.
 */
#include "browse/detailreport.h"

#include "text/stringhelpers.h"

#include "browse/browseroutines.h"
#include "catalogue/detailkey.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QJsonArray>
#include <stdexcept>

namespace vintora::browse {

namespace {

// Null or invalid values become JSON null, and every integer type becomes a 64-bit number.
// Everything else, doubles and dates included, is written as its string form.
QJsonValue json(const QVariant& v)
{
    if (v.isNull() || !v.isValid())
        return QJsonValue::Null;
    switch (v.typeId()) {
    case QMetaType::Bool: return v.toBool();
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort: return v.toLongLong();
    default: return v.toString();
    }
}

// Gives an empty string for a null value, so the name field is never JSON null.
QString str(const QVariant& v)
{
    return v.isNull() ? QString() : v.toString();
}

// Keeps only the listed columns, each row becoming one object keyed by column name, in row order.
QJsonArray rows(const db::RowSet& r, const QStringList& names)
{
    QJsonArray out;
    for (qsizetype i = 0; i < r.size(); ++i) {
        QJsonObject o;
        for (const QString& n : names)
            o.insert(n, json(r.value(i, n)));
        out.append(o);
    }
    return out;
}

QJsonObject performer(db::Connection& c, int id)
{
    const db::RowSet data =
        c.select(QStringLiteral("SELECT NameFull, Text FROM Performer WHERE ID = :ID"), {{QStringLiteral("ID"), id}});
    // An unknown ID gives no row and becomes the std::out_of_range that build documents.
    if (data.isEmpty())
        throw std::out_of_range("no such performer");
    QJsonObject o;
    o.insert(QStringLiteral("key"), S("P") + QString::number(id));
    o.insert(QStringLiteral("name"), str(data.value(0, QStringLiteral("NameFull"))));
    o.insert(QStringLiteral("note"), json(data.value(0, QStringLiteral("Text"))));
    db::RowSet albums = db::callRoutine(c, QStringLiteral("GridPerformerAlbum"),
                                        {{QStringLiteral("PER"), id}, {QStringLiteral("KD"), -1}});
    // The kind by its name, as the album kinds' choice list shows it.
    const db::RowSet kinds = c.select(QStringLiteral("SELECT ID, DisplayName FROM AlbumKind"));
    // A kind missing from AlbumKind gets an empty KindName, since QHash::value returns a default
    // QString.
    QHash<int, QString> kindName;
    for (const QVariantList& k : kinds.rows)
        kindName.insert(k.at(0).toInt(), k.at(1).toString());
    QJsonArray list = rows(albums, {QStringLiteral("ID"), QStringLiteral("RecordYear"), QStringLiteral("Title"),
                                    QStringLiteral("Kind"), QStringLiteral("Bold"), QStringLiteral("Plate"), QStringLiteral("CD"),
                                    QStringLiteral("Mp3"), QStringLiteral("NotPlay"), QStringLiteral("NoteIcon"),
                                    QStringLiteral("MainPerformerFull")});
    // Each element is copied out, extended and written back, because the array holds its objects
    // by value.
    for (qsizetype i = 0; i < list.size(); ++i) {
        QJsonObject a = list[i].toObject();
        a.insert(QStringLiteral("KindName"), kindName.value(a.value(QStringLiteral("Kind")).toInt()));
        list[i] = a;
    }
    o.insert(QStringLiteral("albums"), list);
    o.insert(QStringLiteral("links"), rows(db::callRoutine(c, QStringLiteral("GridPerformerLink"), {{QStringLiteral("PF"), id}}),
                                           {QStringLiteral("Key"), QStringLiteral("Link"), QStringLiteral("FirstName"),
                                            QStringLiteral("LastName"), QStringLiteral("AddOn"), QStringLiteral("Title")}));
    o.insert(QStringLiteral("genres"), rows(db::callRoutine(c, QStringLiteral("GridPerformerGenre"), {{QStringLiteral("PF"), id}}),
                                            {QStringLiteral("Key"), QStringLiteral("GenreName"), QStringLiteral("Main")}));
    return o;
}

QJsonObject album(db::Connection& c, int id)
{
    // The heading as the detail window's caption gives it: performer • year • title.
    const db::RowSet data = c.select(
        QStringLiteral("SELECT p.NameFull || CASE WHEN a.RecordYear IS NOT NULL THEN ' • ' || a.RecordYear ELSE '' END || ' • ' || "
                       "COALESCE(a.Title, '...'), a.Notes, a.Performer, a.EditMaster FROM Album a JOIN Performer p ON p.ID = a.Performer "
                       "WHERE a.ID = :ID"),
        {{QStringLiteral("ID"), id}});
    // No row comes back when either the album or its performer is missing, so both cases give
    // out_of_range.
    if (data.isEmpty())
        throw std::out_of_range("no such album");
    QJsonObject o;
    o.insert(QStringLiteral("key"), S("A") + QString::number(id));
    // The heading concatenates performer, year and title, for example performer X with year 1975
    // and no title giving "X • 1975 • ...". A null performer name makes the whole expression null,
    // and str turns that into "".
    o.insert(QStringLiteral("name"), str(data.rows[0][0]));
    o.insert(QStringLiteral("note"), json(data.rows[0][1]));
    o.insert(QStringLiteral("performer"), S("P") + data.rows[0][2].toString());
    // Without EditMaster this is JSON null; otherwise it is a key such as "A12" for EditMaster 12.
    o.insert(QStringLiteral("editionOf"), data.rows[0][3].isNull() ? QJsonValue() : QJsonValue(S("A") + data.rows[0][3].toString()));
    o.insert(QStringLiteral("tracks"), rows(db::callRoutine(c, QStringLiteral("ListAlbumTrack"), {{QStringLiteral("ALB"), id}}),
                                            {QStringLiteral("ID"), QStringLiteral("Number"), QStringLiteral("Title"),
                                             QStringLiteral("Length"), QStringLiteral("IsLyrics"), QStringLiteral("IsVideo")}));
    // GridAlbumRelease returns more than issues: its Key is a kind letter plus an ID, such as "I5"
    // or "M7", so reissues, related albums, media and MP3 folders appear here too.
    o.insert(QStringLiteral("issues"), rows(db::callRoutine(c, QStringLiteral("GridAlbumRelease"), {{QStringLiteral("AL"), id}}),
                                            {QStringLiteral("Key"), QStringLiteral("Year"), QStringLiteral("Number"),
                                             QStringLiteral("FirmName"), QStringLiteral("Kind")}));
    o.insert(QStringLiteral("credits"), rows(db::callRoutine(c, QStringLiteral("ListAlbumRole"), {{QStringLiteral("ALB"), id}}),
                                             {QStringLiteral("Performer"), QStringLiteral("PerformerName"),
                                              QStringLiteral("AlbumRoleName"), QStringLiteral("Bold")}));
    o.insert(QStringLiteral("addresses"), rows(db::callRoutine(c, QStringLiteral("GridAlbumURL"), {{QStringLiteral("AL"), id}}),
                                               {QStringLiteral("ID"), QStringLiteral("Name"), QStringLiteral("URL")}));
    return o;
}

// Trims each part and drops the blank ones, so {"1975", "", " T "} joined by a space gives "1975
// T".
QString joined(const QStringList& parts, const QString& by = QStringLiteral(" "))
{
    QStringList kept;
    for (const QString& p : parts)
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    return kept.join(by);
}

// A value of a row, its control characters escaped: one row a line, nothing for the terminal.
QString s(const QJsonObject& o, const char* name)
{
    const QJsonValue v = o.value(QLatin1String(name));
    // Numbers print as integers. A bool, null or other non-string value gives an empty string.
    return v.isDouble() ? QString::number(v.toInteger()) : text::EscapeControls(v.toString());
}

} // namespace

QJsonObject DetailReport::build(db::Connection& c, const QString& key)
{
    // This runs on every build so that the callRoutine lookups below find their routine names.
    registerRoutines();
    const catalogue::DetailKey k = catalogue::DetailKey::parse(key);
    // Only keys of kind P or A are accepted; any other valid key is rejected like a malformed one.
    if (!k.isValid() || (k.kind != u'P' && k.kind != u'A'))
        throw std::invalid_argument("only a performer (P…) or an album (A…) is shown");
    return k.kind == u'P' ? performer(c, k.id) : album(c, k.id);
}

QString DetailReport::text(const QJsonObject& r)
{
    QStringList out;
    out << s(r, "key") + QLatin1Char('\t') + s(r, "name");
    if (!r.value(QStringLiteral("note")).toString().isEmpty())
        out << text::EscapeControls(r.value(QStringLiteral("note")).toString(), true);
    auto section = [&](const char* name, const std::function<QString(const QJsonObject&)>& line) {
        const QJsonArray list = r.value(QLatin1String(name)).toArray();
        // A key absent from the report skips the whole section, while a present but empty list
        // still prints "name: 0".
        if (!r.contains(QLatin1String(name)))
            return;
        out << QString::fromLatin1(name) + QStringLiteral(": ") + QString::number(list.size());
        for (const QJsonValue& v : list)
            out << QStringLiteral("  ") + line(v.toObject());
    };
    section("albums", [](const QJsonObject& a) {
        QStringList marks;
        if (a.value(QStringLiteral("Bold")).toInteger() == 1)
            marks << QStringLiteral("in the collection");
        for (const char* m : {"Plate", "CD", "Mp3"})
            if (a.value(QLatin1String(m)).toBool())
                marks << QString::fromLatin1(m);
        if (a.value(QStringLiteral("NotPlay")).toBool())
            marks << QStringLiteral("not played");
        // For example, ID 7, year 1975, an empty title, performer Y and kind LP give "A7\t1975 ...
        // Y\t[LP]". The bracketed kind is never blank, so an unknown kind still prints "[]".
        return joined({S("A") + s(a, "ID"), joined({s(a, "RecordYear"), s(a, "Title").isEmpty() ? S("...") : s(a, "Title"),
                                                    s(a, "MainPerformerFull")}),
                       S("[") + s(a, "KindName") + S("]"), marks.isEmpty() ? QString() : marks.join(QStringLiteral(", "))},
                      QStringLiteral("\t"));
    });
    section("links", [](const QJsonObject& l) {
        // A key beginning with U is a web link and is printed as it stands. Any other link prints
        // as "P" plus the linked performer's ID, with the first name included.
        const bool web = s(l, "Key").startsWith(QLatin1Char('U'));
        return joined({web ? s(l, "Key") : S("P") + s(l, "Link"), web ? joined({s(l, "LastName"), s(l, "AddOn")})
                                                                      : joined({s(l, "FirstName"), s(l, "LastName"), s(l, "AddOn")})},
                      QStringLiteral("\t"));
    });
    section("genres", [](const QJsonObject& g) {
        return joined({s(g, "Key"), s(g, "GenreName") + (g.value(QStringLiteral("Main")).toBool() ? S(" (main)") : QString())},
                      QStringLiteral("\t"));
    });
    section("tracks", [](const QJsonObject& t) {
        return joined({s(t, "Number"), s(t, "Title"), s(t, "Length")}, QStringLiteral("\t"));
    });
    section("issues", [](const QJsonObject& i) {
        return joined({s(i, "Key"), joined({s(i, "Year"), s(i, "Number"), s(i, "FirmName")}), s(i, "Kind")}, QStringLiteral("\t"));
    });
    section("credits", [](const QJsonObject& c) {
        // Uncredited track performers have no credit ID but do carry Performer, so every line gets
        // a P key. A null role is dropped, leaving only the name.
        return joined({S("P") + s(c, "Performer"), joined({s(c, "PerformerName"), s(c, "AlbumRoleName")}, QStringLiteral(": "))},
                      QStringLiteral("\t"));
    });
    section("addresses", [](const QJsonObject& u) {
        return joined({S("U") + s(u, "ID"), joined({s(u, "Name"), s(u, "URL")})}, QStringLiteral("\t"));
    });
    // The last line also ends with a newline, so the output joins cleanly with other text.
    return out.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace vintora::browse
