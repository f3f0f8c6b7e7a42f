#pragma once
#include "export/pagefilewriter.h"

#include <QList>
#include <QString>
#include <cstddef>
#include <memory>

namespace vintora::db {
class Connection;
}

namespace vintora::export_ {

// What a run changes in the catalogue, held until it may be done. A publication mark is
// cleared, and a page's entry added to the last changes, only once every file of the writer
// call that asked for it is on disk, so a page that could not be written keeps its mark for the
// next run. Marks that are set (placeholders, pages of an old design) wait for no page.
// Everything is done in the order it was asked for, a short transaction at a time. Committing
// now, the connection stays in a transaction between commits, as the run reads a great deal: a
// read inside one costs the database far less than a read that takes and gives back its locks.
class RunWrites {
public:
    // Now: a commit is done when commit() returns. Behind: commit() hands the changes to a
    // connection and thread of their own, which do them in order while the run goes on (the
    // whole site's run, whose page writers would otherwise wait for the catalogue a fifth of
    // the time); a catalogue that a second connection cannot share is written now. A commit
    // that fails there is raised by the next call that commits, or by waitCommitted().
    enum class Commits { Now, Behind };

    explicit RunWrites(db::Connection& c, PageFileWriter::Mode files = PageFileWriter::Mode::Behind,
                       Commits commits = Commits::Now);
    ~RunWrites(); // what was not committed is given up
    RunWrites(const RunWrites&) = delete;
    RunWrites& operator=(const RunWrites&) = delete;

    PageFileWriter& files() { return m_files; }

    // insideWriterCall: asked for by a writer call whose pages are held back until it ends.
    void clearMark(const QString& table, int id, bool insideWriterCall);
    // days 0: due now; otherwise due in that many days (EncyclPublicateNull).
    void setMark(const QString& table, int id, int days);
    void addLastLink(const QString& link, bool main, bool insideWriterCall);
    // A page the run owes from now on (waits for nothing), or owes no more (waits, as a cleared
    // mark does, for the files of its writer call).
    void addPending(QChar kind, const QString& item);
    void removePending(QChar kind, const QString& item, bool insideWriterCall);
    // The last changes the index page would no longer show are deleted (keepLastLinks), after
    // every link asked for before; a run asks for it once its pages' links are all given.
    void keepLastLinks();
    // Marks set for placeholders are committed before the placeholders' files are written, so
    // a placeholder on disk always has its mark (a stopped run leaves no placeholder for good).
    // Committing behind, the files handed over after this call wait for the marks, not the run.
    bool hasSetMarks() const { return m_setMarks > 0; }
    void commitSetMarks();
    // The pages of the writer call were handed over: its changes now wait for them.
    void writerCallDone();
    // The writer call failed before its pages were handed over: its changes are given up, so
    // its objects keep their marks.
    void writerCallFailed();
    bool hasChanges() const { return !m_changes.isEmpty(); }

    // Writes the changes whose pages are on disk and commits; the changes of a writer call
    // still running, or whose files are still being written, wait for the next time.
    // last: waits for every file, and no transaction is opened afterwards.
    void commit(bool last = false);
    // Returns once every change committed so far is in the catalogue, for the run's own
    // connection to read.
    void waitCommitted();
    // Forgets the changes and rolls back (the catalogue failed); what was committed stays.
    void discard();

    int filesWritten() const { return m_files.written(); }
    int filesUnchanged() const { return m_files.unchanged(); }

private:
    enum class Kind { ClearMark, SetMark, LastLink, AddPending, RemovePending, KeepLastLinks };
    static constexpr size_t running = size_t(-1); // its writer call has not ended yet
    struct Change {
        Kind kind;
        QString text; // table, the link, or the pending item
        int id;       // key, 1 for a main link, or the pending kind's letter
        int days;
        size_t after; // the files it waits for: those handed over before this number
    };
    size_t waitFor(bool insideWriterCall) const { return insideWriterCall ? running : m_files.handedOver(); }
    static void apply(db::Connection& c, const QList<Change>& changes);
    // Commits the changes, now or behind; behind, returns the ticket of their batch (0: none).
    size_t write(QList<Change> changes, bool last);
    // Committing now, opens the transaction the run works in until its next commit.
    void beginRun();
    class Committer;

    db::Connection& m_c;
    std::unique_ptr<Committer> m_committer; // Commits::Behind
    PageFileWriter m_files;
    QList<Change> m_changes;
    qsizetype m_settled = 0; // changes before this one know which files they wait for
    qsizetype m_setMarks = 0; // SetMark changes among them: asked for before every page
    bool m_open = false;     // a transaction of ours is open
};

} // namespace vintora::export_
