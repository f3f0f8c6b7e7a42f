/*
 * A combo that lists the rows of a separate lookup data set and stores the chosen row's key in a
 * field bound through a FieldLink. reload builds a flat model of display texts and keys, then
 * selects the current key again. setKeyValue selects by comparing keys as strings. User picks
 * arrive through activated and chosen, which write the key to the link. m_showing is set around
 * selections made by the code itself, so only the user's changes emit keyChanged from
 * currentIndexChanged. Escape clears the key, and read-only blocks every change.
 */
#include "shell/controls/tcodblookupcombo.h"

#include <QAbstractListModel>

#include "shell/controls/popupescape.h"
#include "shell/controls/tcocolors.h"

#include <QEvent>
#include <QKeyEvent>

namespace vintora::shell {

TcoDBLookupCombo::TcoDBLookupCombo(QWidget* parent)
    : QComboBox(parent)
    , m_link(new ui::FieldLink([this](const QVariant& v, bool a) { showField(v, a); }, this))
{
    setEditable(false);
    setMaxVisibleItems(8);
    keepEscapeInPopup(this);
    // Its width is not measured on every row: a list of every performer would take a second.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(16);
    setFixedHeight(22);
    // activated fires only on a user's choice, unlike currentIndexChanged, so only a choice writes
    // to the field.
    connect(this, qOverload<int>(&QComboBox::activated), this, &TcoDBLookupCombo::chosen);
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (!m_showing)
            emit keyChanged(keyValue());
    });
    recolour();
}

void TcoDBLookupCombo::bind(ui::DataSource* source, const QString& field)
{
    m_link->bind(source, field);
}

void TcoDBLookupCombo::setLookupSource(ui::DataSource* source)
{
    // Both connections to the previous lookup source are dropped, so an old data set can no longer
    // reload this combo.
    disconnect(m_lookupReset);
    disconnect(m_lookupSwap);
    m_lookup = source;
    if (source) {
        // When the source swaps its data set, the rowsReset connection moves to the new set and
        // the list is rebuilt at once.
        auto relink = [this] {
            disconnect(m_lookupReset);
            if (db::DataSet* ds = m_lookup ? m_lookup->dataSet() : nullptr)
                m_lookupReset = connect(ds, &db::DataSet::rowsReset, this, &TcoDBLookupCombo::reload);
            reload();
        };
        m_lookupSwap = connect(source, &ui::DataSource::dataSetChanged, this, relink);
        relink();
    } else {
        reload();
    }
}

namespace {
// The rows of a lookup as the combo lists them: a text and a key each, held in two arrays, so a
// list of a hundred thousand performers is built without an item object per row.
class LookupListModel : public QAbstractListModel {
public:
    LookupListModel(QStringList texts, QVariantList keys, QObject* parent)
        : QAbstractListModel(parent), m_texts(std::move(texts)), m_keys(std::move(keys))
    {
    }
    // A flat list: any valid parent has no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_texts.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= m_texts.size())
            return {};
        if (role == Qt::DisplayRole || role == Qt::EditRole)
            return m_texts.at(index.row());
        // UserRole is the role QComboBox::itemData reads by default, so itemData(i) gives the
        // row's key.
        if (role == Qt::UserRole)
            return m_keys.at(index.row());
        return {};
    }

private:
    QStringList m_texts;
    QVariantList m_keys;
};
} // namespace

