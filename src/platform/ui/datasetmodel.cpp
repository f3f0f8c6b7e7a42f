/*
 * Presents a db::DataSet as a flat table for views. setDataSet wires the data set's row signals to
 * the model's begin and end notifications, and reset rebuilds the column list from the data set's
 * fields whenever no explicit columns were given. Each cell finds its field index from the
 * column's field name, then reads the value from the stored rows, or from the data set's current
 * values for the row being inserted. Headers combine the column title with sort markers set from
 * outside. Display text, check states, pictures and alignment all come from each column's
 * GridColumn settings.
 */
#include "platform/ui/datasetmodel.h"

#include <QLocale>

namespace vintora::ui {

DataSetModel::DataSetModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void DataSetModel::setDataSet(db::DataSet* dataSet)
{
    // Links to a previous data set are dropped first, so its notifications stop reaching this
    // model once another data set, or none, is set.
    for (const auto& c : std::as_const(m_links))
        disconnect(c);
    m_links.clear();
    m_dataSet = dataSet;
    if (dataSet) {
        m_links << connect(dataSet, &db::DataSet::rowsReset, this, &DataSetModel::reset);
        // A changed row repaints every column of that row, since the notification does not say
        // which field changed.
        m_links << connect(dataSet, &db::DataSet::rowChanged, this, [this](int row) {
            emit dataChanged(index(row, 0), index(row, columnCount() - 1));
        });
        m_links << connect(dataSet, &db::DataSet::rowAboutToBeInserted, this, [this](int row) {
            // Each insert and remove is bracketed: the flag stays true from the "about to" signal
            // until the matching end signal, and changingRows reports it to callers.
            m_changingRows = true;
            beginInsertRows({}, row, row);
        });
        m_links << connect(dataSet, &db::DataSet::rowInserted, this, [this](int) {
            endInsertRows();
            m_changingRows = false;
        });
        m_links << connect(dataSet, &db::DataSet::rowAboutToBeRemoved, this, [this](int row) {
            m_changingRows = true;
            beginRemoveRows({}, row, row);
        });
        m_links << connect(dataSet, &db::DataSet::rowRemoved, this, [this](int) {
            endRemoveRows();
            m_changingRows = false;
        });
    }
    // Always resets, so columns and row counts follow the new data set even when it is null.
    reset();
}

void DataSetModel::reset()
{
    beginResetModel();
    // Only an automatic column list is rebuilt. Explicit columns survive a reopen, and every
    // lookup matches them to fields again by name. An inactive or absent data set leaves no
    // automatic columns.
    if (m_allFields) {
        m_columns.clear();
        if (m_dataSet && m_dataSet->isActive()) {
            for (int i = 0; i < m_dataSet->fieldCount(); ++i) {
                GridColumn c;
                c.field = m_dataSet->fieldDef(i).name;
                // A boolean field becomes a check-box column.
                c.checkBox = m_dataSet->fieldDef(i).type == QMetaType::Bool;
                m_columns << c;
            }
        }
    }
    endResetModel();
}

void DataSetModel::setColumns(const QList<GridColumn>& columns)
{
    // An empty list switches back to automatic columns. The second reset then fills them from the
    // fields, because the first one only stored the empty list.
    m_allFields = columns.isEmpty();
    beginResetModel();
    m_columns = columns;
    endResetModel();
    if (m_allFields)
        reset();
}

int DataSetModel::columnOfField(const QString& field) const
{
    for (qsizetype c = 0; c < m_columns.size(); ++c) {
        // The match ignores case, and the first matching column wins when a field is shown twice.
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return int(c);
    }
    return -1;
}

QString DataSetModel::fieldOf(int column) const
{
    // A column out of range gives an empty field name rather than failing.
    return m_columns.value(column).field;
}

int DataSetModel::fieldIndexOf(int column) const
{
    if (!m_dataSet || column < 0 || column >= m_columns.size())
        return -1;
    return m_dataSet->fieldIndex(m_columns[column].field);
}

QString DataSetModel::titleOf(int column) const
{
    // Expects a valid column index. The title falls back from the column's own title to the
    // field's display label, then to the field name.
    const GridColumn& c = m_columns.at(column);
    if (!c.title.isEmpty())
        return c.title;
    const int f = fieldIndexOf(column);
    if (f >= 0 && !m_dataSet->fieldDef(f).displayLabel.isEmpty())
        return m_dataSet->fieldDef(f).displayLabel;
    return c.field;
}

void DataSetModel::setSortMarkers(const QList<QPair<int, bool>>& markers)
{
    m_markers = markers;
    if (!m_columns.isEmpty())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

int DataSetModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !m_dataSet || !m_dataSet->isActive())
        return 0;
    // A pending insert adds one row that the record count does not yet include.
    return m_dataSet->recordCount() + (m_dataSet->pendingInsertRow() >= 0 ? 1 : 0);
}

int DataSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QString DataSetModel::displayText(const QVariant& value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // A timestamp exactly at midnight is shown as a plain date and loses its time part.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy HH:mm"));
    }
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("✓") : QString();
    case QMetaType::QByteArray:
        return QStringLiteral("(BLOB)");
    default:
        return value.toString();
    }
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const
{
    const int f = fieldIndexOf(index.column());
    if (f < 0 || index.row() < 0 || index.row() >= rowCount())
        return {};
    const GridColumn& c = m_columns[index.column()];
    // The row being inserted stands among the stored rows without being one of them.
    const int pending = m_dataSet->pendingInsertRow();
    // Example: three records with a pending insert at row 1 give four rows. Row 0 reads record 0,
    // row 1 reads the data set's current values, and rows 2 and 3 read records 1 and 2.
    const QVariant v = pending < 0 || index.row() < pending ? m_dataSet->rowValue(index.row(), f)
                       : index.row() == pending       ? m_dataSet->value(f)
                                                      : m_dataSet->rowValue(index.row() - 1, f);
    switch (role) {
    case Qt::DisplayRole:
        // Check-box and picture columns show no text, only their check state or icon.
        if (c.checkBox || c.picture)
            return {};
        return displayText(v);
    case Qt::EditRole:
        return v;
    case Qt::CheckStateRole:
        if (c.checkBox)
            return v.toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (c.picture)
            return c.picture(v);
        return {};
    case Qt::TextAlignmentRole:
        return int(c.checkBox || c.picture ? Qt::AlignCenter : c.alignment);
    default:
        return {};
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Vertical headers and sections outside the columns fall back to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        QString title = titleOf(section);
        // Each marker pairs a column with a descending flag. With more than one marker, the
        // marker's position is appended: markers (2, false) and (0, true) title column 2 "… ▲1"
        // and column 0 "… ▼2".
        for (qsizetype i = 0; i < m_markers.size(); ++i) {
            if (m_markers[i].first != section)
                continue;
            title += m_markers[i].second ? QStringLiteral(" ▼") : QStringLiteral(" ▲");
            if (m_markers.size() > 1)
                title += QString::number(i + 1);
        }
        return title;
    }
    if (role == Qt::TextAlignmentRole)
        return int(Qt::AlignCenter);
    return {};
}

} // namespace vintora::ui
