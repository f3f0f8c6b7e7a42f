#pragma once
// One import of a folder tree, driven a file at a time by the command line (straight through)
// or by the import window (a few files a timer tick). It owns the batches: files are committed a
// few hundred at a time (or what 200 ms brings), each file in a savepoint of its own, so that
// what one file brings is kept or lost together and a killed run loses at most the batch it had
// not committed. The search index catches up once a batch. The folder is marked as a scan not
// finished while the run goes on, and the mark goes only when every file was done.
#include "audio/tmpegaudio.h"
#include "import/filewalk.h"
#include "import/timportmp3tagdm.h"
#include "platform/db/connection.h"

#include <QElapsedTimer>
#include <optional>

namespace vintora::import {

class IImportProgress;
class ICheckFolderView;

struct ImportTotals {
    qlonglong found = 0;
    int visited = 0, processed = 0, errors = 0, unresolved = 0;
};

class ImportRun {
public:
    // folder ends with a separator. The chooser may answer at once or later (waiting()).
    ImportRun(catalogue::TdmComming& dm, IImportChooser& chooser, const QString& folder, IImportProgress& progress);
    ~ImportRun();
    ImportRun(const ImportRun&) = delete;
    ImportRun& operator=(const ImportRun&) = delete;

    // Takes the next file of the walk. False once the walk is over (or while a question waits).
    bool step();
    // A question about the current file is open: step() does nothing until it is answered.
    bool waiting() const { return m_waiting; }
    // After the walk: commits the last batch and reports the folders that could not be read.
    void finishWalk();
    // Then: checks the folder's registered files against the disk (lines to view), and takes
    // the unfinished mark away when everything was done.
    void checkFolder(ICheckFolderView& view);
    bool succeeded() const { return m_totals.errors == 0 && m_totals.unresolved == 0; }

    const ImportTotals& totals() const { return m_totals; }
    const QString& folder() const { return m_folder; }

private:
    void commitBatch();
    void markUnfinished();
    void fileDone(bool skipped);
    void fileFailed(const db::DbError& e);
    // What follows every file the engine took: its state forgotten, the batch committed when full.
    void afterFile();

    catalogue::TdmComming& m_dm;
    IImportProgress& m_progress;
    TImportMp3TagDM m_engine;
    audio::TMPEGaudio m_reader;
    QString m_folder;
    FileWalk m_walk;
    ImportTotals m_totals;
    std::optional<db::Transaction> m_batch;
    std::optional<db::Transaction> m_file; // the savepoint of a file whose question waits
    QString m_path;
    int m_inBatch = 0;
    QElapsedTimer m_batchAge;
    bool m_marked = false;
    bool m_waiting = false;
    bool m_inStep = false; // the engine was called from step(), which finishes the file itself
    bool m_walkDone = false;
};

} // namespace vintora::import
