/*
 * Replaces Qt's tool tips with a single frameless label window. The constructor installs the
 * object as an application-wide event filter and records it as the instance. eventFilter turns
 * ToolTip events into showText calls, stores the entered widget's tool tip for currentHint, and
 * hides the window on leave, click, key or wheel. showText restyles, sizes and places the label
 * through placeHint, then starts a timer that hides it after HideAfter milliseconds, while a proxy
 * style supplies the tool-tip delays.
 */
#include "shell/controls/tcohint.h"

#include "shell/controls/tcocolors.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QToolTip>

namespace vintora::shell {

namespace {

// Points to the most recently constructed TcoHint. QPointer becomes null once that object is
// destroyed; instance then returns null and show falls back to QToolTip.
QPointer<TcoHint> g_hint;

// The wake-up delay of hints is a style hint; this keeps the application's style otherwise.
class HintTimingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        // Only the two tool-tip delay hints are overridden; every other style hint comes from the
        // wrapped style.
        if (hint == SH_ToolTip_WakeUpDelay)
            return TcoHint::WakeUpDelay;
        if (hint == SH_ToolTip_FallAsleepDelay)
            return 2000;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

TcoHint::TcoHint(QObject* parent)
    : QObject(parent)
    , m_window(new QLabel(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus))
{
    m_window->setObjectName(QStringLiteral("hiMainWindow"));
    m_window->setWordWrap(true);
    m_window->setMargin(3);
    m_window->setTextFormat(Qt::PlainText);
    m_window->setAttribute(Qt::WA_ShowWithoutActivating);
    m_hide.setSingleShot(true);
    connect(&m_hide, &QTimer::timeout, this, &TcoHint::hideText);
    applyLook();
    if (qApp) {
        // The style is wrapped only when the application style is not already a proxy, so a second
        // TcoHint adds no further layer. The wrapped style is a fresh instance of the current
        // style, created by name.
        if (!qobject_cast<QProxyStyle*>(QApplication::style()))
            QApplication::setStyle(new HintTimingStyle(QStyleFactory::create(QApplication::style()->name())));
        qApp->installEventFilter(this);
    }
    // Each newly constructed TcoHint replaces the previous one as the instance.
    g_hint = this;
}

TcoHint::~TcoHint()
{
    delete m_window;
}

TcoHint* TcoHint::instance()
{
    return g_hint.data();
}

void TcoHint::applyLook()
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPointSizeF(QApplication::font().pointSizeF());
    m_window->setFont(font);
    const QPalette app = QApplication::palette();
    // With SystemColor the palette's tool-tip colours are used. Otherwise the hint has the input
    // colour as background, window text as foreground and shadow as border.
    const QColor back = SystemColor ? app.color(QPalette::ToolTipBase) : TcoColors::inputColor();
    const QColor fore = SystemColor ? app.color(QPalette::ToolTipText) : app.color(QPalette::WindowText);
    const QColor border = SystemColor ? app.color(QPalette::ToolTipText) : app.color(QPalette::Shadow);
    m_window->setStyleSheet(QStringLiteral("QLabel { background: %1; color: %2; border: 1px solid %3; }")
                                .arg(back.name(), fore.name(), border.name()));
    // With AlphaBlend the opacity is 220/255, about 0.86.
    m_window->setWindowOpacity(AlphaBlend ? 220.0 / 255.0 : 1.0);
}

QPoint TcoHint::placeHint(const QPoint& pointer, const QSize& hint, const QRect& screen)
{
    const QPoint middle = screen.center();
    // QRect::center of a 1920×1080 screen at the origin is (959, 539). A pointer at (100, 100) is
    // upper left, so the gap is 6 and the hint goes to (106, 106). A pointer at (1800, 1000) with
    // a 300×50 hint is lower right, so the gap is 3 and the hint goes to (1497, 947). The result
    // is not clamped to the screen.
    const bool upper = pointer.y() <= middle.y();
    const bool left = pointer.x() <= middle.x();
    const int gap = upper ? 6 : 3;
    const int x = left ? pointer.x() + gap : pointer.x() - gap - hint.width();
    const int y = upper ? pointer.y() + gap : pointer.y() - gap - hint.height();
    return {x, y};
}

void TcoHint::showText(const QPoint& globalPos, const QString& text, QWidget* over)
{
    if (text.isEmpty()) {
        hideText();
        return;
    }
    // The look is reapplied on every show, so changes to SystemColor, AlphaBlend or the
    // application font take effect on the next hint.
    applyLook();
    // Hints are written with CR LF or CR alone between their lines.
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m_window->setText(lines);
    // Wrap only what is wider than the hint width.
    const QRect bound = m_window->fontMetrics().boundingRect(QRect(0, 0, HintWidth, 100000),
                                                             Qt::TextWordWrap, lines);
    const int width = bound.width() + 2 * (m_window->margin() + 1) + 2;
    const QSize size(width, m_window->heightForWidth(width));
    m_window->resize(size);
    // Uses the screen under the pointer, else the widget's screen, else the primary screen. With
    // no screen at all, placement uses a 1024×768 area.
    QScreen* screen = QGuiApplication::screenAt(globalPos);
    if (!screen)
        screen = over ? over->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    m_window->move(placeHint(globalPos, size, area));
    m_window->show();
    // The timer restarts on every show, so a hint stays for HideAfter milliseconds after its last
    // update.
    m_hide.start(HideAfter);
}

void TcoHint::hideText()
{
    m_hide.stop();
    m_window->hide();
}

bool TcoHint::isShown() const
{
    return m_window->isVisible();
}

QWidget* TcoHint::window() const
{
    return m_window;
}

QString TcoHint::text() const
{
    return m_window->text();
}

void TcoHint::show(const QPoint& globalPos, const QString& text, QWidget* over)
{
    // Static entry point for callers: uses the installed instance when there is one, otherwise
    // Qt's QToolTip.
    if (TcoHint* h = instance())
        h->showText(globalPos, text, over);
    else
        QToolTip::showText(globalPos, text, over);
}

namespace {
QString& currentHintText()
{
    // A function-local static shared by all instances; it is written only by eventFilter on Enter.
    static QString text;
    return text;
}
} // namespace

QString TcoHint::currentHint()
{
    return currentHintText();
}

bool TcoHint::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::Enter:
        // Every Enter into a widget other than the hint window overwrites the text, with an empty
        // text for widgets that have no tool tip.
        if (auto* w = qobject_cast<QWidget*>(watched); w && w != m_window)
            currentHintText() = w->toolTip();
        break;
    case QEvent::ToolTip: {
        auto* w = qobject_cast<QWidget*>(watched);
        if (!w || w == m_window)
            break;
        // A menu's hints are its actions' own, in the same window as every other hint.
        if (auto* menu = qobject_cast<QMenu*>(w)) {
            const auto* help = static_cast<QHelpEvent*>(event);
            // Only menus that show tool tips look up the action under the pointer. An action whose
            // tool tip is empty or equal to its icon text gets no hint. The event is consumed in
            // both cases, so Qt shows nothing for the menu.
            QAction* a = menu->toolTipsVisible() ? menu->actionAt(help->pos()) : nullptr;
            if (a && !a->toolTip().isEmpty() && a->toolTip() != a->iconText()) {
                showText(help->globalPos(), a->toolTip(), w);
                return true;
            }
            hideText();
            return true;
        }
        // A widget's own tool tip text (the way QWidget finds it); widgets that compute their
        // hints themselves (grids) get the event.
        if (!w->toolTip().isEmpty()) {
            showText(static_cast<QHelpEvent*>(event)->globalPos(), w->toolTip(), w);
            return true;
        }
        // Returning false from the base filter lets the widget handle the event itself.
        break;
    }
    case QEvent::Leave:
    case QEvent::MouseButtonPress:
    case QEvent::KeyPress:
    case QEvent::Wheel:
        // Events on the hint window itself do not hide it.
        if (m_window->isVisible() && watched != m_window)
            hideText();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace vintora::shell
