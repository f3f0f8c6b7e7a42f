/*
 * Writes one album's encyclopaedia page through the export data module. It reads the album info,
 * writes the page title region and makes sure the page of every album performer is written. It
 * then gathers the body as a list of HTML lines: heading, performer link, release lines per
 * edition and issue, cover and notes, track list, credits, and lyrics and videos. While building
 * the body it asks the module to ensure pages for linked firms, editions and credited performers.
 * It also grows the progress maximum and steps it. The body region is written last, after which
 * the page is marked written, added to the latest links and, when asked, has its publication
 * reset.
 */
#include "export/albumpagewriter.h"

#include "export/performerpagewriter.h"
#include "export/rowreader.h"
#include "export/sitemarkers.h"
#include "export/sitetext.h"
#include "export/texportencyclopaediadm.h"
#include "text/stringhelpers.h"
#include "platform/utf8.h"

#include <QFileInfo>

namespace vintora::export_ {

namespace {

QString h(const QString& text)
{
    return htmlText(text);
}

void markLastReleaseLine(QStringList& body)
{
    // Swaps the class of the last body line from rl to rll. A line without that opening tag, such
    // as a heading, is left unchanged.
    if (!body.isEmpty())
        body.last().replace(QStringLiteral("<p class=\"rl\">"), QStringLiteral("<p class=\"rll\">"));
}

QString firmLink(int firmId, int issue)
{
    // Both the firm page name and the issue anchor come from LetterCode, with widths 3 and 4.
    return QStringLiteral("<a href=\"../../../firm/") + LetterCode(firmId, 3) + QStringLiteral(".htm#i")
           + LetterCode(issue, 4) + QStringLiteral("\">");
}

} // namespace

void AlbumPageWriter::write(int id, bool reset)
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::Params al{{QStringLiteral("@AL"), id}};
    const db::RowSet infoRows = dm.open(QStringLiteral("EncyclAlbumInfo"), al);
    // A missing album is only logged; no file is touched.
    if (infoRows.isEmpty()) {
        dm.ExportLog(S("Альбом с кодом %1 не найден.").arg(id));
        return;
    }
    const RowReader info(infoRows, 0);
    const QString titlePage = info.text("TitlePage");
    dm.ExportLog(S("Альбом: %1.").arg(titlePage));

    const QString page = dm.AlbumFile(id);
    dm.WriteRegion(page, marker::ETB(), marker::ETE(), true, dm.parameters().album,
                   {QStringLiteral("<title>") + h(titlePage) + QStringLiteral("</title>")});
    dm.MarkPublicFolder(page);

    const db::RowSet performers = dm.open(QStringLiteral("EncyclAlbumPerformer"), al);
    dm.growMaximum(int(performers.size()));
    // The progress maximum is raised by the performer count before each performer page is written
    // with both flags false.
    for (qsizetype i = 0; i < performers.size(); ++i)
        dm.WritePerformerPage(RowReader(performers, i).integer("Performer"), false, false);

    QStringList body;
    body << QStringLiteral("<h1>") + h(info.text("Title")) + QStringLiteral("</h1>");
    body << QStringLiteral("<h3><a href=\"../../../") + TExportEncyclopaediaDM::PerformerURL(info.integer("Performer"))
                + QStringLiteral("\">") + h(info.text("NameFull")) + QStringLiteral("</a></h3>");

