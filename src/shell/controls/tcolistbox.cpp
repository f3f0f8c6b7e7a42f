/*
 * A frameless list in the input colour, used as a log. Every add or update of the last line also
 * makes that line the current row.
 */
#include "shell/controls/tcolistbox.h"

#include "shell/controls/tcocolors.h"

#include <QEvent>

#include <QFontMetrics>

namespace vintora::shell {

TcoListBox::TcoListBox(QWidget* parent)
    : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    TcoColors::applyInput(this, false);
}

void TcoListBox::addLastLine(const QString& text)
{
    addItem(text);
    setCurrentRow(count() - 1);
}

void TcoListBox::updateLastLine(const QString& text)
{
    if (count() == 0) {
        addLastLine(text);
        return;
    }
    item(count() - 1)->setText(text);
    setCurrentRow(count() - 1);
}

void TcoListBox::horizontalLine()
{
    // The em dash width is at least 1, so the division is never by zero. A 300-pixel viewport and
    // a 12-pixel dash give 300/12-1 = 24 dashes, and the count is never below zero.
    const int dash = std::max(1, QFontMetrics(font()).horizontalAdvance(QChar(0x2014)));
    const int n = std::max(0, viewport()->width() / dash - 1);
    addLastLine(QString(n, QChar(0x2014)));
}

void TcoListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // Only enabled changes recolour the list; it has no read-only state.
    if (event->type() == QEvent::EnabledChange)
        TcoColors::applyInput(this, !isEnabled());
}

} // namespace vintora::shell
