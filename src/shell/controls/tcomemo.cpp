/*
 * A frameless plain-text memo with an always-visible vertical scroll bar, whose colours follow its
 * state. recolour uses the read-only look when the memo is read-only or disabled, after
 * construction, setReadOnly and change events.
 */
#include "shell/controls/tcomemo.h"

#include "shell/controls/tcocolors.h"

#include <QEvent>

namespace vintora::shell {

TcoMemo::TcoMemo(QWidget* parent)
    : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    recolour();
}

void TcoMemo::setReadOnly(bool readOnly)
{
    QPlainTextEdit::setReadOnly(readOnly);
    recolour();
}

void TcoMemo::changeEvent(QEvent* event)
{
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
        recolour();
}

void TcoMemo::recolour()
{
    TcoColors::applyInput(this, isReadOnly() || !isEnabled());
}

} // namespace vintora::shell
