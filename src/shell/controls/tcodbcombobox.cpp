/*
 * Binds a non-editable combo box to a field. The field link calls showField to select the item
 * matching the stored text, and user activation goes through choose, which writes the matching
 * value and selects the item only after the write succeeds. m_showing marks selections made by
 * code. Read-only mode blocks the popup, the wheel and every key but Tab and Backtab, and colours
 * the combo with the button face.
 */
#include "shell/controls/tcodbcombobox.h"

#include "shell/controls/popupescape.h"
#include "shell/controls/tcocolors.h"

#include <QEvent>
#include <QKeyEvent>

namespace vintora::shell {

TcoDBComboBox::TcoDBComboBox(QWidget* parent)
    : QComboBox(parent)
    , m_link(new ui::FieldLink([this](const QVariant& v, bool a) { showField(v, a); }, this))
{
    setEditable(false);
    setFixedHeight(22);
    keepEscapeInPopup(this);
    connect(this, qOverload<int>(&QComboBox::activated), this, &TcoDBComboBox::choose);
    recolour();
}

void TcoDBComboBox::bind(ui::DataSource* source, const QString& field)
{
    m_link->bind(source, field);
}

void TcoDBComboBox::setItems(const QStringList& items)
{
    m_showing = true;
    clear();
    addItems(items);
    m_showing = false;
    // Clearing dropped the selection, so the refresh selects the item for the field's current
    // value again.
    m_link->refresh();
}

void TcoDBComboBox::setValues(const QStringList& values)
{
    m_values = values;
    m_link->refresh();
}

void TcoDBComboBox::setItemsAndValues(const QStringList& items, const QStringList& values)
{
    m_values = values;
    // The values are set first, so the refresh inside setItems matches against the new list.
    setItems(items);
}

QStringList TcoDBComboBox::items() const
{
    QStringList list;
    for (int i = 0; i < count(); ++i)
        list << itemText(i);
    return list;
}

void TcoDBComboBox::choose(int index)
{
    if (m_showing || index < 0 || index >= count())
        return;
    // A read-only combo or field refuses the choice, and the refresh puts back the selection for
    // the field's value.
    if (m_readOnly || (m_link->dataSource() && m_link->fieldReadOnly())) {
        m_link->refresh();
        return;
    }
    // With items Yes/No and values 1/0, choosing index 1 stores "0", or "No" with values off. An
    // index past the end of m_values stores an empty string, and a set empty value is written as
    // null.
    const QString stored = m_enableValues ? m_values.value(index) : itemText(index);
    // A field that refuses the value keeps showing what it holds.
    if (!m_link->write(stored == m_emptyValue && !m_emptyValue.isEmpty() ? QVariant() : QVariant(stored))) {
        m_link->refresh();
        return;
    }
    m_showing = true;
    setCurrentIndex(index);
    m_showing = false;
}

void TcoDBComboBox::showField(const QVariant& value, bool active)
{
    m_showing = true;
    int index = -1;
    if (active && !value.isNull()) {
        const QString text = value.toString();
        // Text found in neither list gives index -1, which shows no item.
        index = m_enableValues ? int(m_values.indexOf(text)) : findText(text);
        if (text == m_emptyValue && !m_emptyValue.isEmpty())
            index = -1;
    }
    setCurrentIndex(index);
    m_showing = false;
    recolour();
}

void TcoDBComboBox::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    recolour();
}

void TcoDBComboBox::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void TcoDBComboBox::keyPressEvent(QKeyEvent* event)
{
    // Tab and Backtab still move focus out of a read-only combo.
    if (m_readOnly && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab)
        return;
    QComboBox::keyPressEvent(event);
}

void TcoDBComboBox::wheelEvent(QWheelEvent* event)
{
    if (!m_readOnly)
        QComboBox::wheelEvent(event);
}

void TcoDBComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        recolour();
}

void TcoDBComboBox::recolour()
{
    // An unbound combo (not yet given its source) keeps the input colour.
    const bool inactive = m_readOnly || !isEnabled() || (m_link->dataSource() && m_link->fieldReadOnly());
    TcoColors::applyInput(this, inactive);
    QPalette p = palette();
    // The button colour is set too, so the closed combo's face matches its background state.
    p.setColor(QPalette::Button, inactive ? TcoColors::buttonFace() : TcoColors::inputColor());
    setPalette(p);
}

} // namespace vintora::shell
