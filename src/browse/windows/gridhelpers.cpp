/*
 * Provides the shared parts of the browsing grids: the grid's common look, picture columns, row
 * activation, and data set helpers. A picture column maps a field value to an index in a key list
 * and draws that index from a picture list. Row activation joins double-click and Enter to one
 * handler. The data set helpers move to a row by key, re-run a query while keeping the position,
 * delete the current row, and read stored rows for owner-drawn cells. HourGlass keeps the wait
 * cursor for its scope.
 */
#include "browse/windows/gridhelpers.h"

#include "browse/windows/textpieces.h"

#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcodbgrideh.h"

#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>

namespace vintora::browse {

// The picture shown is the position of the value's text in this list. Because indexOf returns the
// first match, a value of 7 picks picture 6, and a value of -1 picks picture 12.
const QStringList albumKindKeys = {QStringLiteral("1"),  QStringLiteral("2"),  QStringLiteral("6"),  QStringLiteral("4"),
                                   QStringLiteral("5"),  QStringLiteral("3"),  QStringLiteral("7"),  QStringLiteral("7"),
                                   QStringLiteral("7"),  QStringLiteral("7"),  QStringLiteral("9"),  QStringLiteral("8"),
                                   QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("10"), QStringLiteral("11"),
                                   QStringLiteral("-1"), QStringLiteral("12")};
// Positions run 0 to 3, so a value of -1 shows picture 3 and a value of 2 shows picture 1.
const QStringList publKeys = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("-1")};

shell::TcoDBGridEh* makeGrid(QWidget* parent, const char* name, ui::DataSource* source)
{
    auto* g = new shell::TcoDBGridEh(parent);
    g->setObjectName(QString::fromLatin1(name));
    g->setDataSource(source);
    // Sorting by clicking a title is off, so rows stay in the order their query gave.
    g->setTitleSort(false);
    g->setShowHintData(false);
    g->setMinimumSize(100, 30);
    g->setShowGrid(true);
    g->setFocusPolicy(Qt::StrongFocus);
    g->horizontalHeader()->setMinimumSectionSize(16); // picture columns are narrower than the style's least
    return g;
}

int keyListIndex(const QStringList& keys, const QVariant& value)
{
    // A null or invalid value matches no key and gives -1, so its cell shows no picture.
    if (value.isNull() || !value.isValid())
        return -1;
    // A boolean is turned into "1" or "0" before matching, because its plain text would be "true"
    // or "false" and match no key; for example, true against publKeys gives index 0.
    const QString v = value.typeId() == QMetaType::Bool ? QString::number(value.toBool() ? 1 : 0) : value.toString();
    return int(keys.indexOf(v));
}

ui::GridColumn keyListPicture(const QString& field, shell::TBASEDataDM::List list, const QStringList& keys, int width)
{
    // The column's title is a single blank, and its width is fixed; the cell holds only a picture,
    // centred.
    ui::GridColumn c(field, QStringLiteral(" "), width);
    c.alignment = Qt::AlignCenter;
    c.fixedWidth = true;
    // The keys are captured by value, so the column keeps working after the caller's list is gone.
    c.picture = [list, keys](const QVariant& v) {
        const int i = keyListIndex(keys, v);
        // A negative index gives an empty icon; any other index picks that picture from the list.
        return i < 0 ? QIcon() : shell::TBASEDataDM::picture(list, i);
    };
    return c;
}

ui::GridColumn flagPicture(const QString& field, const QString& title, const QIcon& icon, int width)
{
    ui::GridColumn c(field, title, width);
    c.alignment = Qt::AlignCenter;
    c.fixedWidth = true;
    // Any value that converts to true shows the icon; false, null and zero show nothing.
    c.picture = [icon](const QVariant& v) { return v.toBool() ? icon : QIcon(); };
    return c;
}

