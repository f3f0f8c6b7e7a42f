#include "import/importrun.h"

#include "catalogue/searchindex.h"
#include "catalogue/tdmcomming.h"
#include "import/icheckfolderview.h"
#include "import/iimportprogress.h"
#include "platform/db/routines.h"
#include "platform/os/system.h"

namespace vintora::import {

namespace {

// "+" marks the folder of this computer as a scan not finished, "-" removes the mark.
void markFolder(db::Connection& c, const QString& action, const QString& folder)
{
    db::callRoutine(c, QStringLiteral("ExecDirNoDone;1"),
                    {{QStringLiteral("@R"), action}, {QStringLiteral("@CMP"), os::getComputerNameText()},
                     {QStringLiteral("@PH"), folder}});
}

} // namespace

ImportRun::ImportRun(catalogue::TdmComming& dm, IImportChooser& chooser, const QString& folder, IImportProgress& progress)
    : m_dm(dm)
    , m_progress(progress)
    , m_engine(dm, chooser)
    , m_folder(folder)
    // The files are taken as the walk finds them, so that a tree of any size costs the same memory.
    , m_walk(folder, QStringLiteral("mp3"), QStringLiteral(".skip"))
{
}

ImportRun::~ImportRun()
{
    // A file whose question never came back is lost with its savepoint; the files before it stay.
    m_file.reset();
    try {
        commitBatch();
    } catch (...) {
        // The batch is rolled back by its guard; those files are imported again next run.
    }
}

void ImportRun::commitBatch()
{
    if (m_batch) {
        catalogue::SearchIndex::catchUp(m_dm.cnVintora());
        m_batch->commit();
    }
    m_batch.reset();
    m_inBatch = 0;
}

void ImportRun::markUnfinished()
{
    if (!m_marked)
        markFolder(m_dm.cnVintora(), QStringLiteral("+"), m_folder);
    m_marked = true;
}

bool ImportRun::step()
{
    if (m_waiting || m_walkDone)
        return false;
    // Unchanged files between changed ones do not keep a batch waiting.
    if (m_batch && m_batchAge.elapsed() >= 200)
        commitBatch();
    if (!m_walk.next(m_path)) {
        m_walkDone = true;
        return false;
    }
    ++m_totals.found;
    markUnfinished();
    m_progress.filesFound(m_totals.found);
    ++m_totals.visited;
    try {
        if (!m_engine.NeedsImport(m_path))
            return true;
        // A file that cannot be read or holds no MPEG audio is an error: nothing of it is
        // written, so the next run tries it again.
        m_reader.ReadFromFile(m_path);
        if (const QString problem = m_reader.FileProblem(); !problem.isEmpty()) {
            m_progress.problem(m_path + problem);
            ++m_totals.errors;
            return true;
        }
        ++m_totals.processed;
        if (!m_batch) {
            m_batch.emplace(m_dm.cnVintora());
            // New rows take the first free key: another import's batch waits for this one.
            m_dm.cnVintora().takeWriterTurn();
            catalogue::SearchIndex::defer(m_dm.cnVintora());
            m_batchAge.start();
        }
        // Everything the file brings, rows made for it included, is kept or lost together.
        m_file.emplace(m_dm.cnVintora());
        m_waiting = true;
        m_inStep = true;
        m_engine.ImportFile(m_path, m_reader, [this](int) { fileDone(false); }, [this] { fileDone(true); });
        m_inStep = false;
    } catch (const db::DbError& e) {
        m_inStep = false;
        fileFailed(e);
    }
    // A file answered at once is done here; one whose question waits, when it is answered.
    if (!m_waiting)
        afterFile();
    return true;
}

void ImportRun::fileFailed(const db::DbError& e)
{
    m_file.reset();
    m_waiting = false;
    ++m_totals.errors;
    m_progress.databaseError(m_path, e.message());
}

void ImportRun::fileDone(bool skipped)
{
    try {
        m_file->commit();
        m_file.reset();
        m_waiting = false;
        if (skipped) {
            ++m_totals.unresolved;
            m_progress.unresolved(m_path);
        }
    } catch (const db::DbError& e) {
        fileFailed(e);
    }
    if (!m_inStep)
        afterFile();
}

void ImportRun::afterFile()
{
    m_dm.importState.reset();
    if (m_batch && (++m_inBatch >= 500 || m_batchAge.elapsed() >= 200))
        commitBatch();
}

void ImportRun::finishWalk()
{
    commitBatch();
    // A folder whose entries cannot be read is an error, not an empty folder.
    for (const QString& unreadable : m_walk.unreadable()) {
        markUnfinished();
        m_progress.problem(unreadable + QStringLiteral(" [ошибка доступа]"));
        ++m_totals.errors;
    }
}

void ImportRun::checkFolder(ICheckFolderView& view)
{
    // A file whose writes were rolled back may have been counted as registered: after an error
    // every registered file is looked at.
    const int unknown = m_engine.CheckFolderFiles(m_folder, view, m_totals.errors == 0 ? m_engine.SeenRegistered() : -1);
    if (unknown > 0) {
        m_totals.errors += unknown;
        markUnfinished();
    }
    if (m_marked && m_totals.errors == 0 && m_totals.unresolved == 0)
        markFolder(m_dm.cnVintora(), QStringLiteral("-"), m_folder);
}

} // namespace vintora::import
