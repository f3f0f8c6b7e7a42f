#pragma once
// The publication marks of a run and the pages it owes. An object's mark says its page is due;
// the pages a mark makes due besides its own (a letter, firm or genre page, and then that
// kind's index page) are owed in the catalogue with the run's marks, so that a stopped run
// leaves them to the next. Inside a run the changes wait for the pages that show them
// (RunWrites); outside one they are written at once.
#include <QSet>
#include <QString>
#include <set>

namespace vintora::db {
class Connection;
}

namespace vintora::export_ {

class RegionWriter;
class RunWrites;

// Ascending case-insensitive text order; texts equal without case are one entry.
struct CaseLess {
    bool operator()(const QString& a, const QString& b) const { return a.compare(b, Qt::CaseInsensitive) < 0; }
};
using PendingSet = std::set<QString, CaseLess>;

class PublicationMarks {
public:
    PublicationMarks(db::Connection& connection, const RegionWriter& regions) : m_c(connection), m_regions(regions) {}

    // A run's marks go through run.
    void beginRun(RunWrites* run);
    void endRun();
    // The pages a stopped run owed, owed still (the whole site's run).
    void loadOwedPages();

    // Kind "A", "G", "P" or "S" and the object's key; another kind is ignored.
    void ResetPublication(const QString& kind, int id);
    // spread: due in 1 to 29 days, so that a new design is published a little each day.
    void MarkPublication(const QString& kind, int id, bool spread);
    void AddLastLink(const QString& link, bool main);
    // The "_public.web" marker of the folder a page lies in, made once a run.
    void MarkPublicFolder(const QString& page);

    const PendingSet& pendingAlpha() const { return m_pendingAlpha; }
    const PendingSet& pendingFirms() const { return m_pendingFirms; }
    const PendingSet& pendingGenres() const { return m_pendingGenres; }
    bool firmIndexDue() const { return m_firmIndexDue; }
    bool genreIndexDue() const { return m_genreIndexDue; }
    void addPendingAlpha(const QString& letter);
    void addPendingFirm(int id);
    void addPendingGenre(int id);
    // A page the run owed is written: kind "L", "S", "G", or "X" for an index page.
    void pagePaid(QChar kind, const QString& item);

private:
    static QString tableOf(const QString& kind);
    void addPending(PendingSet& set, QChar kind, const QString& item);
    void clearPending();

    db::Connection& m_c;
    const RegionWriter& m_regions;
    RunWrites* m_run = nullptr;
    PendingSet m_pendingAlpha;
    PendingSet m_pendingFirms;
    PendingSet m_pendingGenres;
    bool m_firmIndexDue = false;
    bool m_genreIndexDue = false;
    QSet<QString> m_markedFolders;
};

} // namespace vintora::export_
