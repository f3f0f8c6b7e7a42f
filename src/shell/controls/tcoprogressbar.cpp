/*
 * A progress bar whose text is drawn by a child label instead of the bar's own text. Every change
 * of value, caption, maximum or size calls refresh. refresh sets the label from labelText, resizes
 * it to fit and centres it vertically 4 pixels from the left edge.
 */
#include "shell/controls/tcoprogressbar.h"

#include <QApplication>
#include <QLabel>

namespace vintora::shell {

TcoProgressBar::TcoProgressBar(QWidget* parent)
    : QProgressBar(parent)
    , m_label(new QLabel(this))
{
    setTextVisible(false);
    setRange(0, 100);
    setValue(0);
    m_label->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_label->setAutoFillBackground(false);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Sets the initial grey, which is taken from the bar's disabled window-text colour at this
    // moment.
    setLabelBlack(false);
    connect(this, &QProgressBar::valueChanged, this, &TcoProgressBar::refresh);
    refresh();
}

QString TcoProgressBar::labelText(const QString& caption, int position, int maximum)
{
    if (maximum == 0)
        return caption;
    // This equals position/maximum as a percentage, rounded to a whole number: caption "Scan",
    // position 3 and maximum 4 give "Scan (75%)".
    const double done = (1.0 - double(maximum - position) / double(maximum)) * 100.0;
    return QStringLiteral("%1 (%2%)").arg(caption, QString::number(done, 'f', 0));
}

QString TcoProgressBar::labelText() const
{
    return labelText(m_caption, value(), maximum());
}

void TcoProgressBar::step()
{
    // The value is clamped at the maximum. processEvents lets the label repaint while long work
    // runs on the GUI thread.
    setValue(std::min(value() + 1, maximum()));
    refresh();
    QApplication::processEvents();
}

void TcoProgressBar::addMaximum(int n, const QString& caption)
{
    setMaximum(maximum() + n);
    // A null caption keeps the current one; an empty but non-null caption clears it.
    if (!caption.isNull())
        m_caption = caption;
    refresh();
}

void TcoProgressBar::setCaption(const QString& caption)
{
    m_caption = caption;
    refresh();
}

void TcoProgressBar::setPosition(int position)
{
    setValue(position);
    refresh();
}

void TcoProgressBar::setLabelBlack(bool on)
{
    m_labelBlack = on;
    QPalette p = m_label->palette();
    p.setColor(QPalette::WindowText, on ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::WindowText));
    m_label->setPalette(p);
}

void TcoProgressBar::refresh()
{
    m_label->setText(labelText());
    m_label->adjustSize();
    m_label->move(4, (height() - m_label->height()) / 2);
}

void TcoProgressBar::resizeEvent(QResizeEvent* event)
{
    QProgressBar::resizeEvent(event);
    refresh();
}

} // namespace vintora::shell
