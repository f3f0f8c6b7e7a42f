/*
 * Shows the open tasks of one object in a three-column grid (number, date, text) read through the
 * "GrigObjeclList" routine with objectKey bound as its KEY parameter. OpenObjectTasks gets the
 * frame through frameOf, sets objectKey, rereads the list and opens the frame, so objectKey is in
 * place before the first read. Add and edit open the task editor, whose callback rereads the list
 * at the id it reports. "Выполнено" runs ExecTaskDone on the current row, then rereads the list.
 */
#include "browse/windows/ttaskobjectfr.h"

#include "browse/windows/frametools.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/ttaskeditfr.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/routines.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"

#include <QLabel>

namespace vintora::browse {

TTaskObjectFR::TTaskObjectFR(QWidget* owner)
    : TBASEChoiceDBGridFR(owner)
{
    setObjectName(QStringLiteral("TaskObjectFR"));
    laTitle->setText(QStringLiteral("Задание"));
    taChoice->setRoutine(QStringLiteral("GrigObjeclList"));
    ui::GridColumn id(QStringLiteral("ID"), QStringLiteral("№"), 40);
    id.alignment = Qt::AlignCenter;
    id.fixedWidth = true;
    ui::GridColumn moment(QStringLiteral("TaskMoment"), QStringLiteral("Дата"), 80);
    moment.fixedWidth = true;
    grChoice->setColumns({id, moment, ui::GridColumn(QStringLiteral("Task"), QStringLiteral("Задание"))});
    btChoice->hide();
    acDelete->setText(QStringLiteral("Выполнено"));
    acDelete->setToolTip(QStringLiteral("Задание выполненно."));
    // The editor's callback value, read as an int, is the id the reread list moves to.
    connect(acInsert, &QAction::triggered, this,
            [this] { OpenTaskEdit(parentWidget(), objectKey, -1, [this](const QVariant& v) { RefreshObjectTasks(v.toInt()); }); });
    connect(acEdit, &QAction::triggered, this, [this] {
        OpenTaskEdit(parentWidget(), QStringLiteral("C"), taChoice->integer(QStringLiteral("ID")),
                     [this](const QVariant& v) { RefreshObjectTasks(v.toInt()); });
    });
    // ExecTaskDone gets the ID of the current row; -1 then makes the reread look for that same ID.
    connect(acDelete, &QAction::triggered, this, [this] {
        db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExecTaskDone"),
                        {{QStringLiteral("ID"), taChoice->value(QStringLiteral("ID"))}});
        RefreshObjectTasks(-1);
    });
}

void TTaskObjectFR::RefreshObjectTasks(int id)
{
    // -1 means "stay on the current row": its ID is read before close() drops the rows. On a
    // closed or empty set, id stays -1.
    if (id == -1 && taChoice->isActive() && !taChoice->isEmpty())
        id = taChoice->integer(QStringLiteral("ID"));
    // The set is closed and reopened so that the KEY parameter, which may have changed with
    // objectKey, takes effect.
    taChoice->close();
    taChoice->setParam(QStringLiteral("KEY"), objectKey);
    taChoice->open();
    locateKey(taChoice, QStringLiteral("ID"), id);
    alChoice->update();
}

TTaskObjectFR* OpenObjectTasks(QWidget* owner, const QString& objectKey)
{
    auto* f = frameOf<TTaskObjectFR>(owner, "TaskObjectFR");
    f->objectKey = objectKey;
    f->RefreshObjectTasks(-1);
    f->OpenFrame();
    return f;
}

} // namespace vintora::browse
