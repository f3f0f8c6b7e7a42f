/*
 * Builds a fixed 288 by 192 grey splash window with a wait cursor, a bold title and a monospace
 * version line, centred on the primary screen. resizeEvent places both labels across the full
 * width.
 */
#include "shell/app/tsplashfm.h"

#include "platform/os/system.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>

namespace vintora::shell {

TSplashFM::TSplashFM(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("SplashFM"));
    setFixedSize(288, 192);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    p.setColor(QPalette::WindowText, Qt::white);
    setPalette(p);
    setCursor(Qt::WaitCursor);
    laTitle = new QLabel(QStringLiteral("Vintora"), this);
    QFont t = laTitle->font();
    t.setBold(true);
    t.setPixelSize(20);
    laTitle->setFont(t);
    laTitle->setAlignment(Qt::AlignCenter);
    laVersion = new QLabel(os::getVersionCaption(QStringLiteral("Версия "), true), this);
    QFont v(QStringLiteral("Monospace"));
    v.setStyleHint(QFont::TypeWriter);
    v.setPixelSize(13);
    laVersion->setFont(v);
    laVersion->setAlignment(Qt::AlignCenter);
    // Without a primary screen the window stays at its default position.
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->geometry().center() - rect().center());
}

void TSplashFM::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    laTitle->setGeometry(0, 8, width(), 30);
    // The version line sits 24 pixels above the bottom: at the fixed height of 192 its top is at
    // 168.
    laVersion->setGeometry(0, height() - 24, width(), 20);
}

} // namespace vintora::shell
