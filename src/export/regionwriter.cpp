#include "export/regionwriter.h"

#include "export/exportabort.h"
#include "export/pagefilewriter.h"
#include "export/runwrites.h"
#include "platform/utf8.h"

#include <QDir>
#include <QFileInfo>
#include <optional>

namespace vintora::export_ {

void RegionWriter::beginRun(RunWrites* run)
{
    m_templates.clear();
    m_folders.clear();
    m_pending.clear();
    m_pendingOrder.clear();
    m_writerDepth = 0;
    m_written.clear();
    m_filesWritten = 0;
    m_filesUnchanged = 0;
    m_writeFailureTold = false;
    m_run = run;
}

void RegionWriter::endRun()
{
    m_templates.clear();
    flushPending();
    m_writerDepth = 0;
    m_run = nullptr;
}

void RegionWriter::countFiles(int written, int unchanged)
{
    m_filesWritten += written;
    m_filesUnchanged += unchanged;
}

void RegionWriter::writeRegion(const QString& target, const QString& beginMarker, const QString& endMarker,
                               bool fromTemplate, const QString& templateFile, const QStringList& lines)
{
    QStringList source;
    const QList<quint8>* kinds = nullptr;
    if (fromTemplate || !pageExists(target)) {
        if (templateFile.isEmpty() || (!m_templates.contains(templateFile) && !QFileInfo(templateFile).isFile()))
            throw ExportAbort(S("Для файла %1 отсутсвует шаблон %2").arg(target, templateFile));
        // A run reads each template once; a single page reads it afresh.
        if (m_run) {
            source = m_templates.lines(templateFile);
            kinds = &m_templates.regions(templateFile, beginMarker, endMarker, source);
        } else if (!readPageLines(templateFile, source)) {
            throw ExportAbort(S("Не удалось прочитать шаблон %1").arg(templateFile));
        }
    } else if (const auto it = m_pending.constFind(target); it != m_pending.constEnd()) {
        source = it.value();
    } else if (!readPageLines(target, source)) {
        throw ExportAbort(S("Не удалось прочитать файл %1").arg(target));
    }

    QStringList result;
    result.reserve(source.size() + lines.size());
    bool inside = false;
    const bool comments = beginMarker.contains(u'!') && endMarker.contains(u'!');
    for (qsizetype i = 0; i < source.size(); ++i) {
        const QString& line = source.at(i);
        const quint8 kind = kinds ? kinds->at(i) : TemplateCache::regionKind(line, beginMarker, endMarker, comments);
        if (kind == 1) {
            result << line;
            result << lines;
            inside = true;
        } else if (kind == 2) {
            result << line;
            inside = false;
        } else if (!inside) {
            result << line;
        }
    }
    if (inside)
        throw ExportAbort(S("В файле %1 отсутствует разделитель %2").arg(target, endMarker));

    ensureFolder(target);
    if (m_writerDepth > 0) {
        if (!m_pending.contains(target))
            m_pendingOrder << target;
        m_pending.insert(target, result);
    } else {
        if (m_run && m_run->hasSetMarks())
            m_run->commitSetMarks();
        writeLines(target, result);
    }
    if (m_run && m_recordWritten)
        m_written << target;
}

void RegionWriter::ensureFolder(const QString& file)
{
    // Remembered by the path as written up to its last slash: the same text is the same
    // folder, and looking it up costs no path cleaning for each of a run's pages.
    const QString written = file.left(file.lastIndexOf(u'/') + 1);
    if (m_folders.contains(written))
        return;
    if (!QDir().mkpath(QFileInfo(file).absolutePath()))
        throw ExportAbort(S("Для файла %1 произошла ошибка создания папки").arg(file));
    if (m_run && !written.isEmpty())
        m_folders.insert(written);
}

bool RegionWriter::pageExists(const QString& path) const
{
    if (m_pending.contains(path))
        return true;
    if (m_run)
        m_run->files().settle(path);
    return QFileInfo::exists(path);
}

const QStringList* RegionWriter::heldPage(const QString& path) const
{
    const auto it = m_pending.constFind(path);
    return it == m_pending.constEnd() ? nullptr : &it.value();
}

void RegionWriter::flushPending()
{
    if (m_run && !m_pendingOrder.isEmpty() && m_run->hasSetMarks())
        m_run->commitSetMarks();
    const QStringList order = m_pendingOrder;
    const QHash<QString, QStringList> pages = m_pending;
    m_pendingOrder.clear();
    m_pending.clear();
    for (const QString& path : order)
        writeLines(path, pages.value(path));
    if (m_run)
        m_run->writerCallDone();
}

void RegionWriter::dropPending()
{
    m_pending.clear();
    m_pendingOrder.clear();
}

void RegionWriter::writerFailed()
{
    dropPending();
    if (m_run)
        m_run->writerCallFailed();
}

void RegionWriter::writeLines(const QString& target, const QStringList& lines)
{
    writeBytes(target, m_templates.encode(lines));
}

void RegionWriter::saveFile(const QString& path, const QByteArray& bytes)
{
    ensureFolder(path);
    writeBytes(path, bytes);
}

void RegionWriter::writeBytes(const QString& target, const QByteArray& bytes)
{
    // A run writes nothing after a file it could not write, and stops; the marks of the pages
    // that are not on disk stay (RunWrites). Outside a run each file stands alone.
    // A run's files are written behind it: a failure is told at the next file, or when the
    // run waits for them at its end (settleFiles).
    PageFileWriter single;
    PageFileWriter& files = m_run ? m_run->files() : single;
    files.put(target, bytes);
    if (!m_run)
        countFiles(single.written(), single.unchanged());
    tellWriteFailure(files);
}

void RegionWriter::tellWriteFailure(const PageFileWriter& files)
{
    const std::optional<PageFileWriter::Failure> failure = files.failure();
    if (!failure)
        return;
    if (m_run) {
        if (m_writeFailureTold)
            return; // the run has stopped for it already
        m_writeFailureTold = true;
    }
    throw ExportAbort(S("Не удалось записать файл %1").arg(failure->path));
}

void RegionWriter::settleFiles()
{
    if (!m_run)
        return;
    flushPending();
    m_run->files().finish();
    tellWriteFailure(m_run->files());
}

} // namespace vintora::export_
