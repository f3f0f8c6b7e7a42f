/*
 * Writes the firm and genre pages of the encyclopaedia export, and their two index pages, from the
 * row sets that the data module's routines return. Each writer builds a page body as a list of
 * HTML lines. It fills the page file's title region (ETB–ETE) or body region (EAB–EAE) through
 * WriteRegion and passes every album, performer, firm or genre it links to through EnsurePage.
 * Progress uses growMaximum to raise the expected count and step once per item. writeFirm and
 * writeGenre finish by resetting the object's publication mark as "S" or "G". The two index
 * writers share firmSection and a member-line lambda.
 */
#include "export/firmgenrepagewriter.h"

#include "export/rowreader.h"
#include "export/sitemarkers.h"
#include "export/sitetext.h"
#include "export/texportencyclopaediadm.h"
#include "platform/utf8.h"

#include <QSet>

namespace vintora::export_ {

namespace {

// Short form of htmlText, used for every catalogue text placed into the markup.
QString h(const QString& text)
{
    return htmlText(text);
}

} // namespace

void FirmGenrePageWriter::writeFirm(int id)
{
    TExportEncyclopaediaDM& dm = m_dm;
    // @ST carries the firm key to each of the four studio routines below.
    const db::Params st{{QStringLiteral("@ST"), id}};
    const db::RowSet infoRows = dm.open(QStringLiteral("EncyclStudioInfo"), st);
    // An unknown key is logged and nothing is written, not even the title, and the publication
    // mark stays as it was.
    if (infoRows.isEmpty()) {
        dm.ExportLog(S("Студия с кодом %1 не найдена.").arg(id));
        return;
    }
    const QString name = RowReader(infoRows, 0).text("Name");
    const QString page = dm.FirmFile(id);
    // The title region is written first. The body region follows at the end with the same firm
    // parameters, passing false where this call passes true.
    dm.WriteRegion(page, marker::ETB(), marker::ETE(), true, dm.parameters().firm,
                   {QStringLiteral("<title>") + h(name) + QStringLiteral("</title>")});

    QStringList body;
    QString heading = h(name);
    const db::RowSet parts = dm.open(QStringLiteral("EncyclStudioPart"), st);
    // Each part appends " / name" to the heading, linked to that part's own firm page by its
    // three-character code in the same folder.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const RowReader p(parts, i);
        heading += QStringLiteral(" / <a href=\"") + LetterCode(p.integer("ID"), 3) + QStringLiteral(".htm\">")
                   + h(p.text("Name")) + QStringLiteral("</a>");
    }
    body << QStringLiteral("<h1>") + heading + QStringLiteral("</h1>");

    const db::RowSet urls = dm.open(QStringLiteral("EncyclStudioURL"), st);
    // The link to the sites anchor goes above the album list, while the sites section itself is
    // written after the list.
    if (!urls.isEmpty())
        body << QStringLiteral("<a href=\"#sites\">sites</a>");

