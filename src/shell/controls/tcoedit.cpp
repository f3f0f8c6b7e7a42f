/*
 * A frameless line edit, 20 pixels high, whose colours follow its state. recolour asks TcoColors
 * for the input look, or for the other look when the edit is read-only or disabled. It runs after
 * construction, after setReadOnly and on enabled or read-only change events.
 */
#include "shell/controls/tcoedit.h"

#include "shell/controls/tcocolors.h"

#include <QEvent>

namespace vintora::shell {

TcoEdit::TcoEdit(QWidget* parent)
    : QLineEdit(parent)
{
    setFrame(false);
    setTextMargins(2, 0, 2, 0);
    setFixedHeight(20);
    recolour();
}

void TcoEdit::setReadOnly(bool readOnly)
{
    QLineEdit::setReadOnly(readOnly);
    recolour();
}

void TcoEdit::changeEvent(QEvent* event)
{
    QLineEdit::changeEvent(event);
    // Also when read-only is set through the QLineEdit interface.
    if (event->type() == QEvent::EnabledChange || event->type() == QEvent::ReadOnlyChange)
        recolour();
}

void TcoEdit::recolour()
{
    TcoColors::applyInput(this, isReadOnly() || !isEnabled());
}

} // namespace vintora::shell
