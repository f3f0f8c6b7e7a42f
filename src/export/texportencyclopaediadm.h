#pragma once
#include "export/exportparameters.h"
#include "export/idset.h"
#include "export/iexportprogress.h"
#include "export/pagefilewriter.h"
#include "export/publicationmarks.h"
#include "export/regionwriter.h"
#include "export/sitepaths.h"
#include "export/sitetext.h"
#include "platform/db/params.h"
#include "platform/db/rowset.h"

#include <QHash>
#include <QSet>
#include <QStringList>
#include <QElapsedTimer>
#include <functional>
#include <memory>
#include <utility>
#include <set>

namespace vintora::db {
class Connection;
}

namespace vintora::export_ {

class PagePrefetch;
class ListPrefetch;
class RunWrites;

// The web export's runs: the whole site, one object's pages, the check of the pages' design.
// The site's paths (sitepaths.h), the region writer with its template cache (regionwriter.h)
// and the publication marks with the pages owed (publicationmarks.h) are pieces of their own;
// this class walks the work and calls the page writers, which reach those pieces through it.
// Headless: progress and log go through IExportProgress; opening a page in the desktop goes
// through a callback the window sets.
//
// A full export (ExportEncyclopaedia) across its threads:
// 1. The work list is read: every object whose publication mark is due, in page order, and
//    the letter, firm and genre pages a stopped run still owed (EncyclPending).
// 2. A reader thread (PagePrefetch) reads ahead the rows each object page needs on its own
//    connection, in a read transaction, while this thread builds the pages. A page writer
//    takes what was read or reads it itself when the reader is behind.
// 3. Each page writer runs as one batch of the region writer: the page and what it writes on
//    the way (an album's performers' pages, aliases, placeholders) stay in memory and are
//    handed, when it is done, to the file thread (PageFileWriter), which writes each through
//    a temporary file and leaves a file that already holds the same bytes alone.
// 4. The catalogue's changes of a page (its mark cleared, the pages it makes due, its link
//    to the last changes) wait for the page to be handed on, and are committed in short
//    transactions by a thread of their own (RunWrites), after the files they follow.
// 5. Then the letter, firm and genre pages the marks made due, and the index pages, whose
//    lists a second reader (ListPrefetch) reads meanwhile; the run ends by waiting for its
//    files and commits. A stop at any point leaves the marks of pages not on disk, and the
//    owed pages, to the next run.
class TExportEncyclopaediaDM {
public:
    explicit TExportEncyclopaediaDM(db::Connection& connection, IExportProgress* progress = nullptr);
    ~TExportEncyclopaediaDM();

    void setParameters(const ExportParameters& parameters) { m_params = parameters; }
    const ExportParameters& parameters() const { return m_params; }
    void setOpenPage(std::function<void(const QString&)> open) { m_openPage = std::move(open); }
    db::Connection& connection() { return m_c; }

    // The runs. Each returns false when a template or folder failure stopped it (the message
    // is in the export log); database errors are raised.
    bool ExportEncyclopaedia(bool withLists);
    bool ExportObject(const QString& key);
    bool CheckPageVersion();

    // Behind: the run's files are written by a thread of their own while it builds the next
    // pages (the whole site's run); Now: each is on disk when its writer returns.
    void BeginExport(PageFileWriter::Mode files = PageFileWriter::Mode::Now);
    void EndExport();
    bool inRun() const { return m_inRun; }

    // Replaces the region between the markers (Throws ExportAbort).
    void WriteRegion(const QString& target, const QString& beginMarker, const QString& endMarker, bool fromTemplate,
                     const QString& templateFile, const QStringList& lines)
    {
        m_regions.writeRegion(target, beginMarker, endMarker, fromTemplate, templateFile, lines);
    }
    void EnsurePage(QChar kind, int id, bool checkVersion, const QString& name);
    void ResetPublication(const QString& kind, int id) { m_marks.ResetPublication(kind, id); }
    void MarkPublication(const QString& kind, int id, bool spread) { m_marks.MarkPublication(kind, id, spread); }
    void AddLastLink(const QString& link, bool main) { m_marks.AddLastLink(link, main); }
    void MarkPublicFolder(const QString& page) { m_marks.MarkPublicFolder(page); }
    bool HasCurrentVersion(const QString& file) const;
    void AddGenre(const QString& id);

    // The pages' files under the run's root folder (sitepaths.h).
    QString PerformerFile(int id) const { return m_rootPath + site::performerURL(id); }
    static QString PerformerURL(int id) { return site::performerURL(id); }
    QString AlbumFile(int id) const { return m_rootPath + site::albumURL(id); }
    static QString AlbumURL(int id) { return site::albumURL(id); }
    QString GenreFile(int id) const { return m_rootPath + site::genreURL(id); }
    QString FirmFile(int id) const { return m_rootPath + site::firmURL(id); }
    QString AlphaFile(const QString& letter) const { return m_rootPath + site::alphaURL(letter); }
    static QString LetterOfChar(const QString& letter) { return site::letterOfChar(letter); }

    // Writes a picture beside its page (through a temporary file, like pages).
    void saveFile(const QString& path, const QByteArray& bytes) { m_regions.saveFile(path, bytes); }

