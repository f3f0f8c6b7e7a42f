#pragma once
#include "platform/ui/datasetmodel.h"
#include "shell/bases/tbasedatadm.h"

#include <QStringList>
#include <functional>

class QAbstractButton;
class QAction;
class QWidget;

namespace vintora::db {
class DataSet;
}
namespace vintora::ui {
class DataSource;
}
namespace vintora::shell {
class TcoDBGridEh;
}

namespace vintora::browse {

// The look every browsing grid shares: flat, whole rows, selection always shown, no horizontal
// scroll bar, columns fitted to the width, no sorting by titles (the lists keep their order).
shell::TcoDBGridEh* makeGrid(QWidget* parent, const char* name, ui::DataSource* source);

// A picture column chosen by a key list: the picture is the position of the first key equal to
// the value; a value not in the list shows none.
ui::GridColumn keyListPicture(const QString& field, shell::TBASEDataDM::List list, const QStringList& keys, int width = 24);
// The position of the first key equal to the value's text; -1 when none is.
int keyListIndex(const QStringList& keys, const QVariant& value);
// A flag shown as one picture when true.
ui::GridColumn flagPicture(const QString& field, const QString& title, const QIcon& icon, int width = 24);

// The key lists of the album pictures.
extern const QStringList albumKindKeys;  // album kinds 1..12 -> pictures
extern const QStringList publKeys;       // notes and publication marks 1, 2, 3, -1 -> 0..3

// Enter on a grid row does what its double-click does.
void onRowActivated(shell::TcoDBGridEh* grid, std::function<void()> handler);

// Moves a data set to the row whose field equals key; returns whether it was found.
bool locateKey(db::DataSet* dataSet, const QString& field, const QVariant& key);

// Deletes by key the row of table whose ID is the data set's field value, then moves the
// data set one row back (a refused delete raises and moves nothing).
void deleteCurrent(db::DataSet* dataSet, const QString& table, const QString& idField = QStringLiteral("ID"));

// Re-runs a data set and moves to the row whose field equals key; a key equal to `current`
// (-1, "*") stands for the current row's value.
void reopenAt(db::DataSet* dataSet, const QString& field, const QVariant& key, const QVariant& current);

// A read-only data set over a routine, named as the windows name their parts.
db::DataSet* routineDataSet(QObject* parent, const char* name, const char* routine);

// A field of a stored row, for the painters of owner-drawn cells.
QVariant rowField(const db::DataSet* dataSet, int row, const char* field);

// The delegate that draws a name from a data set's FirstName, LastName (bold) and AddOn.
class TextPieceDelegate;
TextPieceDelegate* nameDelegate(db::DataSet* dataSet, QObject* parent);

// The actions of a menu or a grid's context menu in order; nullptr is a separator.
void fillMenu(QWidget* target, const QList<QAction*>& actions);

// The hour-glass cursor while it lives.
struct HourGlass {
    HourGlass();
    ~HourGlass();
    HourGlass(const HourGlass&) = delete;
    HourGlass& operator=(const HourGlass&) = delete;
};

} // namespace vintora::browse
