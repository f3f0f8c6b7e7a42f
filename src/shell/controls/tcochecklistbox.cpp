/*
 * Makes a frameless list whose rows carry check boxes, with the input colour as its background
 * while enabled and the button face while disabled.
 */
#include "shell/controls/tcochecklistbox.h"

#include "shell/controls/tcocolors.h"

#include <QEvent>

namespace vintora::shell {

TcoCheckListBox::TcoCheckListBox(QWidget* parent)
    : QListWidget(parent)
{
    setFrameShape(QFrame::NoFrame);
    TcoColors::applyInput(this, false);
}

QListWidgetItem* TcoCheckListBox::addCheckItem(const QString& text, bool checked)
{
    auto* item = new QListWidgetItem(text, this);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    return item;
}

bool TcoCheckListBox::isChecked(int row) const
{
    const QListWidgetItem* i = item(row);
    // A row out of range reads as unchecked, and setChecked ignores it.
    return i && i->checkState() == Qt::Checked;
}

void TcoCheckListBox::setChecked(int row, bool checked)
{
    if (QListWidgetItem* i = item(row))
        i->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TcoCheckListBox::changeEvent(QEvent* event)
{
    QListWidget::changeEvent(event);
    // The constructor colours the list only once, so each enabled change repaints it here to keep
    // the background in step.
    if (event->type() == QEvent::EnabledChange)
        TcoColors::applyInput(this, !isEnabled());
}

} // namespace vintora::shell
