#pragma once
#include <QList>
#include <QVariant>

class QSplitter;

namespace vintora::ui {

// The pane sizes a collector leaves in a splitter, kept in a layout and given back.
namespace PaneSizes {

// The panes' sizes as a layout value.
QVariant save(const QSplitter* splitter);

// Gives the panes the stored sizes (a negative size: no wish for that pane) once the splitter
// has its own size, since sizes set before the first layout are measured against nothing. Every
// pane keeps at least its minimum, so a layout never restores a pane to nothing.
void restore(QSplitter* splitter, const QList<int>& wanted);
void restore(QSplitter* splitter, const QVariant& stored);

// One pane's size, what it gains or gives taken from its neighbour (the next pane, or the one
// before the last), neither going below its minimum.
void setPane(QSplitter* splitter, int index, int size);
} // namespace PaneSizes

} // namespace vintora::ui
