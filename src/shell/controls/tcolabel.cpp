/*
 * A caption label fixed at 20 pixels, right-aligned and vertically centred, that emits textChanged
 * from its own setText and measures its text width in its font.
 */
#include "shell/controls/tcolabel.h"

#include <QFontMetrics>

namespace vintora::shell {

TcoLabel::TcoLabel(const QString& text, QWidget* parent)
    : QLabel(text, parent)
{
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    setFixedHeight(20);
}

void TcoLabel::setText(const QString& text)
{
    QLabel::setText(text);
    emit textChanged(text);
}

int TcoLabel::widthText() const
{
    return QFontMetrics(font()).horizontalAdvance(text());
}

} // namespace vintora::shell