    const db::RowSet albums = dm.open(QStringLiteral("EncyclStudioAlbum"), st);
    if (!albums.isEmpty()) {
        // Raises the expected progress by the album count plus one; step then runs once per album.
        dm.growMaximum(int(albums.size()) + 1);
        body << QStringLiteral("<ul>");
        for (qsizetype i = 0; i < albums.size(); ++i) {
            const RowReader a(albums, i);
            const int album = a.integer("AlbumID");
            // Each line gets two anchors, the album code and the issue code, four characters each,
            // so a link can reach a row of this list by either.
            QString line = QStringLiteral("<li><a name=\"") + LetterCode(album, 4) + QStringLiteral("\"></a>")
                           + QStringLiteral("<a name=\"i") + LetterCode(a.integer("Issue"), 4) + QStringLiteral("\"></a>&nbsp;")
                           + h(a.text("Number"));
            // When FirmID is not NULL, a link to that firm's page at this album's anchor follows
            // the number.
            if (!a.isNull("FirmID"))
                line += QStringLiteral("&nbsp;(<a href=\"") + LetterCode(a.integer("FirmID"), 3) + QStringLiteral(".htm#")
                        + LetterCode(album, 4) + QStringLiteral("\">") + h(a.text("FirmName")) + QStringLiteral("</a>)");
            line += QStringLiteral(": ");
            // Every album this page links to goes to EnsurePage with kind A before its link is
            // written. Performers, firms and genres are treated the same way below.
            dm.EnsurePage(u'A', album, false, a.text("AlbumName"));
            line += QStringLiteral("<a href=\"../") + TExportEncyclopaediaDM::AlbumURL(album) + QStringLiteral("\">")
                    + h(a.text("AlbumName")) + QStringLiteral("</a></li>");
            body << line;
            dm.step();
        }
        body << QStringLiteral("</ul>");
    }
    if (!urls.isEmpty()) {
        body << QStringLiteral("<a name=\"sites\"><h3>Sites:</h3>");
        QStringList entries;
        for (qsizetype i = 0; i < urls.size(); ++i) {
            const RowReader u(urls, i);
            entries << addressLink(u.text("URL"), u.text("Name"), QStringLiteral(" target=\"_blank\""));
        }
        body << entries.join(QStringLiteral("<br />"));
    }
    dm.WriteRegion(page, marker::EAB(), marker::EAE(), false, dm.parameters().firm, body);
    dm.ExportLog(S("Студия: %1.").arg(name));
    // The firm's mark is reset only after both regions are written. setLastPage records this page,
    // which writeGenre does not do.
    dm.ResetPublication(QStringLiteral("S"), id);
    dm.setLastPage(page);
}

void FirmGenrePageWriter::writeGenre(int id)
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::Params gn{{QStringLiteral("@GN"), id}};
    const db::RowSet infoRows = dm.open(QStringLiteral("EncyclGenreInfo"), gn);
    if (infoRows.isEmpty()) {
        dm.ExportLog(S("Стиль с кодом %1 не найден.").arg(id));
        return;
    }
    const RowReader info(infoRows, 0);
    const QString page = dm.GenreFile(id);
    dm.WriteRegion(page, marker::ETB(), marker::ETE(), true, dm.parameters().genre,
                   {QStringLiteral("<title>") + h(info.text("Title")) + QStringLiteral("</title>")});
    // Unlike the firm page, the genre page marks its folder public right after the title is
    // written.
    dm.MarkPublicFolder(page);

    QString heading = h(info.text("Name"));
    // The heading is the genre name followed by up to two group links into the genre index, each
    // pointing at the group's three-character anchor.
    if (!info.isNull("UnionID"))
        heading += QStringLiteral("/<a href=\"index.htm#") + LetterCode(info.integer("UnionID"), 3) + QStringLiteral("\">")
                   + h(info.text("UnionName")) + QStringLiteral("</a>");
    if (!info.isNull("UnionAddID"))
        heading += QStringLiteral("/<a href=\"index.htm#") + LetterCode(info.integer("UnionAddID"), 3)
                   + QStringLiteral("\">") + h(info.text("UnionAddName")) + QStringLiteral("</a>");
    QStringList body;
    body << QStringLiteral("<h1>") + heading + QStringLiteral("</h1>");

    const db::RowSet performers = dm.open(QStringLiteral("EncyclGenrePerformer"), gn);
    body << piece::table50();
    // piece::table50 opens the table before the test, so each branch below has to close it.
    if (!performers.isEmpty()) {
        dm.growMaximum(int(performers.size()) + 1);
        body << QStringLiteral("<ul>");
        // running starts false. Whenever a performer's Main flag differs from it, a column break
        // is added after that performer's line and running takes the new value. For flags false,
        // true, true, exactly one break follows the second performer.
        bool running = false;
        for (qsizetype i = 0; i < performers.size(); ++i) {
            const RowReader p(performers, i);
            const int pid = p.integer("ID");
            dm.EnsurePage(u'P', pid, false, p.text("PerformerName"));
            const int count = p.integer("AlbumCount");
            body << QStringLiteral("<li>&nbsp;<a href=\"../") + TExportEncyclopaediaDM::PerformerURL(pid) + QStringLiteral("\">")
                        + h(p.text("PerformerName")) + QStringLiteral("</a>")
                        + (count < 1 ? QStringLiteral("</li>") : QStringLiteral(" (%1)</li>").arg(count));
            const bool main = p.flag("Main");
            if (main != running) {
                body << piece::nextColumn();
                running = main;
            }
            dm.step();
        }
        body << piece::endTable();
    } else {
        // A genre without performers still gets its table closed.
        body << QStringLiteral("</td></tr></table>");
    }
    dm.WriteRegion(page, marker::EAB(), marker::EAE(), false, dm.parameters().genre, body);
    dm.ExportLog(S("Стиль: %1.").arg(info.text("Name")));
    dm.ResetPublication(QStringLiteral("G"), id);
}