    // Release lines: one per issue of each edition.
    const db::RowSet editions = dm.open(QStringLiteral("EncyclAlbumEdit"), al);
    for (qsizetype e = 0; e < editions.size(); ++e) {
        const RowReader edition(editions, e);
        const int editionId = edition.integer("ID");
        // The releases are read by the edition's ID. The loop also visits the album itself when it
        // appears among its editions, and then no edition link is added.
        const db::RowSet rel = dm.open(QStringLiteral("EncyclAlbumRelease"), {{QStringLiteral("@AL"), editionId}});
        qsizetype r = 0;
        // Rows are grouped by consecutive equal Issue. The first row opens the line with year,
        // firm and catalogue number, and each later row of the same issue appends " / ©" with its
        // firm and number. For example, rows (issue 7, firm A, N1), (issue 7, firm B), (issue 9)
        // give two lines: "A N1 / © B" and one for issue 9.
        while (r < rel.size()) {
            const RowReader first(rel, r);
            QString line = QStringLiteral("<p class=\"rl\">");
            const int issue = first.integer("Issue");
            if (!first.isNull("IssueYear"))
                line += QStringLiteral("&#8471; ") + h(first.text("IssueYear"));
            if (!first.isNull("FirmID")) {
                const int firm = first.integer("FirmID");
                // Each firm named on a line gets its page ensured and is queued as pending, so the
                // link points to a page that will exist.
                dm.EnsurePage(u'S', firm, false, first.text("FirmName"));
                line += firmLink(firm, issue) + u' ' + h(first.text("FirmName")) + QStringLiteral("</a> ");
                dm.addPendingFirm(firm);
            }
            if (!first.isNull("CatalogNumber"))
                line += u' ' + h(first.text("CatalogNumber"));
            // Steps past the group's first row before scanning the rest of the group.
            ++r;
            while (r < rel.size() && RowReader(rel, r).integer("Issue") == issue) {
                const RowReader next(rel, r);
                // The index is advanced before the skip below, so a `continue` cannot stall the
                // loop.
                ++r;
                // A row with neither firm nor number adds nothing, not even the separator.
                if (next.isNull("FirmID") && next.isNull("CatalogNumber"))
                    continue;
                line += S(" / © ");
                if (!next.isNull("FirmID")) {
                    const int firm = next.integer("FirmID");
                    dm.EnsurePage(u'S', firm, false, next.text("FirmName"));
                    line += firmLink(firm, issue) + h(next.text("FirmName")) + QStringLiteral("</a> ");
                    dm.addPendingFirm(firm);
                }
                if (!next.isNull("CatalogNumber"))
                    line += u' ' + h(next.text("CatalogNumber"));
            }
            // Lines of other editions end with a link to that edition's own page, which is ensured
            // first.
            if (editionId != id) {
                dm.EnsurePage(u'A', editionId, true, edition.text("Description"));
                line += QStringLiteral(": <a href=\"../../../") + TExportEncyclopaediaDM::AlbumURL(editionId)
                        + QStringLiteral("\">") + h(edition.text("Description")) + QStringLiteral("</a>");
            }
            line += QStringLiteral("</p>");
            body << line;
        }
        // Marks the last line of the first edition, and after the loop the last line overall. With
        // one edition both calls reach the same line, and the second finds nothing to replace.
        if (e == 0)
            markLastReleaseLine(body);
    }
    markLastReleaseLine(body);

    // Cover and notes.
    const bool picture = !info.isNull("Picture");
    // The block appears with a cover, with IsNote of 1 or more, or with both. For an integer flag,
    // `>= 1` and the `> 0` test below agree.
    if (picture || info.integer("IsNote") >= 1) {
        body << QStringLiteral("<table border=\"0\" width=\"100%\" id=\"table1\" cellspacing=\"0\" cellpadding=\"0\"><tr><td>");
        if (picture) {
            // The image tag and the saved file both use "cov" plus the last character of the
            // album's 4-letter code, and the file sits beside the page, so the relative src
            // resolves.
            const QString l3 = LetterCode(id, 4).right(1);
            body << QStringLiteral("<img src=\"cov") + l3 + QStringLiteral(".jpg\" hspace=10 vspace=10 align=\"left\" alt=\"")
                        + htmlAttr(text::DeleteChars(titlePage, u'"')) + QStringLiteral("\">");
            dm.saveFile(QFileInfo(page).path() + QStringLiteral("/cov") + l3 + QStringLiteral(".jpg"),
                        info.value("Picture").toByteArray());
        }
        if (info.integer("IsNote") > 0)
            body << textParagraphs(info.text("Notes"));
        body << QStringLiteral("</td></tr></table>");
    }

    // Tracks.
    const db::Params byId{{QStringLiteral("@ID"), id}};
    const db::RowSet tracks = dm.open(QStringLiteral("EncyclAlbumTrack"), byId);
    bool texts = false;
    if (!tracks.isEmpty()) {
        dm.growMaximum(2 * int(tracks.size()) + 1);
        body << QStringLiteral("<ul>");
        for (qsizetype i = 0; i < tracks.size(); ++i) {
            const RowReader t(tracks, i);
            // The first character of SubNumber picks the line kind: "!" closes the list, "("
            // writes a heading and opens a list, "+" starts the bonus list, and "0" writes a
            // heading alone. Any other track becomes a list item, linked to its anchor when it has
            // lyrics or is a video.
            const QString mark = t.text("SubNumber").left(1);
            const QString titleAddOn = h(t.text("Title")) + h(t.text("AddOn"));
            if (mark == QLatin1String("!")) {
                body << QStringLiteral("</ul>");
            } else if (mark == QLatin1String("(")) {
                body << QStringLiteral("<h3 class=\"trackhead\">") + titleAddOn + QStringLiteral("</h3><ul>");
            } else if (mark == QLatin1String("+")) {
                body << QStringLiteral("</ul><p class=\"nmm\">bonus: </p><ul class=\"nmt\">");
            } else if (mark == QLatin1String("0")) {
                body << QStringLiteral("<h3 class=\"trackhead\">") + titleAddOn + QStringLiteral("</h3>");
            } else if (t.isNull("Lyrics") && !t.flag("IsVideo")) {
                body << QStringLiteral("<li>&nbsp;") + h(t.text("NumberTrack")) + titleAddOn + QStringLiteral("</li>");
            } else {
                body << QStringLiteral("<li>&nbsp;") + h(t.text("NumberTrack")) + QStringLiteral("<a href=\"#")
                            + LetterCode(t.integer("ID"), 5) + QStringLiteral("\">") + h(t.text("Title"))
                            + QStringLiteral("</a>") + h(t.text("AddOn")) + QStringLiteral("</li>");
                // Records that at least one anchor link exists, which the lyrics section below
                // needs.
                texts = true;
            }
            dm.step();
        }
        body << QStringLiteral("</ul>");
    }

