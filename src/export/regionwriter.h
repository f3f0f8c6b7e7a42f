#pragma once
// The region writer: a page is its template (or the page as it stands) with the lines between a
// pair of markers replaced. It keeps the pages of the writer that runs (a page and what it
// writes on the way: the pages of an album's performers, aliases, placeholders) in memory until
// the outermost writer is done, and then writes each once, so that a page is never first written
// with its title alone. Files go to disk through a temporary file; in a run they go through the
// run's file writer, behind it.
#include "export/templatecache.h"

#include <QHash>
#include <QSet>
#include <QStringList>

namespace vintora::export_ {

class PageFileWriter;
class RunWrites;

class RegionWriter {
public:
    // A run's writes go through run (its marks are committed before a page that follows them
    // is written); outside a run each file stands alone.
    void beginRun(RunWrites* run);
    // Writes what the writers left and forgets the run.
    void endRun();
    bool inRun() const { return m_run != nullptr; }

    // Replaces the region between the markers (ExportAbort when the template, the page or the
    // end marker is missing, or a file cannot be written).
    void writeRegion(const QString& target, const QString& beginMarker, const QString& endMarker, bool fromTemplate,
                     const QString& templateFile, const QStringList& lines);
    // Creates the file's folder with its parents; remembered for the run.
    void ensureFolder(const QString& file);
    // Writes a picture beside its page.
    void saveFile(const QString& path, const QByteArray& bytes);
    // Whether a page exists, on disk or among the pages of the writer still in memory.
    bool pageExists(const QString& path) const;
    // The lines of a page the running writer holds; nullptr when it holds none.
    const QStringList* heldPage(const QString& path) const;

    // Runs one page writer: its pages are written when the outermost one is done; a writer that
    // stops half way leaves its pages unwritten (a page of some regions only must not replace a
    // whole one) and its objects marked.
    template <typename F>
    void batch(F&& write)
    {
        ++m_writerDepth;
        try {
            write();
        } catch (...) {
            if (--m_writerDepth == 0)
                writerFailed();
            throw;
        }
        if (--m_writerDepth == 0)
            flushPending();
    }
    // Whether a page writer is running (its changes to the catalogue wait for its pages).
    bool writing() const { return m_writerDepth > 0; }
    // Writes the pages the writers finished.
    void flushPending();
    // Forgets the pages the writers held.
    void dropPending();
    // The end of a run that went well: waits for its files, and stops it for one not written.
    void settleFiles();

    // Pages written since beginRun, placeholders and index pages included; kept only when asked
    // for, so a large run's memory does not grow with its pages.
    void setRecordWritten(bool on) { m_recordWritten = on; }
    const QStringList& writtenFiles() const { return m_written; }
    // Files put on disk, and left alone because they already held the same bytes.
    int filesWritten() const { return m_filesWritten; }
    int filesUnchanged() const { return m_filesUnchanged; }
    void countFiles(int written, int unchanged);

private:
    void writerFailed();
    void writeLines(const QString& target, const QStringList& lines);
    void writeBytes(const QString& target, const QByteArray& bytes);
    // Stops the run (ExportAbort) for a file that could not be written, once.
    void tellWriteFailure(const PageFileWriter& files);

    RunWrites* m_run = nullptr;
    TemplateCache m_templates;
    QHash<QString, QStringList> m_pending; // pages of the running writer, not yet on disk
    QStringList m_pendingOrder;
    int m_writerDepth = 0;
    QSet<QString> m_folders; // made or found in this run
    bool m_recordWritten = false;
    QStringList m_written;
    bool m_writeFailureTold = false; // the run has stopped for a file it could not write
    int m_filesWritten = 0;
    int m_filesUnchanged = 0;
};

} // namespace vintora::export_