void FirmGenrePageWriter::firmSection(const QString& letter, QStringList& body)
{
    TExportEncyclopaediaDM& dm = m_dm;
    // @AL is one letter of the index, or "#" for the names without a letter.
    const db::RowSet firms = dm.open(QStringLiteral("EncyclStudioSecList"), {{QStringLiteral("@AL"), letter}});
    dm.growMaximum(int(firms.size()));
    body << QStringLiteral("<ul>");
    for (qsizetype i = 0; i < firms.size(); ++i) {
        const RowReader f(firms, i);
        dm.EnsurePage(u'S', f.integer("ID"), false, f.text("Name"));
        // Links are relative because firmSection writes only into the firm index, which sits in
        // the same folder as the firm pages.
        body << QStringLiteral("<li>&nbsp;<a href=\"") + LetterCode(f.integer("ID"), 3) + QStringLiteral(".htm\">")
                    + h(f.text("Name")) + QStringLiteral("</a></li>");
        dm.step();
    }
    body << QStringLiteral("</ul>");
}

void FirmGenrePageWriter::writeFirmIndex()
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::RowSet letters = dm.open(QStringLiteral("EncyclStudioSec"));
    dm.growMaximum(int(letters.size()));
    QString menu = QStringLiteral("<a href=\"#\">#</a>");
    QList<QPair<QString, QString>> sections; // first letter, second letter (may be empty)
    qsizetype i = 1;                         // the first row is the group of names without a letter
    // Letters are taken two at a time into one section, with step once per letter read. After the
    // skipped first row, letters A, B, C give sections (A,B) and (C,empty). The menu then links
    // "AB" to #A and "C" to #C.
    while (i < letters.size()) {
        const QString a1 = RowReader(letters, i).text("Alpha");
        menu += QStringLiteral("&nbsp;<a href=\"#") + TExportEncyclopaediaDM::LetterOfChar(a1) + QStringLiteral("\">") + h(a1);
        dm.step();
        ++i;
        QString a2;
        if (i < letters.size()) {
            a2 = RowReader(letters, i).text("Alpha");
            menu += h(a2);
        }
        menu += QStringLiteral("</a>");
        sections << qMakePair(a1, a2);
        ++i;
        dm.step();
    }
    // Raises the expected progress by half the section count, since step runs once more per
    // section below.
    dm.growMaximum(int(sections.size()) / 2);
    QStringList body;
    body << QStringLiteral("<div id=\"menufirm\"><a name=\"#\"></a># |") + menu + QStringLiteral("</div>");
    // Names without a letter come first under the # anchor, before any lettered section.
    firmSection(QStringLiteral("#"), body);
    for (const auto& [a1, a2] : sections) {
        body << QStringLiteral("<div id=\"menufirm\"><a name=\"") + TExportEncyclopaediaDM::LetterOfChar(a1)
                    + QStringLiteral("\"></a>") + h(a1 + a2) + QStringLiteral(" |") + menu + QStringLiteral("</div>");
        body << QStringLiteral("<table border=\"0\" width=\"100%\"><tr><td width=\"50%\" valign=\"top\">");
        // The first letter fills the left column, and the second, when there is one, fills the
        // right.
        firmSection(a1, body);
        body << QStringLiteral("</td><td width=\"50%\" valign=\"top\">");
        if (!a2.isEmpty())
            firmSection(a2, body);
        body << QStringLiteral("</tr></table>");
        dm.step();
    }
    // The firm index goes to firm/index.htm under the root, and its folder is marked public before
    // writing.
    const QString page = dm.rootPath() + QStringLiteral("firm/index.htm");
    dm.MarkPublicFolder(page);
    dm.WriteRegion(page, marker::EAB(), marker::EAE(), true, dm.parameters().firm, body);
    dm.ExportLog(S("Индекс: студии (секции)."));
}

