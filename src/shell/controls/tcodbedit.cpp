#include "shell/controls/tcodbedit.h"

#include "platform/db/dataset.h"

namespace vintora::shell {

TcoDBEdit::TcoDBEdit(QWidget* parent)
    : TcoEdit(parent)
    , m_link(new ui::FieldLink([this](const QVariant& v, bool a) { showField(v, a); }, this))
{
    connect(this, &QLineEdit::textEdited, this, [this](const QString& text) { m_link->write(text); });
    connect(this, &QLineEdit::editingFinished, this, &TcoDBEdit::check);
}

void TcoDBEdit::bind(ui::DataSource* source, const QString& field)
{
    m_link->bind(source, field);
    limitLength();
}

void TcoDBEdit::limitLength()
{
    // Frames bind before their data sets open: the column's width is known only once it has
    // been read, so it is applied whenever the field is shown.
    db::DataSet* ds = m_link->dataSet();
    const int size = ds && ds->hasField(m_link->fieldName()) ? ds->fieldDef(m_link->fieldName()).size : 0;
    const int limit = size > 0 ? size : 32767;
    if (maxLength() != limit)
        setMaxLength(limit);
}

void TcoDBEdit::setReadOnly(bool readOnly)
{
    m_ownReadOnly = readOnly;
    TcoEdit::setReadOnly(m_ownReadOnly || m_link->fieldReadOnly());
}

void TcoDBEdit::showField(const QVariant& value, bool active)
{
    limitLength();
    const QString text = active ? value.toString() : QString();
    if (this->text() != text)
        setText(text);
    TcoEdit::setReadOnly(m_ownReadOnly || !active || m_link->fieldReadOnly());
}

} // namespace vintora::shell
