/*
 * Shows a data source's data set in a table through a DataSetModel and keeps the grid's current
 * row and the data set's current row in step in both directions. followDataSet moves the view to
 * the data set's row; currentChanged moves the data set to the row the user picked, and
 * m_following stops the first from echoing into the second. Title clicks build sort markers that
 * become an index field list on the data set. Visible columns share the viewport width by
 * remembered proportions, with m_fitting keeping fitColumns' own resizes from feeding back. A
 * double-click either emits rowDoubleClicked or arms a one-shot record hint for the next tooltip
 * event.
 */
#include "shell/controls/tcodbgrideh.h"

#include "platform/ui/layoutstore.h"
#include "shell/controls/tcocolors.h"
#include "shell/controls/tcohint.h"

#include <QApplication>
#include <QHeaderView>
#include <QMetaMethod>
#include <QHelpEvent>

namespace vintora::shell {

TcoDBGridEh::TcoDBGridEh(QWidget* parent)
    : QTableView(parent)
    , m_model(new ui::DataSetModel(this))
{
    setModel(m_model);
    setFrameShape(QFrame::StyledPanel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setAlternatingRowColors(false);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(false);
    // A resize that fitColumns did not make (a user drag or a setColumnWidth call) becomes that
    // column's proportion, and the other columns are refitted around it.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (m_fitting)
            return;
        if (m_proportions.size() <= column)
            m_proportions.resize(column + 1);
        m_proportions[column] = width;
        fitColumns();
    });
    // A new column set or a new data set leaves the old widths meaningless, so the columns are
    // fitted again.
    connect(m_model, &QAbstractItemModel::modelReset, this, &TcoDBGridEh::fitColumns);

    connect(m_model, &QAbstractItemModel::columnsInserted, this, &TcoDBGridEh::fitColumns);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    TcoColors::applyInput(this, false);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        if (m_titleSort)
            clickTitle(column, QApplication::keyboardModifiers() & Qt::ControlModifier);
    });
    // The hint is armed only when no slot listens, so a window that handles double-clicks never
    // also gets the record hint.
    connect(this, &QAbstractItemView::doubleClicked, this, [this] {
        if (isSignalConnected(QMetaMethod::fromSignal(&TcoDBGridEh::rowDoubleClicked)))
            emit rowDoubleClicked();
        else
            m_hintArmed = m_showHintData;
    });
}

void TcoDBGridEh::setDataSource(ui::DataSource* source)
{
    // Drops every connection from the old source to this grid, so a former source can no longer
    // move or reload it.
    if (m_source)
        disconnect(m_source, nullptr, this, nullptr);
    m_source = source;
    m_model->setDataSet(source ? source->dataSet() : nullptr);
    if (source) {
        connect(source, &ui::DataSource::dataSetChanged, this, [this] { m_model->setDataSet(m_source->dataSet()); });
        connect(source, &ui::DataSource::dataChanged, this, &TcoDBGridEh::followDataSet);
    }
    // Takes up the new data set's current row at once, without waiting for its next change signal.
    followDataSet();
}

void TcoDBGridEh::setColumns(const QList<ui::GridColumn>& columns)
{
    // Clearing first means columns without a width fall back to the default section size. Each
    // setColumnWidth below fires sectionResized, which records that width as the new proportion.
    m_proportions.clear();
    m_model->setColumns(columns);
    for (qsizetype c = 0; c < columns.size(); ++c) {
        if (columns[c].width > 0)
            setColumnWidth(int(c), columns[c].width);
    }
}

int TcoDBGridEh::columnOfField(const QString& field) const
{
    const int c = m_model->columnOfField(field);
    // columnOfField on the model gives a negative number when no column shows the field; that case
    // is mapped to column 0.
    return c < 0 ? 0 : c;
}

void TcoDBGridEh::followDataSet()
{
    // The current row of the grid is the data set's current row.
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isActive())
        return;
    // A row being inserted is shown at its pending position, so it wins over the data set's
    // current row.
    const int row = ds->pendingInsertRow() >= 0 ? ds->pendingInsertRow() : ds->currentRow();
    if (row < 0)
        return;
    // Keeps the column the user is in; the currentIndex column is -1 before anything is selected,
    // hence the max with 0.
    const QModelIndex want = m_model->index(row, std::max(0, currentIndex().column()));
    if (want.isValid() && currentIndex().row() != want.row()) {
        m_following = true;
        // m_following tells currentChanged that this move comes from the data set and must not be
        // written back to it.
        setCurrentIndex(want);
        m_following = false;
    }
}

