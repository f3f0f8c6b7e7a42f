/*
 * Reads each template once a run and keeps its lines, gives the same lines to TemplateBytes so
 * that pages encode the lines they share with it only once, and remembers per template and marker
 * pair which lines hold a marker; clear() forgets all three.
 */
#include "export/templatecache.h"

#include "export/exportabort.h"
#include "platform/utf8.h"

namespace vintora::export_ {

const QStringList& TemplateCache::lines(const QString& file)
{
    auto it = m_templates.find(file);
    if (it == m_templates.end()) {
        QStringList lines;
        if (!readPageLines(file, lines))
            throw ExportAbort(S("Не удалось прочитать шаблон %1").arg(file));
        it = m_templates.insert(file, lines);
        // The lines given to m_bytes share their data with the copy kept here, so a page line
        // taken from this template is found by its data pointer.
        m_bytes.add(lines);
    }
    return it.value();
}

quint8 TemplateCache::regionKind(const QString& line, const QString& beginMarker, const QString& endMarker, bool comments)
{
    // The markers are comments: a line without "!" holds neither, and that is quick to see.
    if (comments && !line.contains(u'!'))
        return 0;
    // A line holding both markers counts as a begin (1).
    if (line.contains(beginMarker))
        return 1;
    return line.contains(endMarker) ? 2 : 0;
}

const QList<quint8>& TemplateCache::regions(const QString& file, const QString& begin, const QString& end,
                                            const QStringList& lines)
{
    for (const Regions& r : std::as_const(m_regions)) {
        if (r.file == file && r.begin == begin && r.end == end)
            return r.kinds;
    }
    const bool comments = begin.contains(u'!') && end.contains(u'!');
    QList<quint8> kinds;
    kinds.reserve(lines.size());
    for (const QString& line : lines)
        kinds << regionKind(line, begin, end, comments);
    m_regions.append({file, begin, end, kinds});
    return m_regions.constLast().kinds;
}

void TemplateCache::clear()
{
    m_templates.clear();
    m_bytes.clear();
    m_regions.clear();
}

} // namespace vintora::export_
