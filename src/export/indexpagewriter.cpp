/*
 * Builds the HTML bodies of the encyclopaedia's letter pages, the index page and the popular and
 * casual pages from rows of named routines opened through the shared TExportEncyclopaediaDM, and
 * hands each body to WriteRegion between a pair of markers. Each method calls growMaximum with its
 * row counts and then step once per processed row. Each performer or album entry built from a row
 * follows an EnsurePage call for the same id. writeAlpha hands a crowded letter to writeAlphaTab,
 * and both put alphabetBar at the top of the page.
 */
#include "export/indexpagewriter.h"

#include "export/rowreader.h"
#include "export/sitemarkers.h"
#include "export/sitetext.h"
#include "export/texportencyclopaediadm.h"
#include "platform/utf8.h"

namespace vintora::export_ {

namespace {

// Every database text put into a page passes through here, except the stored links of writeIndex.
QString h(const QString& text)
{
    return htmlText(text);
}

} // namespace

// The bar of every letter that has a page: each letter page and the index page carry it, so
// every letter page can be reached.
QString IndexPageWriter::alphabetBar(const QString& current) const
{
    QString bar = QStringLiteral("<div id=\"menufirm\">");
    // The current letter is kept even when its page does not exist yet and is not pending, so a
    // page always links to itself.
    for (const QString& letter : m_dm.siteLetters()) {
        // Only pages that are there, or that this run writes.
        if (letter != current && !m_dm.pageExists(m_dm.AlphaFile(letter)) && m_dm.pendingAlpha().count(letter) == 0)
            continue;
        // The href uses LetterOfChar of the letter as the file name, while the visible text is the
        // escaped letter itself.
        bar += QStringLiteral("<a href=\"") + TExportEncyclopaediaDM::LetterOfChar(letter) + QStringLiteral(".htm\">") + h(letter)
               + QStringLiteral("</a> ");
    }
    return bar + QStringLiteral("</div>");
}

// The caller supplies the closing "</li>", so an album count can be put in front of it. The "../"
// prefix makes the link relative to the folder one level above the page.
QString IndexPageWriter::performerEntry(int id, const QString& name, const QString& ending) const
{
    return QStringLiteral("<li>&nbsp;<a href=\"../") + TExportEncyclopaediaDM::PerformerURL(id) + QStringLiteral("\">")
           + h(name) + QStringLiteral("</a>") + ending;
}

QString IndexPageWriter::albumEntry(int id, const QString& title) const
{
    return QStringLiteral("<li>&nbsp;<a href=\"../") + TExportEncyclopaediaDM::AlbumURL(id) + QStringLiteral("\">")
           + h(title) + QStringLiteral("</a></li>");
}

void IndexPageWriter::writeAlpha(const QString& letter)
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::Params l{{QStringLiteral("@L"), letter}};
    const db::RowSet titles = dm.open(QStringLiteral("EncyclAlphaPerformerTitle"), l);
    const db::RowSet roles = dm.open(QStringLiteral("EncyclAlphaPerformerRole"), l);
    const int t = int(titles.size());
    const int r = int(roles.size());
    // More than 20 rows in either list switches to the tabbed page. For example, t = 21 and r = 0
    // goes to writeAlphaTab, while t = 20 and r = 20 stays plain with 40 entries.
    if (t > 20 || r > 20) {
        writeAlphaTab(letter);
        return;
    }
    // A letter with no rows writes no page, logs nothing and takes no step.
    if (t + r == 0)
        return;
    // The maximum is t + r + 1: one step per title row, one per role row and the final step after
    // the page is written.
    dm.growMaximum(t + r + 1);
    // The two-column table is used only when both lists have rows; a single list is written
    // without it.
    const bool both = t >= 1 && r >= 1;
    QStringList body;
    body << alphabetBar(letter);
    body << QStringLiteral("<table border=\"0\" width=\"1%\"><tr><td><h1 class=\"alpha\">") + h(letter)
                + QStringLiteral("</h1></td></tr></table>");
    if (both)
        body << QStringLiteral("<table border=\"0\" width=\"100%\"><tr><td  width=\"50%\" valign=\"top\">");
    if (t > 0) {
        body << QStringLiteral("<ul>");
        for (int i = 0; i < t; ++i) {
            const RowReader p(titles, i);
            dm.EnsurePage(u'P', p.integer("ID"), false, p.text("PerformerName"));
            body << performerEntry(p.integer("ID"), p.text("PerformerName"),
                                   QStringLiteral(" (%1)</li>").arg(p.integer("AlbumCount")));
            dm.step();
        }
        body << QStringLiteral("</ul>");
    }
    if (both)
        body << QStringLiteral("</td><td width=\"50%\" valign=\"top\">");
    if (r > 0) {
        body << QStringLiteral("<ul>");
        for (int i = 0; i < r; ++i) {
            const RowReader p(roles, i);
            dm.EnsurePage(u'P', p.integer("ID"), false, p.text("PerformerName"));
            body << performerEntry(p.integer("ID"), p.text("PerformerName"), QStringLiteral("</li>"));
            dm.step();
        }
        body << QStringLiteral("</ul>");
    }
    if (both)
        body << QStringLiteral("</td></tr></table>");
    const QString page = dm.AlphaFile(letter);
    dm.MarkPublicFolder(page);
    // The page's region between the EAB and EAE markers is replaced by the body.
    dm.WriteRegion(page, marker::EAB(), marker::EAE(), true, dm.parameters().alpha, body);
    dm.ExportLog(S("Буква: %1.").arg(letter));
    dm.step();
}