    void ExportLog(const QString& text);
    void ShowRemainingWork();
    void growMaximum(int n, const QString& caption = {});
    void step();

    // Page writers (inside a run).
    void WritePerformerPage(int id, bool main, bool reset);
    void WriteAliasPage(int aliasId, int mainId);
    void WriteAlbumPage(int id, bool reset);
    void WriteFirmPage(int id);
    void WriteGenrePage(int id);
    void WriteAlphaPage(const QString& letter);
    void WriteIndexPage();
    void WritePopularPage();
    void WriteCasualPage();
    void WriteFirmIndex();
    void WriteGenreIndex();

    // A routine of the export, called as "Name;1".
    db::RowSet open(const QString& routine, const db::Params& params = {});
    // The letters that have a page (the first letters of the performers' sorting names), in
    // alphabet order; read once a run.
    const QStringList& siteLetters();
    // Kind name of an album kind (EncyclPerformerAlbumKind, opened by BeginExport).
    QString kindName(int part) const;
    // Where an alias redirect points: absolute with a site host, else relative to the alias page.
    QString redirectURL(int mainId) const { return site::redirectURL(m_params.siteHost, mainId); }

    // Run state.
    const QString& rootFile() const { return m_rootFile; }
    const QString& rootPath() const { return m_rootPath; }
    int pageCount() const { return m_pageCount; }
    void countPage(const QString& page);
    const QString& lastPage() const { return m_lastPage; }
    void setLastPage(const QString& page) { m_lastPage = page; }
    const PendingSet& pendingAlpha() const { return m_marks.pendingAlpha(); }
    const PendingSet& pendingFirms() const { return m_marks.pendingFirms(); }
    const PendingSet& pendingGenres() const { return m_marks.pendingGenres(); }
    // A letter, firm or genre page (and with a firm or genre, its index page) the run owes; kept
    // in the catalogue with the run's marks, so a stopped run leaves it to the next.
    void addPendingAlpha(const QString& letter) { m_marks.addPendingAlpha(letter); }
    void addPendingFirm(int id) { m_marks.addPendingFirm(id); }
    void addPendingGenre(int id) { m_marks.addPendingGenre(id); }
    // Pages written since BeginExport, placeholders and index pages included; kept only when
    // asked for, so a large run's memory does not grow with its pages.
    void setRecordWritten(bool on) { m_regions.setRecordWritten(on); }
    const QStringList& writtenFiles() const { return m_regions.writtenFiles(); }
    // Whether a page exists, on disk or among the pages of the writer still in memory.
    bool pageExists(const QString& path) const { return m_regions.pageExists(path); }
    // Whether a performer ("P") or album ("A") page has been written in full since BeginExport.
    // Such a page exists, and a performer page written again in the same run (an album
    // rewrites its performers' pages) would come out the same, so only its bookkeeping is
    // repeated.
    bool pageWritten(QChar kind, int id) const;
    void setPageWritten(QChar kind, int id);
    // Files of the run: put on disk, and left alone because they already held the same bytes.
    int filesWritten() const { return m_regions.filesWritten(); }
    int filesUnchanged() const { return m_regions.filesUnchanged(); }

private:
    bool runGuarded(const std::function<void()>& body);
    void versionCheck();
    // The full run's work list names the performer and album pages it is going to write; a
    // placeholder for one of them is held back while the list is walked and written only if
    // the page is still missing when the walk ends (limit reached, failure). Only the key is
    // kept; the name is read again for the few placeholders that are still written.
    bool deferPlaceholder(QChar kind, int id);
    void writeDeferredPlaceholders();
    // The run's changes to the catalogue wait for their pages and are written in short
    // transactions (RunWrites).
    void commitWrites();
    void rollbackWrites();
    QString now() const;

    db::Connection& m_c;
    PagePrefetch* m_prefetch = nullptr; // rows read ahead while a full run walks its work list
    ListPrefetch* m_lists = nullptr;    // the index pages' lists, read while a full run ends
    IExportProgress* m_progress = nullptr;
    ExportParameters m_params;
    std::function<void(const QString&)> m_openPage;

    RegionWriter m_regions;
    PublicationMarks m_marks{m_c, m_regions};
    bool m_inRun = false;
    QString m_rootFile;
    QString m_rootPath;
    int m_pageCount = 0;
    QString m_lastPage;
    QHash<int, QString> m_kinds;
    QHash<int, QList<int>> m_genreGroups; // a genre's groups (AddGenre), read once per run
    QStringList m_siteLetters;
    bool m_siteLettersRead = false;
    IdSet m_performerWritten;
    IdSet m_albumWritten;
    IdSet m_performerPages; // seen to exist by EnsurePage in this run
    IdSet m_albumPages;
    IdSet m_firmPages;
    IdSet m_genrePages;
    IdSet m_duePerformers; // rows of the work list not walked yet
    IdSet m_dueAlbums;
    bool m_deferring = false;
    IdSet m_deferredPerformers;
    IdSet m_deferredAlbums;
    std::unique_ptr<RunWrites> m_run; // between BeginExport and EndExport
    QElapsedTimer m_writeTimer;
};

} // namespace vintora::export_