namespace {
// Turns Return or keypad Enter on the watched widget into a call to the handler and swallows the
// key, so the grid never acts on it itself.
class EnterFilter : public QObject {
public:
    EnterFilter(QObject* parent, std::function<void()> handler) : QObject(parent), m_handler(std::move(handler)) {}
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            auto* k = static_cast<QKeyEvent*>(event);
            // Enter with Control held is let through, so the grid's own Ctrl+Enter handling stays
            // in place.
            if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && !(k->modifiers() & Qt::ControlModifier)) {
                m_handler();
                return true;
            }
        }
        // Every other event goes on to the base filter unchanged.
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_handler;
};
} // namespace

void onRowActivated(shell::TcoDBGridEh* grid, std::function<void()> handler)
{
    // The handler is connected with the grid as context, so the connection ends when the grid is
    // destroyed.
    QObject::connect(grid, &shell::TcoDBGridEh::rowDoubleClicked, grid, handler);
    // The filter is parented to the grid, so it is deleted with the grid and needs no separate
    // cleanup.
    grid->installEventFilter(new EnterFilter(grid, handler));
}

bool locateKey(db::DataSet* dataSet, const QString& field, const QVariant& key)
{
    // An inactive or empty data set, or a null key, returns false without calling locate, and the
    // position is left where it was.
    if (!dataSet->isActive() || dataSet->isEmpty() || key.isNull())
        return false;
    return dataSet->locate(field, key);
}

void reopenAt(db::DataSet* dataSet, const QString& field, const QVariant& key, const QVariant& current)
{
    QVariant wanted = key;
    // The sentinel is swapped for the current row's field value before closing, because closing
    // loses the position; for example, with current -1, key -1 and the cursor on ID 42, the query
    // re-runs and lands on 42 again. With no row, the sentinel itself is looked for.
    if (key == current && dataSet->isActive() && !dataSet->isEmpty())
        wanted = dataSet->value(field);
    // The close and open re-run the query, so rows changed elsewhere appear before the locate.
    dataSet->close();
    dataSet->open();
    locateKey(dataSet, field, wanted);
}

db::DataSet* routineDataSet(QObject* parent, const char* name, const char* routine)
{
    // With no TdmComming instance, the data set gets no connection; its routine and read-only flag
    // are still set.
    auto* cat = catalogue::TdmComming::instance();
    auto* d = new db::DataSet(cat ? &cat->cnVintora() : nullptr, parent);
    d->setObjectName(QString::fromLatin1(name));
    d->setRoutine(QString::fromLatin1(routine));
    d->setReadOnly(true);
    return d;
}

QVariant rowField(const db::DataSet* dataSet, int row, const char* field)
{
    // The field's index is looked up by name on each call, so a missing field goes through
    // fieldIndex's own result.
    return dataSet->rowValue(row, dataSet->fieldIndex(QString::fromLatin1(field)));
}

TextPieceDelegate* nameDelegate(db::DataSet* dataSet, QObject* parent)
{
    return new TextPieceDelegate(
        [dataSet](int row) {
            return namePieces(rowField(dataSet, row, "FirstName"), rowField(dataSet, row, "LastName"), rowField(dataSet, row, "AddOn"));
        },
        parent);
}

void fillMenu(QWidget* target, const QList<QAction*>& actions)
{
    for (QAction* a : actions) {
        if (a) {
            target->addAction(a);
        } else {
            // Each null entry becomes a new separator action owned by the target, so repeated
            // fills add new separators.
            auto* separator = new QAction(target);
            separator->setSeparator(true);
            target->addAction(separator);
        }
    }
}

// Each instance pushes one wait cursor onto Qt's override stack, and its destructor pops one.
// Copying is deleted, so pushes and pops stay matched.
HourGlass::HourGlass()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

HourGlass::~HourGlass()
{
    QApplication::restoreOverrideCursor();
}

void deleteCurrent(db::DataSet* dataSet, const QString& table, const QString& idField)
{
    // The key is read from the data set's ID field and matched against idField in table.
    db::deleteByKey(*dataSet, table, idField, QStringLiteral("ID"));
    // After the delete, the cursor moves one row back, so the cursor lands on the row before the
    // deleted one.
    dataSet->prior();
}

} // namespace vintora::browse