void IndexPageWriter::writeAlphaTab(const QString& letter)
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::RowSet seconds = dm.open(QStringLiteral("EncyclAlphaSecondList"), {{QStringLiteral("@L"), letter}});
    // This allows for one step per menu link and one per section; the rows inside each section are
    // added later by their own growMaximum calls.
    dm.growMaximum(2 * int(seconds.size()));
    // The menu always begins with a "#" link.
    QString menu = QStringLiteral("<a href=\"#\">#</a>");
    qsizetype start = 0;
    // Only the first row is checked: when it is "#", the menu loop skips it so that "#" does not
    // appear twice.
    if (!seconds.isEmpty() && RowReader(seconds, 0).text("AlphaSec") == QLatin1String("#"))
        start = 1;
    for (qsizetype i = start; i < seconds.size(); ++i) {
        const QString s = RowReader(seconds, i).text("AlphaSec");
        menu += QStringLiteral("&nbsp;<a href=\"#") + TExportEncyclopaediaDM::LetterOfChar(s) + QStringLiteral("\">") + h(s)
                + QStringLiteral("</a>");
        dm.step();
    }
    QStringList body;
    body << alphabetBar(letter);
    for (qsizetype i = 0; i < seconds.size(); ++i) {
        const QString s = RowReader(seconds, i).text("AlphaSec");
        // A "#" section gets the anchor "#". Other sections use LetterOfChar of the second letter
        // as the anchor and show both letters, so letter "B" with second letter "a" shows the
        // heading "Ba".
        if (s == QLatin1String("#"))
            body << QStringLiteral("<div id=\"menufirm\"><a name=\"#\"></a># |") + menu + QStringLiteral("</div>");
        else
            body << QStringLiteral("<div id=\"menufirm\"><a name=\"") + TExportEncyclopaediaDM::LetterOfChar(s)
                        + QStringLiteral("\"></a>") + h(letter + s) + QStringLiteral(" |") + menu + QStringLiteral("</div>");
        // Each section always gets both table columns, even when its title and role lists are
        // empty.
        body << QStringLiteral("<table border=\"0\" width=\"100%\"><tr><td width=\"50%\" valign=\"top\">");
        const db::Params ls{{QStringLiteral("@L"), letter}, {QStringLiteral("@S"), s}};
        const db::RowSet titles = dm.open(QStringLiteral("EncyclAlphaSecondTitle"), ls);
        if (!titles.isEmpty()) {
            body << QStringLiteral("<ul>");
            // The maximum grows by each section's row count, which is known only once its rows are
            // read.
            dm.growMaximum(int(titles.size()));
            for (qsizetype k = 0; k < titles.size(); ++k) {
                const RowReader p(titles, k);
                dm.EnsurePage(u'P', p.integer("ID"), false, p.text("PerformerName"));
                body << performerEntry(p.integer("ID"), p.text("PerformerName"),
                                       QStringLiteral(" (%1)</li>").arg(p.integer("AlbumCount")));
                dm.step();
            }
            body << QStringLiteral("</ul>");
        }
        body << QStringLiteral("</td><td width=\"50%\" valign=\"top\">");
        const db::RowSet roles = dm.open(QStringLiteral("EncyclAlphaSecondRole"), ls);
        if (!roles.isEmpty()) {
            body << QStringLiteral("<ul>");
            dm.growMaximum(int(roles.size()));
            for (qsizetype k = 0; k < roles.size(); ++k) {
                const RowReader p(roles, k);
                dm.EnsurePage(u'P', p.integer("ID"), false, p.text("PerformerName"));
                body << performerEntry(p.integer("ID"), p.text("PerformerName"), QStringLiteral("</li>"));
                dm.step();
            }
            body << QStringLiteral("</ul>");
        }
        body << QStringLiteral("</td></tr></table>");
        dm.step();
    }
    const QString page = dm.AlphaFile(letter);
    dm.MarkPublicFolder(page);
    dm.WriteRegion(page, marker::EAB(), marker::EAE(), true, dm.parameters().alpha, body);
    dm.ExportLog(S("Буква: %1 (вкладки).").arg(letter));
}

