#pragma once
// The templates a run writes its pages from, read once a run: their lines, the lines' encoded
// bytes, and for each pair of region markers which lines hold them.
#include "export/sitetext.h"

#include <QHash>
#include <QList>
#include <QStringList>

namespace vintora::export_ {

class TemplateCache {
public:
    // The template's lines, read on first use (ExportAbort when it cannot be read).
    const QStringList& lines(const QString& file);
    bool contains(const QString& file) const { return m_templates.contains(file); }
    // For each line of a template, whether it holds the begin marker (1), the end marker (2)
    // or neither (0): found once for each template and pair of markers, not at every page.
    const QList<quint8>& regions(const QString& file, const QString& begin, const QString& end, const QStringList& lines);
    // A page's bytes; the lines it shares with a template are encoded once a run.
    QByteArray encode(const QStringList& lines) const { return m_bytes.encode(lines); }
    void clear();

    // 1: the line holds the begin marker, 2: the end marker, 0: neither.
    static quint8 regionKind(const QString& line, const QString& beginMarker, const QString& endMarker, bool comments);

private:
    QHash<QString, QStringList> m_templates;
    TemplateBytes m_bytes;
    struct Regions {
        QString file, begin, end;
        QList<quint8> kinds;
    };
    QList<Regions> m_regions;
};

} // namespace vintora::export_
