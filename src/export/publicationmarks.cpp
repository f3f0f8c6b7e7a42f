/*
 * Tracks the publication marks of catalogue objects and the letter, firm and genre pages a run
 * still owes. While beginRun has set a run, marks, links and owed-page changes are queued on
 * RunWrites; a queued change that must wait for a page carries the RegionWriter's writing state.
 * With no run, each change goes straight to the catalogue. Owed pages are held in case-insensitive
 * sets that loadOwedPages refills from the catalogue, and both beginRun and endRun empty them.
 */
#include "export/publicationmarks.h"

#include "export/encyclroutines.h"
#include "export/exportabort.h"
#include "export/regionwriter.h"
#include "export/runwrites.h"
#include "platform/db/routines.h"
#include "platform/utf8.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

namespace vintora::export_ {

void PublicationMarks::clearPending()
{
    m_pendingAlpha.clear();
    m_pendingFirms.clear();
    m_pendingGenres.clear();
    m_firmIndexDue = m_genreIndexDue = false;
}

void PublicationMarks::beginRun(RunWrites* run)
{
    clearPending();
    m_markedFolders.clear();
    m_run = run;
}

void PublicationMarks::endRun()
{
    clearPending();
    m_run = nullptr;
}

QString PublicationMarks::tableOf(const QString& kind)
{
    if (kind == QLatin1String("A"))
        return QStringLiteral("Album");
    if (kind == QLatin1String("G"))
        return QStringLiteral("Genre");
    if (kind == QLatin1String("P"))
        return QStringLiteral("Performer");
    if (kind == QLatin1String("S"))
        return QStringLiteral("Firm");
    return {};
}

void PublicationMarks::ResetPublication(const QString& kind, int id)
{
    const QString table = tableOf(kind);
    if (table.isEmpty())
        return;
    // writing() tells RunWrites whether a page writer is running, so the cleared mark waits for
    // that writer's pages.
    if (m_run)
        m_run->clearMark(table, id, m_regions.writing());
    else
        clearPublication(m_c, table, id);
}

void PublicationMarks::MarkPublication(const QString& kind, int id, bool spread)
{
    const QString table = tableOf(kind);
    if (table.isEmpty())
        return;
    const int n = spread ? QRandomGenerator::global()->bounded(1, 30) : 0;
    if (m_run)
        m_run->setMark(table, id, n);
    else
        setPublication(m_c, table, id, n);
}

void PublicationMarks::AddLastLink(const QString& link, bool main)
{
    if (m_run) {
        m_run->addLastLink(link, main, m_regions.writing());
        return;
    }
    db::callRoutine(m_c, QStringLiteral("EncyclPublicateLastInsert"),
                    {{QStringLiteral("@LNK"), link}, {QStringLiteral("@MAIN"), main}});
}

void PublicationMarks::MarkPublicFolder(const QString& page)
{
    QString folder = QFileInfo(page).path() + u'/';
    // A folder whose last part is one character counts as its parent: for page a/b/x.html the path
    // a/b/ has '/' third from the end, so the marker goes into a/.
    if (folder.size() >= 3 && folder.at(folder.size() - 3) == u'/')
        folder.chop(2);
    const QString marker = folder + QStringLiteral("_public.web");
    if (m_markedFolders.contains(marker))
        return;
    if (!QFileInfo::exists(marker)) {
        QDir().mkpath(folder);
        QFile f(marker);
        if (!f.open(QIODevice::WriteOnly))
            throw ExportAbort(S("Для файла %1 произошла ошибка создания папки").arg(marker));
    }
    m_markedFolders.insert(marker);
}

void PublicationMarks::addPending(PendingSet& set, QChar kind, const QString& item)
{
    // The set holds one entry per text regardless of case, so an item already loaded or added is
    // not queued for the catalogue again.
    if (!set.insert(item).second)
        return;
    if (m_run)
        m_run->addPending(kind, item);
    bool* indexDue = kind == u'S' ? &m_firmIndexDue : kind == u'G' ? &m_genreIndexDue : nullptr;
    // The first firm or genre page owed also owes that kind's index page, queued once as X with
    // the kind letter.
    if (indexDue && !*indexDue) {
        *indexDue = true;
        if (m_run)
            m_run->addPending(u'X', QString(kind));
    }
}

void PublicationMarks::pagePaid(QChar kind, const QString& item)
{
    if (m_run)
        m_run->removePending(kind, item, m_regions.writing());
}

void PublicationMarks::loadOwedPages()
{
    // Unknown kinds, and X items other than S or G, are ignored; nothing is queued, since these
    // rows are already in the catalogue.
    for (const auto& [kind, item] : readPendingPages(m_c)) {
        if (kind == u'L')
            m_pendingAlpha.insert(item);
        else if (kind == u'S')
            m_pendingFirms.insert(item);
        else if (kind == u'G')
            m_pendingGenres.insert(item);
        else if (kind == u'X' && item == QLatin1String("S"))
            m_firmIndexDue = true;
        else if (kind == u'X' && item == QLatin1String("G"))
            m_genreIndexDue = true;
    }
}

void PublicationMarks::addPendingAlpha(const QString& letter)
{
    addPending(m_pendingAlpha, u'L', letter);
}

void PublicationMarks::addPendingFirm(int id)
{
    addPending(m_pendingFirms, u'S', QString::number(id));
}

void PublicationMarks::addPendingGenre(int id)
{
    addPending(m_pendingGenres, u'G', QString::number(id));
}

} // namespace vintora::export_
