/*
 * Builds the error dialog and switches it between a short form, with the message alone, and a full
 * form that adds the selectable details label. setFullShown is the one place that shows or hides
 * the details and sets the switch button's caption, and it ends by laying the window out again.
 * applyOptions reads address, so address has to be set before the call for the send button to
 * become enabled. The exit and send buttons only emit signals for the owner to act on, while
 * continue accepts the dialog.
 */
#include "shell/app/terrorfr.h"

#include <QLayout>

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

namespace vintora::shell {

TErrorFR::TErrorFR(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("ErrorFR"));
    setWindowTitle(QApplication::applicationName() + QStringLiteral(" [ошибка]"));
    auto* icon = new QLabel(this);
    icon->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxCritical).pixmap(32, 32));
    icon->setAlignment(Qt::AlignTop);
    laMessage = new QLabel(this);
    laMessage->setObjectName(QStringLiteral("laMessage"));
    laMessage->setWordWrap(true);
    laFull = new QLabel(this);
    laFull->setObjectName(QStringLiteral("laFull"));
    laFull->setWordWrap(true);
    laFull->setTextInteractionFlags(Qt::TextSelectableByMouse);
    btContinue = new QPushButton(QStringLiteral("Продолжить"), this);
    btContinue->setToolTip(QStringLiteral("Продолжить выполнение программы."));
    btExit = new QPushButton(QStringLiteral("Выход"), this);
    btExit->setToolTip(QStringLiteral("Прекратить выполнение программы."));
    btMail = new QPushButton(QStringLiteral("Отправить"), this);
    btMail->setToolTip(QStringLiteral("Отправить сообщение\r\nв службу поддержки."));
    // The switch button gets its caption and tooltip from setFullShown, not here.
    btSwitch = new QPushButton(this);

    auto* text = new QVBoxLayout;
    text->setSpacing(4);
    text->addWidget(laMessage);
    text->addWidget(laFull);
    auto* top = new QHBoxLayout;
    top->addWidget(icon);
    top->addLayout(text, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(btSwitch);
    buttons->addWidget(btMail);
    buttons->addStretch();
    buttons->addWidget(btContinue);
    buttons->addWidget(btExit);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(buttons);
    // 456 is the width that layOut keeps for the message; layOut then sets the height from the
    // content.
    resize(456, 94);

    connect(btContinue, &QPushButton::clicked, this, &QDialog::accept);
    connect(btExit, &QPushButton::clicked, this, &TErrorFR::exitRequested);
    connect(btMail, &QPushButton::clicked, this, &TErrorFR::sendRequested);
    connect(btSwitch, &QPushButton::clicked, this, [this] { setFullShown(!m_full); });
}

void TErrorFR::applyOptions(bool sendMail, bool showFull, bool terminate)
{
    // Sending needs both the option and an address: with an empty address the button stays
    // disabled even when sendMail is true.
    btMail->setEnabled(sendMail && !address.isEmpty());
    btSwitch->setVisible(showFull);
    // With showFull false, both the details and the switch button are hidden, so the full form
    // cannot be reached.
    setFullShown(showFull);
    // With terminate set, exit is the only way out of the dialog.
    btContinue->setVisible(!terminate);
}

void TErrorFR::setFullShown(bool shown)
{
    m_full = shown;
    laFull->setVisible(shown);
    if (shown) {
        btSwitch->setText(QStringLiteral("Кратко"));
        btSwitch->setToolTip(QStringLiteral("Только сообщение об ошибке."));
    } else {
        btSwitch->setText(QStringLiteral("Подробно"));
        btSwitch->setToolTip(QStringLiteral("Дополнительная информация\r\n(иерархия объектов и сообщение)."));
    }
    layOut();
}

void TErrorFR::layOut()
{
    // Keeps the window near its 456-pixel start width: the message gets that width less its own
    // left offset and a 16-pixel margin. For example, a label at x 48 gets a minimum of 392.
    laMessage->setMinimumWidth(456 - laMessage->x() - 16);
    // The hidden details' room is given back now, not at the layout's next turn.
    if (layout()) {
        layout()->invalidate();
        layout()->activate();
    }
    // The window shrinks or grows to the new hint, so hiding the details makes it shorter.
    resize(sizeHint());
}

QString TErrorFR::mailBody() const
{
    // Blank lines separate the message, the details and the owner line; the details are included
    // even while they are hidden.
    return laMessage->text() + QStringLiteral("\r\n\r\n") + laFull->text() + QStringLiteral("\r\n\r\n") + owner;
}

} // namespace vintora::shell