void TcoDBGridEh::currentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    QTableView::currentChanged(current, previous);
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    // While the data set adds or takes away a row, the view moves its cursor on its own; that
    // is no move of the user's and must not post or scroll the data set.
    if (m_following || m_model->changingRows() || !ds || !current.isValid())
        return;
    // The view already stands on the data set's row (or on the pending insert), so there is
    // nothing to move.
    if (ds->pendingInsertRow() >= 0 ? ds->pendingInsertRow() == current.row() : ds->currentRow() == current.row())
        return;
    // Leaving the row being edited stores it; the rows then stand as the grid shows them.
    if (ds->isEditing())
        ds->post();
    ds->setCurrentRow(current.row());
}

// Worked cases: with markers [(2, asc)], a plain click on 2 gives [(2, desc)] and a plain click on
// 3 gives [(3, asc)]. With several markers, a plain click always starts ascending. A Ctrl+click on
// 3 gives [(2, asc), (3, asc)], and a Ctrl+click on 2 turns only that marker round.
void TcoDBGridEh::clickTitle(int column, bool add)
{
    QList<QPair<int, bool>> markers = m_markers;
    qsizetype at = -1;
    for (qsizetype i = 0; i < markers.size(); ++i) {
        if (markers[i].first == column)
            at = i;
    }
    if (add) {
        if (at >= 0)
            markers[at].second = !markers[at].second;
        else
            markers << qMakePair(column, false);
    } else {
        const bool desc = at >= 0 && markers.size() == 1 ? !markers[at].second : false;
        markers = {qMakePair(column, desc)};
    }
    setSortMarkers(markers);
}

void TcoDBGridEh::setSortMarkers(const QList<QPair<int, bool>>& markers)
{
    m_markers = markers;
    // The model shows the title arrows; applySort then sorts the data set, and listeners hear of
    // it only after both are done.
    m_model->setSortMarkers(markers);
    applySort();
    emit sortMarkingChanged();
}

// With markers [(0, asc), (2, desc)], where column 0 shows "Name" and column 2 has sort field
// "SortYear", the result is "Name;SortYear DESC;". Out-of-range columns are skipped, and no
// markers give an empty string.
QString TcoDBGridEh::indexFieldList() const
{
    QString list;
    for (const auto& [column, desc] : m_markers) {
        if (column < 0 || column >= m_model->columns().size())
            continue;
        const ui::GridColumn& c = m_model->columns().at(column);
        list += (c.sortField.isEmpty() ? c.field : c.sortField) + (desc ? QStringLiteral(" DESC") : QString()) + QLatin1Char(';');
    }
    return list;
}