void IndexPageWriter::writeIndex()
{
    TExportEncyclopaediaDM& dm = m_dm;
    // The index page is always index/index.htm under the site root.
    const QString page = dm.rootPath() + QStringLiteral("index/index.htm");
    const db::RowSet last = dm.open(QStringLiteral("EncyclPublicateLast"));
    dm.growMaximum(int(last.size()) + 1, S("Обработка"));
    dm.ExportLog(S("Индекс: последние изменения."));
    QStringList body;
    body << alphabetBar() << S("<h1>Последние изменения</h1>");
    // With no rows there is only a paragraph and no table, so endTable is skipped below as well.
    if (last.isEmpty())
        body << S("<p>Изменений пока нет.</p>");
    else
        body << piece::table50() << QStringLiteral("<ul>");
    // Each row is added before its flag is checked, so the first row whose Main differs from the
    // previous one ends its column. For example, flags true, true, false, false put rows 1 to 3 in
    // the first column and row 4 in the second; every further change of the flag adds another
    // column break.
    bool running = true;
    for (qsizetype i = 0; i < last.size(); ++i) {
        const RowReader r(last, i);
        // The link was escaped when it was stored.
        body << QStringLiteral("<li>&nbsp;") + r.text("Link") + QStringLiteral("</li>");
        const bool main = r.flag("Main");
        if (main != running) {
            body << piece::nextColumn();
            running = main;
        }
        dm.step();
    }
    if (!last.isEmpty())
        body << piece::endTable();
    // Last changes fill the ESB/ESE region of the index page.
    dm.WriteRegion(page, marker::ESB(), marker::ESE(), false, dm.parameters().alpha, body);

    const db::RowSet stats = dm.open(QStringLiteral("EncyclStatistics"));
    dm.ExportLog(S("Индекс: статистика."));
    // The same list goes to two files: the index page with a heading, and the root file without
    // one.
    QStringList list{QStringLiteral("<ul>")};
    for (qsizetype i = 0; i < stats.size(); ++i)
        list << QStringLiteral("<li>&nbsp;") + h(RowReader(stats, i).text("Text")) + QStringLiteral("</li>");
    list << QStringLiteral("</ul>");
    dm.WriteRegion(page, marker::EKB(), marker::EKE(), false, dm.parameters().alpha, QStringList{S("<h2>Статистика</h2>")} + list);
    dm.MarkPublicFolder(page);
    // The root file gets the statistics in its EKB/EKE region, with an empty string where the
    // other calls pass parameters().alpha.
    dm.WriteRegion(dm.rootFile(), marker::EKB(), marker::EKE(), false, QString(), list);
}