    // Credits.
    const db::RowSet credits = dm.open(QStringLiteral("EncyclAlbumRole"), byId);
    if (!credits.isEmpty()) {
        dm.growMaximum(int(credits.size()) + 1);
        body << S("<h2><a name=\"role\"></a>Участие в альбоме:</h2><ul>");
        // `nested` tracks whether an inner list is open. IsSlave 1 opens it, 0 closes it, and any
        // other value leaves it as it is.
        bool nested = false;
        for (qsizetype i = 0; i < credits.size(); ++i) {
            const RowReader c(credits, i);
            QString name = h(c.text("NameFull"));
            if (c.integer("Bold") == 1)
                name = QStringLiteral("<b>") + name + QStringLiteral("</b>");
            const int slave = c.integer("IsSlave");
            if (slave == 1 && !nested) {
                body << QStringLiteral("<ul>");
                nested = true;
            } else if (slave == 0 && nested) {
                body << QStringLiteral("</ul>");
                nested = false;
            }
            const int performer = c.integer("Performer");
            // Each credited performer's page is ensured before the link to it is written.
            dm.EnsurePage(u'P', performer, true, c.text("NameFull"));
            body << QStringLiteral("<li>&nbsp;<a href=\"../../../") + TExportEncyclopaediaDM::PerformerURL(performer)
                        + QStringLiteral("\">") + name + QStringLiteral("</a>") + h(c.text("Role")) + QStringLiteral("</li>");
            dm.step();
        }
        // Closes an inner list left open by the last credits.
        if (nested)
            body << QStringLiteral("</ul>");
        body << QStringLiteral("</ul>");
    }

    // Lyrics and videos.
    if (!tracks.isEmpty() && texts) {
        dm.growMaximum(int(tracks.size()) + 1);
        body << S("<h2>Тексты и видео:</h2>");
        for (qsizetype i = 0; i < tracks.size(); ++i) {
            const RowReader t(tracks, i);
            const bool video = t.flag("IsVideo");
            if (t.isNull("Lyrics") && !video)
                continue;
            // The anchor uses the same 5-wide LetterCode as the track link, so the two match.
            const QString code = LetterCode(t.integer("ID"), 5);
            if (t.isNull("Authors"))
                body << QStringLiteral("<a name=\"") + code + QStringLiteral("\"></a>") + QStringLiteral("<h3>")
                            + h(t.text("Title")) + QStringLiteral("</h3>");
            else
                body << QStringLiteral("<a name=\"") + code + QStringLiteral("\"></a>")
                            + QStringLiteral("<h3 class=\"texthead\">") + h(t.text("Title")) + QStringLiteral("</h3>")
                            + QStringLiteral("<p class=\"autor\">") + h(t.text("Authors")) + QStringLiteral("</p>");
            if (!t.isNull("Lyrics"))
                body << QStringLiteral("<pre>") + h(t.text("Lyrics")) + QStringLiteral("</pre>");
            if (video) {
                // The video rows are read separately for each video track, by track ID.
                const db::RowSet videos = dm.open(QStringLiteral("EncyclTrackVideo"), {{QStringLiteral("@TR"), t.integer("ID")}});
                for (qsizetype v = 0; v < videos.size(); ++v) {
                    // Only web addresses are embedded.
                    const QString url = RowReader(videos, v).text("URL");
                    if (isWebAddress(url))
                        body << QStringLiteral("<iframe width=\"640\" height=\"360\" src=\"") + htmlAttr(url.trimmed())
                                    + QStringLiteral("\" frameborder=\"0\" allowfullscreen></iframe>");
                }
            }
        }
    }

    // The body region is written only after every section is assembled, so a failure earlier
    // leaves the old body in place.
    dm.WriteRegion(page, marker::ELB(), marker::ELE(), false, QString(), body);
    dm.setPageWritten(u'A', id);
    // The title in the latest link is limited to kLastLinkLength.
    dm.AddLastLink(limitedLink(QStringLiteral("../") + TExportEncyclopaediaDM::AlbumURL(id), titlePage, kLastLinkLength), true);
    // The publication is reset only when the caller asks for it.
    if (reset)
        dm.ResetPublication(QStringLiteral("A"), id);
    dm.countPage(page);
}

} // namespace vintora::export_
