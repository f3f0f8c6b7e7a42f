/*
 * Ties a memo to one field of a data source through a FieldLink. The link calls showField with the
 * field's value and whether the field is active, and the user's edits are written back through the
 * link. The m_showing flag keeps the two directions apart, and the read-only state combines the
 * control's own setting with the field's state.
 */
#include "shell/controls/tcodbmemo.h"

namespace vintora::shell {

TcoDBMemo::TcoDBMemo(QWidget* parent)
    : TcoMemo(parent)
    , m_link(new ui::FieldLink([this](const QVariant& v, bool a) { showField(v, a); }, this))
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // setPlainText inside showField also fires textChanged; m_showing suppresses those calls, so
    // only the user's typing is written to the field.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_showing)
            m_link->write(toPlainText());
    });
}

void TcoDBMemo::bind(ui::DataSource* source, const QString& field)
{
    m_link->bind(source, field);
}

void TcoDBMemo::setReadOnly(bool readOnly)
{
    m_ownReadOnly = readOnly;
    TcoMemo::setReadOnly(m_ownReadOnly || m_link->fieldReadOnly());
}

void TcoDBMemo::showField(const QVariant& value, bool active)
{
    // An inactive field shows an empty text. The text is replaced only when it differs, so showing
    // the same value again leaves the cursor and scroll position alone.
    const QString text = active ? value.toString() : QString();
    if (toPlainText() != text) {
        m_showing = true;
        setPlainText(text);
        m_showing = false;
    }
    TcoMemo::setReadOnly(m_ownReadOnly || !active || m_link->fieldReadOnly());
}

} // namespace vintora::shell
