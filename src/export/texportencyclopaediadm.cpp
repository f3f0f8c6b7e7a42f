/*
 * Drives the site export: writes performer, album, firm, genre, letter and index pages, puts
 * placeholder pages where a linked object has none, and hands every catalogue change to a
 * RunWrites. BeginExport sets up the per-run state and the RunWrites, and EndExport makes the last
 * commit and clears that state again. ExportEncyclopaedia walks the due work items with a
 * PagePrefetch reading ahead. It holds back placeholders for objects the walk will still write,
 * then writes the letter, firm, genre, list and index pages. runGuarded wraps every run, so a
 * failure always ends it through EndExport.
 */
#include "export/texportencyclopaediadm.h"

#include "catalogue/detailkey.h"
#include "catalogue/namefold.h"

#include "export/albumpagewriter.h"
#include "export/encyclroutines.h"
#include "export/firmgenrepagewriter.h"
#include "export/indexpagewriter.h"
#include "export/performerpagewriter.h"
#include "export/exportabort.h"
#include "export/pagefilewriter.h"
#include "export/listprefetch.h"
#include "export/pageprefetch.h"
#include "export/runwrites.h"
#include "export/sitemarkers.h"
#include "export/sitetext.h"
#include "platform/db/connection.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QScopeGuard>
#include <cmath>
#include <optional>
#include <vector>