void TcoDBGridEh::applySort()
{
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The wait cursor is restored before a failure propagates, so the override cursor stack stays
    // balanced.
    try {
        ds->setIndexFieldNames(indexFieldList());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    // Sorting moves the current record to another row, so the grid follows it.
    followDataSet();
}

int TcoDBGridEh::emptyRow(int clientHeight, int titleHeight, int footerRows, int rowHeight)
{
    if (rowHeight <= 0)
        return 0;
    const int footer = footerRows > 0 ? footerRows * rowHeight + 1 : 0;
    // Example: client 200, title 24, no footer and rows of 20 give (200 - 24) % 20 - 1 = 15. A
    // height that fits whole rows exactly gives -1.
    return (clientHeight - titleHeight - footer) % rowHeight - 1;
}

int TcoDBGridEh::emptyRow() const
{
    const int client = height() - 2 * frameWidth();
    // The header's height as the view lays it out; right also before the grid is first shown.
    const QHeaderView* h = horizontalHeader();
    const int title = h->isHidden() ? 0 : std::max(h->minimumHeight(), h->sizeHint().height());
    return emptyRow(client, title, 0, verticalHeader()->defaultSectionSize());
}

// A result of 0 or -1 means the rows already fit, and nothing is resized.
void TcoDBGridEh::fitWholeRows(QWidget* owner)
{
    const int extra = emptyRow();
    if (extra <= 0)
        return;
    QWidget* target = owner ? owner : this;
    target->resize(target->width(), target->height() - extra);
}

// Built from the data set's current record. Hidden columns and columns whose field the data set
// lacks are left out.
QString TcoDBGridEh::recordHintText() const
{
    db::DataSet* ds = m_source ? m_source->dataSet() : nullptr;
    if (!ds || !ds->isActive() || ds->currentRow() < 0)
        return {};
    QStringList lines;
    for (int c = 0; c < m_model->columnCount(); ++c) {
        if (isColumnHidden(c))
            continue;
        const int f = ds->fieldIndex(m_model->fieldOf(c));
        if (f < 0)
            continue;
        lines << m_model->titleOf(c) + QStringLiteral(": ") + ui::DataSetModel::displayText(ds->value(f));
    }
    return lines.join(QLatin1Char('\n'));
}

void TcoDBGridEh::setAutoFitColWidths(bool on)
{
    m_autoFit = on;
    // While fitting, fitColumns fills the width itself; without fitting, the last column stretches
    // into the spare width.
    horizontalHeader()->setStretchLastSection(!on);
    fitColumns();
}

// Example: viewport 300, a fixed column of 40, one column with proportion 100 and one at the
// default of 50. The space is 260 and the total is 150; the first gets 100 * 260 / 150 = 173 and
// the last gets 260 - 173 = 87.
void TcoDBGridEh::fitColumns()
{
    QHeaderView* header = horizontalHeader();
    const int available = viewport()->width();
    if (!m_autoFit || m_fitting || available <= 0)
        return;
    QList<int> visible;
    qint64 total = 0;
    int space = available;
    const QList<ui::GridColumn>& columns = m_model->columns();
    m_fitting = true;
    for (int c = 0; c < header->count(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        // A fixed column (a picture, a short code) keeps its width; the others share the rest.
        if (c < columns.size() && columns[c].fixedWidth && columns[c].width > 0) {
            header->resizeSection(c, columns[c].width);
            space -= columns[c].width;
            continue;
        }
        visible << c;
        const int p = c < m_proportions.size() ? m_proportions[c] : 0;
        total += p > 0 ? p : header->defaultSectionSize();
    }
    // m_fitting is reset on this early return too; otherwise every later fit and every recorded
    // drag would be ignored.
    if (visible.isEmpty() || total <= 0 || space <= 0) {
        m_fitting = false;
        return;
    }
    int used = 0;
    for (qsizetype i = 0; i < visible.size(); ++i) {
        const int c = visible[i];
        const int p = c < m_proportions.size() && m_proportions[c] > 0 ? m_proportions[c] : header->defaultSectionSize();
        // The last column takes what rounding left, so the columns fill the width exactly.
        const int w = i + 1 == visible.size() ? space - used : int(qint64(p) * space / total);
        header->resizeSection(c, std::max(w, header->minimumSectionSize()));
        // The width actually applied is counted, so a column raised to the minimum section size
        // shrinks what the last column gets.
        used += header->sectionSize(c);
    }
    m_fitting = false;
}

void TcoDBGridEh::resizeEvent(QResizeEvent* event)
{
    QTableView::resizeEvent(event);
    fitColumns();
}

bool TcoDBGridEh::viewportEvent(QEvent* event)
{
    // An armed hint is used up by the first tooltip event. Returning true keeps the view's own
    // cell tooltip from showing in its place.
    if (event->type() == QEvent::ToolTip && m_hintArmed) {
        m_hintArmed = false;
        auto* help = static_cast<QHelpEvent*>(event);
        TcoHint::show(help->globalPos(), recordHintText(), this);
        return true;
    }
    return QTableView::viewportEvent(event);
}

void TcoDBGridEh::saveLayout(const QString& section) const
{
    QVariantMap v;
    v.insert(QStringLiteral("Columns"), horizontalHeader()->saveState());
    ui::LayoutStore::write(section, v);
}

// A section that was never saved leaves the header as it is.
void TcoDBGridEh::restoreLayout(const QString& section)
{
    const QVariantMap v = ui::LayoutStore::read(section);
    if (v.contains(QStringLiteral("Columns")))
        horizontalHeader()->restoreState(v.value(QStringLiteral("Columns")).toByteArray());
}

} // namespace vintora::shell
