/*
 * Implements the overlay frame: a raised panel with a content layout, a separator and a bottom bar
 * holding a cancel button, hidden until OpenFrame. OpenFrame grows the frame to its size hint,
 * raises the parent's minimum size, places the frame by its anchors below any top tool bar, locks
 * the parent through m_lock and shows the frame. While the frame is open, a filter on the parent
 * re-places it on every resize. CloseFrame unlocks, hides, runs the close notification and
 * restores focus; the cancel button and Escape both reach it through cancelClicked.
 */
#include "shell/bases/tbaserootfr.h"

#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QToolBar>
#include <QAction>
#include <QVBoxLayout>

namespace vintora::shell {

TBASERootFR::TBASERootFR(QWidget* owner, std::function<void()> onClose)
    : QFrame(owner)
    , m_onClose(std::move(onClose))
{
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    setAutoFillBackground(true);
    auto* all = new QVBoxLayout(this);
    all->setContentsMargins(4, 4, 4, 4);
    content = new QVBoxLayout;
    all->addLayout(content, 1);
    auto* line = new QFrame(this);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    all->addWidget(line);
    blButton = new QHBoxLayout;
    blButton->addStretch();
    btCancel = new TcoButton(QString(), TBASEDataDM::ToolCancel, this);
    btCancel->setObjectName(QStringLiteral("btCancel"));
    btCancel->setToolTip(QStringLiteral("Выход."));
    btCancel->setFixedSize(24, 24);
    blButton->addWidget(btCancel);
    all->addLayout(blButton);
    connect(btCancel, &QToolButton::clicked, this, [this] { cancelClicked(); });
    // Escape gives the frame up wherever its focus is.
    auto* escape = new QAction(this);
    escape->setShortcut(QKeySequence(Qt::Key_Escape));
    escape->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(escape);
    // Acts only while the frame is open, and goes through the virtual cancelClicked so descendants
    // can undo their edits first.
    connect(escape, &QAction::triggered, this, [this] {
        if (isOpen())
            cancelClicked();
    });
    if (owner)
        owner->installEventFilter(this);
    hide();
}

int TBASERootFR::topOffset() const
{
    QWidget* p = parentWidget();
    if (!p)
        return 0;
    int offset = 0;
    // Counts visible tool bars of the same window that start within 2 pixels of the parent's top
    // and are not inside this frame; the lowest bottom edge wins. A bar at y=0 and 26 high gives
    // 26.
    for (QToolBar* t : p->findChildren<QToolBar*>()) {
        if (!t->isVisible() || isAncestorOf(t) || t->window() != p->window())
            continue;
        const QRect g(t->mapTo(p, QPoint(0, 0)), t->size());
        if (g.top() <= 2)
            offset = std::max(offset, g.bottom() + 1);
    }
    return offset;
}

void TBASERootFR::place()
{
    QWidget* p = parentWidget();
    setGeometry(ui::FrameLock::place(geometry(), p->size(), m_anchors, topOffset()));
}

bool TBASERootFR::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize && isOpen())
        place();
    return QFrame::eventFilter(watched, event);
}

void TBASERootFR::OpenFrame()
{
    // Named after the descendant's class and a serial number, so several can coexist.
    if (objectName().isEmpty()) {
        static int serial = 0;
        const QString cls = QString::fromLatin1(metaObject()->className());
        setObjectName(cls.mid(cls.lastIndexOf(QLatin1Char(':')) + 1) + QString::number(++serial));
    }
    QWidget* p = parentWidget();
    if (sizeHint().height() > height() || sizeHint().width() > width())
        resize(std::max(width(), sizeHint().width()), std::max(height(), sizeHint().height()));
    // Keeps the parent at least 10 pixels larger than the frame, including the top offset, so the
    // frame cannot be squeezed out of the window; larger existing minimums are kept.
    p->setMinimumSize(std::max(p->minimumWidth(), width() + 10), std::max(p->minimumHeight(), height() + topOffset() + 10));
    place();
    m_lock.lock(p, this);
    show();
    raise();
    setFocus();
}

void TBASERootFR::CloseFrame()
{
    // Pending events are processed after hiding and before the notification runs; focus is
    // restored only after the notification.
    m_lock.unlock();
    hide();
    QApplication::processEvents();
    if (m_onClose)
        m_onClose();
    m_lock.restoreFocus();
}

void TBASERootFR::cancelClicked()
{
    CloseFrame();
}

QLabel* TBASERootFR::makeTitle(const QString& text)
{
    auto* title = new QLabel(text, this);
    title->setAlignment(Qt::AlignCenter);
    title->setAutoFillBackground(true);
    QPalette p = title->palette();
    p.setColor(QPalette::Window, palette().color(QPalette::Highlight));
    p.setColor(QPalette::WindowText, palette().color(QPalette::HighlightedText));
    title->setPalette(p);
    return title;
}

} // namespace vintora::shell