void IndexPageWriter::writePopular()
{
    TExportEncyclopaediaDM& dm = m_dm;
    const db::RowSet albums = dm.open(QStringLiteral("EncyclAlbumTop"));
    dm.growMaximum(int(albums.size()) + 1, S("Обработка"));
    dm.ExportLog(S("Актуальные альбомы."));
    QStringList body;
    // Albums fill the left column and performers the right one, split by nextColumn.
    body << S("<h1>Популярные альбомы и актуальные исполнители.</h1>") << piece::table50() << QStringLiteral("<ul>");
    for (qsizetype i = 0; i < albums.size(); ++i) {
        const RowReader a(albums, i);
        dm.EnsurePage(u'A', a.integer("Album"), false, a.text("TitleYearPerformer"));
        body << albumEntry(a.integer("Album"), a.text("TitleYearPerformer"));
        dm.step();
    }
    body << piece::nextColumn();
    const db::RowSet performers = dm.open(QStringLiteral("EncyclPerformerTop"));
    dm.growMaximum(int(performers.size()) + 1, S("Обработка"));
    dm.ExportLog(S("Актуальные исполнители."));
    for (qsizetype i = 0; i < performers.size(); ++i) {
        const RowReader p(performers, i);
        dm.EnsurePage(u'P', p.integer("ID"), false, p.text("NameFull"));
        body << performerEntry(p.integer("ID"), p.text("NameFull"), QStringLiteral("</li>"));
        dm.step();
    }
    body << piece::endTable();
    // The whole body replaces the EAB/EAE region of index/popular.htm.
    dm.WriteRegion(dm.rootPath() + QStringLiteral("index/popular.htm"), marker::EAB(), marker::EAE(), true,
                   dm.parameters().alpha, body);
}

void IndexPageWriter::writeCasual()
{
    TExportEncyclopaediaDM& dm = m_dm;
    QStringList body;
    const db::RowSet performers = dm.open(QStringLiteral("EncyclPerformerCasual"));
    dm.growMaximum(int(performers.size()) + 1, S("Обработка"));
    dm.ExportLog(S("Дополнение: случайные исполнители."));
    body << S("<h1>Случайные исполнители и альбомы.</h1>") << piece::table50() << QStringLiteral("<ul>");
    for (qsizetype i = 0; i < performers.size(); ++i) {
        const RowReader p(performers, i);
        const int id = p.integer("ID");
        dm.EnsurePage(u'P', id, false, p.text("NameFull"));
        // A NoteIcon above 2 shows the name in bold, so 3 is bold and 2 is plain.
        if (p.integer("NoteIcon") > 2)
            body << QStringLiteral("<li>&nbsp;<a href=\"../") + TExportEncyclopaediaDM::PerformerURL(id)
                        + QStringLiteral("\"><b>") + h(p.text("NameFull")) + QStringLiteral("</b></a></li>");
        else
            body << performerEntry(id, p.text("NameFull"), QStringLiteral("</li>"));
        dm.step();
    }
    body << piece::nextColumn();

    // Appends album entries from a parameterless routine to body. The id column differs by
    // routine: "Album" for casual albums, "ID" for the last scanned and the wanted albums.
    auto albumList = [&](const char* routine, const char* idColumn, const char* logLine) {
        const db::RowSet rows = dm.open(QString::fromLatin1(routine));
        dm.growMaximum(int(rows.size()) + 1, S("Обработка"));
        dm.ExportLog(S(logLine));
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const RowReader a(rows, i);
            dm.EnsurePage(u'A', a.integer(ColumnName(idColumn)), false, a.text("TitleYearPerformer"));
            body << albumEntry(a.integer(ColumnName(idColumn)), a.text("TitleYearPerformer"));
            dm.step();
        }
    };
    albumList("EncyclAlbumCasual", "Album", "Дополнение: случайные альбомы.");
    // The first table is closed here by hand and followed by a rule. A second table then holds the
    // last scanned albums on the left and the wanted albums on the right.
    body << QStringLiteral("</ul></td></tr></table><hr>");
    body << piece::table50() << S("<h1>Последние авто-поступления.</h1>") << QStringLiteral("<ul>");
    albumList("EncyclAlbumMp3Last", "ID", "Дополнение: последние добавления сканирования файлов.");
    body << QStringLiteral("</ul></td><td width=\"50%\" valign=\"top\">") << S("<h1>Разыскиваемые альбомы.</h1>")
         << QStringLiteral("<ul>");
    albumList("EncyclAlbumNeed", "ID", "Дополнение: разыскиваемые альбомы.");
    // endTable closes only the second table.
    body << piece::endTable();
    dm.WriteRegion(dm.rootPath() + QStringLiteral("index/casual.htm"), marker::EAB(), marker::EAE(), true,
                   dm.parameters().alpha, body);
}

} // namespace vintora::export_