void FirmGenrePageWriter::writeGenreIndex()
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::RowSet groups = dm.open(QStringLiteral("EncyclGenreUnion"));
    QString menu = QStringLiteral("<div id=\"menugenre\">");
    // Group keys are kept so that the final list of remaining genres can leave the groups out.
    QSet<int> groupIds;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const RowReader g(groups, i);
        groupIds.insert(g.integer("ID"));
        menu += QStringLiteral("<a href=\"#") + LetterCode(g.integer("ID"), 3) + QStringLiteral("\">") + h(g.text("Name"))
                + QStringLiteral("</a><br/>");
    }
    // The menu ends with a link to the zzz anchor of the remaining genres. The same string is
    // placed beside each group's member list.
    menu += S("<a href=\"#zzz\">Прочие</a></div>");

    const QString table60 = QStringLiteral("<table border=\"0\" width=\"100%\"><tr><td width=\"60%\" valign=\"top\">");
    const QString column40 = QStringLiteral("</td><td width=\"40%\" valign=\"top\">");
    // Shared by group members and remaining genres, it passes the genre to EnsurePage with kind G
    // and returns its list line.
    auto memberLine = [&](const RowReader& m) -> QString {
        dm.EnsurePage(u'G', m.integer("ID"), false, m.text("Name"));
        return QStringLiteral("<li>&nbsp;<a href=\"") + LetterCode(m.integer("ID"), 3) + QStringLiteral(".htm\">")
               + h(m.text("Name")) + QStringLiteral("</a></li>");
    };

    QStringList body;
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const RowReader g(groups, i);
        const int gid = g.integer("ID");
        const QString code = LetterCode(gid, 3);
        body << table60;
        // A group has its own genre page, so it goes through EnsurePage as well, and its heading
        // both anchors and links to it.
        dm.EnsurePage(u'G', gid, false, g.text("Name"));
        body << QStringLiteral("<h1><a name=\"") + code + QStringLiteral("\" href=\"") + code + QStringLiteral(".htm\" >")
                    + h(g.text("Name")) + QStringLiteral("</a></h1>");
        const db::RowSet members = dm.open(QStringLiteral("EncyclGenreUnionList"), {{QStringLiteral("@UN"), gid}});
        // Only a group with members gets the menu column; an empty group just closes its table.
        if (!members.isEmpty()) {
            body << QStringLiteral("<ul>");
            for (qsizetype m = 0; m < members.size(); ++m)
                body << memberLine(RowReader(members, m));
            // The member list is closed before the menu column.
            body << QStringLiteral("</ul>") << column40 << menu << QStringLiteral("</td></tr></table>");
        } else {
            // A group without members closes its table.
            body << QStringLiteral("</td></tr></table>");
        }
        body << QStringLiteral("<hr/>");
    }
    // The list for @UN -1 feeds the zzz section, and rows whose key is a group's key are skipped
    // there.
    const db::RowSet all = dm.open(QStringLiteral("EncyclGenreUnionList"), {{QStringLiteral("@UN"), -1}});
    if (!all.isEmpty()) {
        body << table60 << S("<h1><a name=\"zzz\">Прочие</a></h1>") << QStringLiteral("<ul>");
        for (qsizetype m = 0; m < all.size(); ++m) {
            const RowReader r(all, m);
            if (!groupIds.contains(r.integer("ID")))
                body << memberLine(r);
        }
        body << QStringLiteral("</ul>") << column40 << menu << QStringLiteral("</td></tr></table>");
    }
    const QString page = dm.rootPath() + QStringLiteral("genre/index.htm");
    dm.MarkPublicFolder(page);
    dm.WriteRegion(page, marker::EAB(), marker::EAE(), true, dm.parameters().genre, body);
    dm.ExportLog(S("Индекс: стили (жанры и группы)."));
}

} // namespace vintora::export_