namespace vintora::export_ {

namespace {

const QString& slash()
{
    static const QString s = QStringLiteral("/");
    return s;
}

} // namespace

TExportEncyclopaediaDM::TExportEncyclopaediaDM(db::Connection& connection, IExportProgress* progress)
    : m_c(connection), m_progress(progress)
{
    registerRoutines();
}

TExportEncyclopaediaDM::~TExportEncyclopaediaDM() = default;

QString TExportEncyclopaediaDM::now() const
{
    // The time in the locale's short form, for the run's log lines.
    return QLocale().toString(QDateTime::currentDateTime(), QLocale::ShortFormat);
}

void TExportEncyclopaediaDM::ExportLog(const QString& text)
{
    if (m_progress)
        m_progress->exportLog(text);
}

void TExportEncyclopaediaDM::growMaximum(int n, const QString& caption)
{
    if (m_progress)
        m_progress->growMaximum(n, caption);
}

void TExportEncyclopaediaDM::step()
{
    // Stepping is where a window lets its events through; the run's changes are committed
    // first now and then, so they are not held back long and the catalogue is not kept from
    // other writers for longer than that.
    if (m_run && m_writeTimer.elapsed() >= 200)
        commitWrites();
    if (m_progress)
        m_progress->step();
}

void TExportEncyclopaediaDM::commitWrites()
{
    if (!m_run)
        return;
    m_run->commit();
    // Restarted after every commit, including those asked for directly, so step() commits only
    // once 200 ms have passed since the last one.
    m_writeTimer.start();
}

void TExportEncyclopaediaDM::rollbackWrites()
{
    // Forgets only what is not yet committed; commits made earlier in the run stay.
    if (m_run)
        m_run->discard();
}

// ---- pages owed and placeholders ----------------------------------------------------------

bool TExportEncyclopaediaDM::HasCurrentVersion(const QString& file) const
{
    // A page the region writer still holds in memory is judged by its held lines, since the file
    // on disk may be older.
    if (const QStringList* held = m_regions.heldPage(file))
        return held->join(u'\n').contains(marker::version());
    if (m_run)
        m_run->files().settle(file);
    // fileContains gives false for a file that cannot be opened, so a missing file counts as one
    // of the old design.
    return fileContains(file, marker::version());
}

void TExportEncyclopaediaDM::AddGenre(const QString& id)
{
    // A text that is not a number gives genre 0.
    const int genre = id.toInt();
    addPendingGenre(genre);
    // A run meets the same few genres on thousands of performer pages: their groups are read once.
    auto groups = m_genreGroups.constFind(genre);
    if (groups == m_genreGroups.constEnd()) {
        QList<int> found;
        // Only the first row is read; with no rows the genre has no groups and only itself becomes
        // pending.
        const db::RowSet info = open(QStringLiteral("EncyclGenreInfo"), {{QStringLiteral("@GN"), genre}});
        for (const char* column : {"UnionID", "UnionAddID"}) {
            const QVariant v = info.isEmpty() ? QVariant() : info.value(0, QString::fromLatin1(column));
            if (!v.isNull())
                found.append(v.toInt());
        }
        groups = m_genreGroups.insert(genre, found);
    }
    // Each group's page is owed as well as the genre's own.
    for (const int group : groups.value())
        addPendingGenre(group);
}

void TExportEncyclopaediaDM::EnsurePage(QChar kind, int id, bool checkVersion, const QString& name)
{
    // Built only when a placeholder is written: the escaped name and the key.
    const auto content = [&] {
        return QStringList{S("Временно отсутствует страница \"%1\" (код: %2)").arg(htmlText(name), QString::number(id))};
    };
    const QString k(kind);
    if (kind == u'P' || kind == u'A') {
        const bool performer = kind == u'P';
        // A page seen in this run stays: it is not looked for on disk again, nor its design.
        IdSet& seen = performer ? m_performerPages : m_albumPages;
        // Within a run each performer or album is looked at once; outside a run the seen sets are
        // neither read nor filled.
        if (m_inRun && seen.contains(id))
            return;
        // A page the walk is still going to write is neither looked for nor checked for its
        // design now: it comes out new in any case.
        if (deferPlaceholder(kind, id))
            return;
        const QString file = performer ? PerformerFile(id) : AlbumFile(id);
        // A placeholder is written only when no page was written this run and none is on disk. It
        // is then marked with false, while a page of the old design is marked with true.
        if (!pageWritten(kind, id) && !pageExists(file)) {
            if (m_inRun)
                seen.insert(id);
            if (performer)
                WriteRegion(file, marker::EPB(), marker::EPE(), true, m_params.performer, content());
            else
                WriteRegion(file, marker::ELB(), marker::ELE(), true, m_params.album, content());
            ExportLog((performer ? S("Временная страница для исполнителя \"%1\" (код: %2).")
                                 : S("Временная страница для альбома \"%1\" (код: %2)."))
                          .arg(name, QString::number(id)));
            MarkPublication(k, id, false);
        } else {
            if (m_inRun)
                seen.insert(id);
            // A page already there is checked for its design only when the caller asks and the
            // parameters ask for a new version.
            if (checkVersion && m_params.newVersion && !HasCurrentVersion(file)) {
                ExportLog(S("Страница нового оформления \"%1\" (код: %2).").arg(name, QString::number(id)));
                MarkPublication(k, id, true);
            }
        }
    } else if (kind == u'S' || kind == u'G') {
        // Firms and genres are marked seen before the disk check and are never checked for their
        // design; any other kind is ignored.
        const bool firm = kind == u'S';
        const QString file = firm ? FirmFile(id) : GenreFile(id);
        IdSet& seen = firm ? m_firmPages : m_genrePages;
        if (m_inRun && seen.contains(id))
            return;
        if (m_inRun)
            seen.insert(id);
        if (!pageExists(file)) {
            WriteRegion(file, marker::EAB(), marker::EAE(), true, firm ? m_params.firm : m_params.genre, content());
            MarkPublication(k, id, false);
            ExportLog((firm ? S("Временная страница для студии \"%1\" (код: %2).")
                            : S("Временная страница для стиля \"%1\" (код: %2)."))
                          .arg(name, QString::number(id)));
        }
    }
}

bool TExportEncyclopaediaDM::deferPlaceholder(QChar kind, int id)
{
    // Only while the walk of ExportEncyclopaedia runs, and only for objects it has still to reach.
    // The walk takes an object off the due set just before writing it. So album 7, due at item 10
    // and linked from a performer at item 3, is only recorded here; afterwards
    // writeDeferredPlaceholders finds its page written and skips it.
    if (!m_deferring)
        return false;
    const bool performer = kind == u'P';
    if (!(performer ? m_duePerformers : m_dueAlbums).contains(id))
        return false;
    (performer ? m_deferredPerformers : m_deferredAlbums).insert(id);
    return true;
}

void TExportEncyclopaediaDM::writeDeferredPlaceholders()
{
    // Deferring is turned off first, so the EnsurePage calls below write their placeholders
    // instead of deferring them again.
    m_deferring = false;
    m_duePerformers.clear();
    m_dueAlbums.clear();
    // Taken out of the members, so the sets are empty even if writing a placeholder fails.
    const IdSet albums = std::exchange(m_deferredAlbums, {});
    const IdSet performers = std::exchange(m_deferredPerformers, {});
    const auto write = [&](QChar kind, int id, const QString& file, const QString& nameSql) {
        // An object whose page exists needs nothing, for example one the walk reached; one it
        // never reached, because the page count stopped it, gets its placeholder here.
        if ((kind == u'P' ? m_performerPages : m_albumPages).contains(id) || pageWritten(kind, id) || pageExists(file))
            return;
        const QString name = m_c.scalar(nameSql, {{QStringLiteral("ID"), id}}).toString();
        // checkVersion is false: a placeholder is new in any case.
        EnsurePage(kind, id, false, name);
    };
    albums.forEach([&](int id) {
        write(u'A', id, AlbumFile(id), QStringLiteral("SELECT TitleFull FROM Album WHERE ID = :ID"));
    });
    performers.forEach([&](int id) {
        write(u'P', id, PerformerFile(id), QStringLiteral("SELECT NameFull FROM Performer WHERE ID = :ID"));
    });
}

bool TExportEncyclopaediaDM::pageWritten(QChar kind, int id) const
{
    return (kind == u'P' ? m_performerWritten : m_albumWritten).contains(id);
}

void TExportEncyclopaediaDM::setPageWritten(QChar kind, int id)
{
    (kind == u'P' ? m_performerWritten : m_albumWritten).insert(id);
}

// ---- page writers ------------------------------------------------------------------------------

void TExportEncyclopaediaDM::WritePerformerPage(int id, bool main, bool reset)
{
    // Each writer call goes through m_regions.batch, as every writer below does.
    m_regions.batch([&] { PerformerPageWriter(*this).write(id, main, reset); });
}

void TExportEncyclopaediaDM::WriteAliasPage(int aliasId, int mainId)
{
    m_regions.batch([&] { PerformerPageWriter(*this).writeAlias(aliasId, mainId); });
}

void TExportEncyclopaediaDM::WriteAlbumPage(int id, bool reset)
{
    m_regions.batch([&] { AlbumPageWriter(*this).write(id, reset); });
}

void TExportEncyclopaediaDM::WriteFirmPage(int id)
{
    m_regions.batch([&] {
        FirmGenrePageWriter(*this).writeFirm(id);
        // Recorded only after the writer returns, so a page whose writer throws stays owed.
        m_marks.pagePaid(u'S', QString::number(id));
    });
}

void TExportEncyclopaediaDM::WriteGenrePage(int id)
{
    m_regions.batch([&] {
        FirmGenrePageWriter(*this).writeGenre(id);
        m_marks.pagePaid(u'G', QString::number(id));
    });
}

void TExportEncyclopaediaDM::WriteFirmIndex()
{
    m_regions.batch([&] {
        FirmGenrePageWriter(*this).writeFirmIndex();
        m_marks.pagePaid(u'X', QStringLiteral("S"));
    });
}

void TExportEncyclopaediaDM::WriteGenreIndex()
{
    m_regions.batch([&] {
        FirmGenrePageWriter(*this).writeGenreIndex();
        m_marks.pagePaid(u'X', QStringLiteral("G"));
    });
}

void TExportEncyclopaediaDM::WriteAlphaPage(const QString& letter)
{
    const LetterListScope letters;
    m_regions.batch([&] {
        IndexPageWriter(*this).writeAlpha(letter);
        m_marks.pagePaid(u'L', letter);
    });
}

void TExportEncyclopaediaDM::WriteIndexPage()
{
    // The changes committed behind the run are waited for, so the index page reads every
    // last-change link through the run's own connection.
    commitWrites(); // the index lists the last changes
    if (m_run)
        m_run->waitCommitted();
    m_regions.batch([&] { IndexPageWriter(*this).writeIndex(); });
}

void TExportEncyclopaediaDM::WritePopularPage()
{
    m_regions.batch([&] { IndexPageWriter(*this).writePopular(); });
}

void TExportEncyclopaediaDM::WriteCasualPage()
{
    m_regions.batch([&] { IndexPageWriter(*this).writeCasual(); });
}

// ---- runs -------------------------------------------------------------------------------------

db::RowSet TExportEncyclopaediaDM::open(const QString& routine, const db::Params& params)
{
    // Lists read ahead serve only routines called without parameters. Next come page prefetches
    // matched by routine and parameters, and anything neither holds is called now.
    if (m_lists && params.isEmpty()) {
        if (std::optional<db::RowSet> rows = m_lists->take(routine))
            return std::move(*rows);
    }
    if (m_prefetch) {
        if (std::optional<db::RowSet> rows = m_prefetch->take(routine, params))
            return std::move(*rows);
    }
    return db::callRoutine(m_c, routine, params);
}

const QStringList& TExportEncyclopaediaDM::siteLetters()
{
    // Cached only inside a run; outside one the letters are read again at each call.
    if (m_siteLettersRead && m_inRun)
        return m_siteLetters;
    QSet<QString> letters;
    for (const QVariantList& row : m_c.select(QStringLiteral("SELECT DISTINCT substr(NameOrder, 1, 1) FROM Performer")).rows)
        letters.insert(detail::indexLetter(row.at(0).toString(), 0));
    m_siteLetters = QStringList(letters.begin(), letters.end());
    // "#" first, then as the performer list sorts.
    std::sort(m_siteLetters.begin(), m_siteLetters.end(), [](const QString& a, const QString& b) {
        if ((a == QLatin1String("#")) != (b == QLatin1String("#")))
            return a == QLatin1String("#");
        const QString fa = catalogue::foldName(a), fb = catalogue::foldName(b);
        // Folded names are compared as UTF-8 bytes; equal folds fall back to the raw texts, so the
        // order is total.
        return fa != fb ? fa.toUtf8() < fb.toUtf8() : a < b;
    });
    m_siteLettersRead = true;
    return m_siteLetters;
}

QString TExportEncyclopaediaDM::kindName(int part) const
{
    // A part with no row in EncyclPerformerAlbumKind gives an empty name.
    return m_kinds.value(part);
}

void TExportEncyclopaediaDM::countPage(const QString& page)
{
    // ExportEncyclopaedia stops its walk by this count, and ExportObject opens the last page
    // counted.
    ++m_pageCount;
    m_lastPage = page;
}

void TExportEncyclopaediaDM::BeginExport(PageFileWriter::Mode files)
{
    m_rootFile = m_params.root;
    // The folder of the root file, ending in a slash; with no root file it is empty.
    m_rootPath = m_rootFile.isEmpty() ? QString() : QFileInfo(m_rootFile).absolutePath() + slash();
    m_pageCount = 0;
    m_performerWritten.clear();
    m_albumWritten.clear();
    m_performerPages.clear();
    m_albumPages.clear();
    m_firmPages.clear();
    m_genrePages.clear();
    m_duePerformers.clear();
    m_dueAlbums.clear();
    m_deferring = false;
    m_deferredPerformers.clear();
    m_deferredAlbums.clear();
    m_kinds.clear();
    m_genreGroups.clear();
    m_siteLettersRead = false;
    // Read through open() before the RunWrites exists, as the loop below needs the names for the
    // whole run.
    const db::RowSet kinds = open(QStringLiteral("EncyclPerformerAlbumKind"));
    for (qsizetype i = 0; i < kinds.size(); ++i)
        m_kinds.insert(kinds.value(i, QStringLiteral("Part")).toInt(), kinds.value(i, QStringLiteral("Name")).toString());
    // The whole site's run commits behind its page writers, as it writes its files.
    m_run = std::make_unique<RunWrites>(m_c, files,
                                        files == PageFileWriter::Mode::Behind ? RunWrites::Commits::Behind
                                                                              : RunWrites::Commits::Now);
    // The region writer and the marks get a plain pointer; m_run owns the object, and EndExport
    // ends both before resetting it.
    m_regions.beginRun(m_run.get());
    m_marks.beginRun(m_run.get());
    m_writeTimer.start();
    // Turns on the per-run caches of EnsurePage and siteLetters.
    m_inRun = true;
}

void TExportEncyclopaediaDM::EndExport()
{
    m_kinds.clear();
    // Marks and regions end their run before the last commit, so what they still hand over is in
    // it.
    m_marks.endRun();
    m_regions.endRun();
    m_performerWritten.clear();
    m_albumWritten.clear();
    m_performerPages.clear();
    m_albumPages.clear();
    m_firmPages.clear();
    m_genrePages.clear();
    m_deferring = false;
    m_duePerformers.clear();
    m_dueAlbums.clear();
    if (m_run) {
        // last=true waits for every file and leaves no transaction open.
        m_run->commit(true);
        // The file counts are read before the RunWrites is destroyed.
        m_regions.countFiles(m_run->filesWritten(), m_run->filesUnchanged());
        m_run.reset();
    }
    m_inRun = false;
}

bool TExportEncyclopaediaDM::runGuarded(const std::function<void()>& body)
{
    try {
        body();
        return true;
    } catch (const ExportAbort& abort) {
        // What the writers finished before the failure stays, as if written at once; the
        // failing writer left nothing behind.
        try {
            m_regions.flushPending();
            writeDeferredPlaceholders();
        } catch (const ExportAbort& second) {
            // A failure while keeping the finished work is logged before the first one, and the
            // run still ends through EndExport.
            ExportLog(second.message());
        }
        ExportLog(abort.message());
        m_deferredPerformers.clear();
        m_deferredAlbums.clear();
        // The abort is not passed on: the caller sees false.
        EndExport();
        return false;
    } catch (...) {
        m_regions.dropPending();
        // The pages already on disk may link to held-back placeholders; their objects stay
        // marked, so the next run writes them in any case.
        rollbackWrites();
        try {
            // The placeholders are written after the rollback, so they and their marks are
            // committed although the run's other uncommitted changes were given up.
            writeDeferredPlaceholders();
            commitWrites();
        } catch (...) {
            rollbackWrites();
        }
        m_deferredPerformers.clear();
        m_deferredAlbums.clear();
        EndExport();
        // Any other exception reaches the caller once the run has ended.
        throw;
    }
}

bool TExportEncyclopaediaDM::ExportEncyclopaedia(bool withLists)
{
    ExportLog(QStringLiteral("--- ") + now());
    return runGuarded([&] {
        BeginExport(PageFileWriter::Mode::Behind);
        // What a stopped run owed is owed still.
        m_marks.loadOwedPages();
        const std::vector<WorkItem> work = dueWork(m_c);
        // The progress maximum is the number of work items, and step() is called once for each one
        // the walk handles.
        growMaximum(int(work.size()));
        for (const WorkItem& item : work) {
            if (item.kind == u'A')
                m_dueAlbums.insert(item.id);
            else if (item.kind == u'P')
                m_duePerformers.insert(item.id);
        }
        // From here on, EnsurePage defers placeholders for objects still in the due sets.
        m_deferring = true;
        std::vector<WorkItem> pages; // before the reader, which reads it until it is gone
        std::optional<ListPrefetch> lists;
        // The reader and the page writers take about as long over an item, so each would wait
        // for the other now and then (the writers a fifth of the run); the writers read what is
        // not ready for themselves instead.
        std::optional<PagePrefetch> prefetch(std::in_place, m_c.url(), work, PagePrefetch::Recipe::DueObjects,
                                             PagePrefetch::Behind::ReadThemselves);
        // Declared after the prefetch and the lists, so it runs before they are destroyed. open()
        // never reaches one that is gone, even when an exception leaves early.
        const auto unhook = qScopeGuard([&] {
            m_prefetch = nullptr;
            m_lists = nullptr;
        });
        m_prefetch = &*prefetch;
        // The count is checked before each item, so the item during which it passes objCount is
        // finished; with objCount 0 the first item is still written.
        for (size_t i = 0; i < work.size() && m_pageCount <= m_params.objCount; ++i) {
            prefetch->reach(i);
            const auto [kind, id] = work[i];
            if (kind == u'A') {
                // Taken off the due set before its page is written, so links to it from then on
                // are handled by EnsurePage at once.
                m_dueAlbums.remove(id);
                WriteAlbumPage(id, true);
            } else if (kind == u'G') {
                // Genres and firms are only made pending here; their pages are written after the
                // walk.
                AddGenre(QString::number(id));
            } else if (kind == u'P') {
                m_duePerformers.remove(id);
                WritePerformerPage(id, true, true);
            } else if (kind == u'S') {
                addPendingFirm(id);
            }
            step();
        }
        // Unhooked before it is destroyed, so that open() falls back to the catalogue.
        m_prefetch = nullptr;
        prefetch.reset();
        // The firm and genre pages are read ahead from here on, while the last commit of the
        // object pages and the letter pages are written (placeholders add no firm or genre).
        for (const QString& id : m_marks.pendingFirms())
            pages.push_back({u'S', id.toInt()});
        for (const QString& id : m_marks.pendingGenres())
            pages.push_back({u'G', id.toInt()});
        // The firm and genre ids are taken from the pending sets as they stand, before the
        // placeholders are written.
        prefetch.emplace(m_c.url(), pages, PagePrefetch::Recipe::FirmGenreList, PagePrefetch::Behind::ReadThemselves);
        // The lists of the pages written last are read meanwhile, beside the firms and genres.
        QStringList listed;
        if (withLists)
            listed << QStringLiteral("EncyclAlbumTop") << QStringLiteral("EncyclPerformerTop")
                   << QStringLiteral("EncyclPerformerCasual") << QStringLiteral("EncyclAlbumCasual")
                   << QStringLiteral("EncyclAlbumMp3Last") << QStringLiteral("EncyclAlbumNeed");
        listed << QStringLiteral("EncyclStatistics");
        lists.emplace(m_c.url(), listed);
        // From here on, open() calls without parameters take these lists.
        m_lists = &*lists;
        // Every deferred placeholder is written before the commit below, so their marks go in with
        // the object pages.
        writeDeferredPlaceholders();
        // The object pages are done: their marks, and the pages they made due, are kept now.
        commitWrites();
        m_prefetch = &*prefetch;
        // Copies: the writers below may add to the sets while they are walked.
        const PendingSet alpha = m_marks.pendingAlpha();
        for (const QString& letter : alpha)
            WriteAlphaPage(letter);
        const PendingSet firms = m_marks.pendingFirms();
        for (const QString& id : firms) {
            // The prefetch is told which firm comes next before its page is written; genres below
            // do the same.
            prefetch->reach(WorkItem{u'S', id.toInt()});
            WriteFirmPage(id.toInt());
        }
        const PendingSet genres = m_marks.pendingGenres();
        for (const QString& id : genres) {
            prefetch->reach(WorkItem{u'G', id.toInt()});
            WriteGenrePage(id.toInt());
        }
        m_prefetch = nullptr;
        prefetch.reset();
        // A firm index is written when a firm page was written, or when the marks say it is owed
        // anyway; the genre index follows the same rule.
        if (!firms.empty() || m_marks.firmIndexDue())
            WriteFirmIndex();
        if (!genres.empty() || m_marks.genreIndexDue())
            WriteGenreIndex();
        // Every page's link to the last changes is given: those the index page will not show
        // are deleted behind the run while the lists are written, and the index page comes last.
        m_run->keepLastLinks();
        commitWrites();
        if (withLists) {
            WritePopularPage();
            WriteCasualPage();
        }
        // The index page comes last, after the lists; WriteIndexPage waits for every committed
        // change first.
        WriteIndexPage();
        m_regions.settleFiles();
        EndExport();
        // Shown after EndExport, so the table is read after the last commit.
        ShowRemainingWork();
        ExportLog(QStringLiteral("--- ") + now());
    });
}

void TExportEncyclopaediaDM::ShowRemainingWork()
{
    ExportLog(S("Осталось:"));
    const db::RowSet info = m_c.select(QStringLiteral("SELECT * FROM EncyclInfo ORDER BY Line"));
    for (const QVariantList& row : info.rows) {
        QString line;
        // Each row's columns after the first are joined with a space before each one.
        for (qsizetype i = 1; i < row.size(); ++i)
            line += u' ' + row.at(i).toString();
        ExportLog(line);
    }
}

bool TExportEncyclopaediaDM::ExportObject(const QString& key)
{
    // Only pages of performers, albums and firms are written one at a time, and only of rows
    // that exist: anything else is said, not passed over as done.
    const catalogue::DetailKey object = catalogue::DetailKey::parse(key.trimmed().toUpper());
    // Only P, A and S keys are accepted here.
    if (!object.isValid() || !QStringLiteral("PAS").contains(object.kind)) {
        ExportLog(S("Неверный ключ объекта \"%1\".").arg(key));
        return false;
    }
    if (!catalogue::detailKeyExists(m_c, object.text())) {
        ExportLog(S("Объект %1 не найден.").arg(object.text()));
        return false;
    }
    const QString kind(object.kind);
    const int id = object.id;
    const bool done = runGuarded([&] {
        BeginExport();
        if (object.kind == u'P')
            WritePerformerPage(id, true, true);
        else if (object.kind == u'A')
            WriteAlbumPage(id, false);
        else
            WriteFirmPage(id);
        m_regions.settleFiles();
        EndExport();
    });
    if (!done)
        return false;
    // Marked only after the run finished without an abort.
    MarkPublication(kind, id, false);
    // Opens the last page the run counted, when a callback is set and a page was counted.
    if (m_openPage && !m_lastPage.isEmpty())
        m_openPage(m_lastPage);
    return true;
}

bool TExportEncyclopaediaDM::CheckPageVersion()
{
    ExportLog(QStringLiteral("--- ") + now());
    const bool done = runGuarded([&] {
        BeginExport();
        ExportLog(QString(40, u'-'));
        versionCheck();
        m_regions.settleFiles();
        EndExport();
    });
    ExportLog(QStringLiteral("--- ") + now());
    return done;
}

void TExportEncyclopaediaDM::versionCheck()
{
    const db::RowSet rows = open(QStringLiteral("EncyclNewVersion"));
    const int count = int(rows.size());
    ExportLog(S("Просмотр страниц старого оформления (испонителей: %1).").arg(count));
    growMaximum(count, S("Проверка"));
    int found = 0;
    int visited = 0;
    // Stops after 50 pages of the old design, or when every row has been visited.
    while (visited < count && found < 50) {
        const int id = rows.value(visited, QStringLiteral("ID")).toInt();
        const QString name = rows.value(visited, QStringLiteral("Name")).toString();
        const QString file = PerformerFile(id);
        if (!pageExists(file)) {
            // A performer with no page gets a placeholder instead of a design check.
            EnsurePage(u'P', id, true, name);
        } else if (!HasCurrentVersion(file)) {
            MarkPublication(QStringLiteral("P"), id, true);
            ExportLog(S("Страница нового оформления \"%1\" (код: %2).").arg(name, QString::number(id)));
            ++found;
        }
        ++visited;
        // Each visited row steps the progress, and step() may commit the marks made so far.
        step();
    }
    // The row the walk stands on: the next one, or the last when it ran through.
    const int rowNumber = count == 0 ? 0 : std::min(visited + 1, count);
    const int percent = count == 0 ? 100 : int(std::lround(rowNumber * 100.0 / count));
    ExportLog(S("Просмотрено %1% страниц.").arg(percent));
}

} // namespace vintora::export_