void TcoDBLookupCombo::reload()
{
    // While linked, the field's value is kept; unlinked, the key shown now is kept, so a reload
    // does not lose the selection.
    const QVariant current = m_link->isActive() ? m_link->value() : keyValue();
    m_showing = true;
    QStringList texts;
    QVariantList keys;
    // The empty entry, when its text is set, is always row 0 and carries m_emptyValue as its key.
    if (!m_displayEmpty.isEmpty()) {
        texts << m_displayEmpty;
        keys << m_emptyValue;
    }
    db::DataSet* ds = m_lookup ? m_lookup->dataSet() : nullptr;
    if (ds && ds->isActive() && ds->hasField(m_lookupField)) {
        const int key = ds->fieldIndex(m_lookupField);
        QList<int> shown;
        for (const QString& f : m_lookupDisplay.split(m_delimiter, Qt::SkipEmptyParts)) {
            const int i = ds->fieldIndex(f.trimmed());
            if (i >= 0)
                shown << i;
        }
        if (shown.isEmpty())
            shown << (ds->fieldCount() > 1 && key == 0 ? 1 : 0);
        const QString joint = m_listStyle == ListStyle::Delimited ? QStringLiteral(" | ") : QStringLiteral(" ");
        texts.reserve(texts.size() + ds->recordCount());
        keys.reserve(keys.size() + ds->recordCount());
        for (int r = 0; r < ds->recordCount(); ++r) {
            if (shown.size() == 1) {
                texts << ds->rowValue(r, shown.first()).toString();
            } else {
                QStringList parts;
                for (int i : shown)
                    parts << ds->rowValue(r, i).toString();
                texts << parts.join(joint);
            }
            keys << ds->rowValue(r, key);
        }
    }
    // The combo deletes the model it held (its own child).
    setModel(new LookupListModel(std::move(texts), std::move(keys), this));
    m_showing = false;
    // The row the key sat in may have moved, so it is looked up again in the new list.
    setKeyValue(current);
}

QVariant TcoDBLookupCombo::keyValue() const
{
    const int i = currentIndex();
    // With no row selected, the key is m_emptyValue.
    return i < 0 ? m_emptyValue : itemData(i);
}

void TcoDBLookupCombo::setKeyValue(const QVariant& key)
{
    m_showing = true;
    int index = -1;
    if (!key.isNull()) {
        for (int i = 0; i < count(); ++i) {
            // Comparing as strings lets an integer key 5 match a stored "5". A key found in no row
            // leaves nothing selected.
            if (itemData(i).toString() == key.toString()) {
                index = i;
                break;
            }
        }
    } else if (!m_displayEmpty.isEmpty()) {
        index = 0;
    }
    setCurrentIndex(index);
    m_showing = false;
}

void TcoDBLookupCombo::showField(const QVariant& value, bool active)
{
    setKeyValue(active ? value : QVariant());
    recolour();
}

void TcoDBLookupCombo::chosen(int index)
{
    if (m_readOnly || index < 0)
        return;
    QVariant key = itemData(index);
    // An empty string and m_emptyValue are both stored as null, so the field never holds the
    // placeholder key.
    if (m_emptyStrIsNull && key.toString().isEmpty())
        key = QVariant();
    if (key == m_emptyValue)
        key = QVariant();
    m_link->write(key);
    emit keyChanged(keyValue());
}

bool TcoDBLookupCombo::event(QEvent* event)
{
    // Escape clears a combo that shows a value before the frame around it may cancel; an empty
    // combo leaves the key to the frame.
    if (event->type() == QEvent::ShortcutOverride && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape &&
        m_escapeClear && !m_readOnly && !keyValue().isNull() && keyValue() != m_emptyValue) {
        event->accept();
        return true;
    }
    return QComboBox::event(event);
}

void TcoDBLookupCombo::keyPressEvent(QKeyEvent* event)
{
    // Read-only swallows every key, so the keyboard cannot change the selection either.
    if (m_readOnly)
        return;
    if (event->key() == Qt::Key_Escape && m_escapeClear) {
        // Selects the empty entry when one exists, otherwise no row, and stores null in the field.
        setCurrentIndex(m_displayEmpty.isEmpty() ? -1 : 0);
        m_link->write(QVariant());
        emit keyChanged(keyValue());
        return;
    }
    QComboBox::keyPressEvent(event);
}

void TcoDBLookupCombo::showPopup()
{
    if (!m_readOnly)
        QComboBox::showPopup();
}

void TcoDBLookupCombo::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // A read-only combo also gives up focus, so tabbing passes it by.
    setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    recolour();
}

void TcoDBLookupCombo::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        recolour();
}

void TcoDBLookupCombo::recolour()
{
    // Bound to a field the client may not change, it is painted read-only too.
    TcoColors::applyInput(this, m_readOnly || !isEnabled() || (m_link->dataSource() && m_link->fieldReadOnly()));
}

} // namespace vintora::shell
