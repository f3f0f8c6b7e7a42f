/*
 * Sets up a flat tool button that takes its icon from the tool-bar images and hides its icon when
 * it has no caption. In no-click mode it ignores mouse presses, releases and key presses, passing
 * them to its parent.
 */
#include "shell/controls/tcobutton.h"

#include "shell/bases/tbasedatadm.h"

#include <QFontMetrics>
#include <QMouseEvent>

namespace vintora::shell {

TcoButton::TcoButton(QWidget* parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    setIconSize(QSize(16, 16));
    setFocusPolicy(Qt::TabFocus);
}

TcoButton::TcoButton(const QString& caption, int imageIndex, QWidget* parent)
    : TcoButton(parent)
{
    setText(caption);
    setImageIndex(imageIndex);
}

void TcoButton::setImageIndex(int index)
{
    m_imageIndex = index;
    // A negative index clears the icon, and a button with no caption shows its icon only; the
    // caption must be set first, as the two-argument constructor does.
    setIcon(index >= 0 ? TBASEDataDM::toolIcon(index) : QIcon());
    setToolButtonStyle(text().isEmpty() ? Qt::ToolButtonIconOnly : Qt::ToolButtonTextBesideIcon);
}

void TcoButton::setNoClick(bool noClick)
{
    m_noClick = noClick;
    // No-click buttons leave the tab order and lose hover highlighting; the three event handlers
    // below read m_noClick.
    setAutoRaise(true);
    setFocusPolicy(noClick ? Qt::NoFocus : Qt::TabFocus);
    setAttribute(Qt::WA_Hover, !noClick);
}

void TcoButton::setAutoSize(bool autoSize)
{
    m_autoSize = autoSize;
    if (autoSize)
        adjustSize();
}

int TcoButton::widthText() const
{
    return QFontMetrics(font()).horizontalAdvance(text());
}

void TcoButton::setAlignment(Qt::Alignment alignment)
{
    // Only AlignRight counts: it reverses the layout direction, putting the icon right of the
    // caption, and any other alignment gives left to right.
    setLayoutDirection(alignment & Qt::AlignRight ? Qt::RightToLeft : Qt::LeftToRight);
}

void TcoButton::mousePressEvent(QMouseEvent* event)
{
    if (m_noClick) {
        // An ignored event goes on to the parent widget, so the button itself neither presses nor
        // takes the key.
        event->ignore();
        return;
    }
    QToolButton::mousePressEvent(event);
}

void TcoButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_noClick) {
        event->ignore();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

void TcoButton::keyPressEvent(QKeyEvent* event)
{
    if (m_noClick) {
        event->ignore();
        return;
    }
    QToolButton::keyPressEvent(event);
}

} // namespace vintora::shell
