/*
 * Lists tasks from the ListTask routine with the current task's text beneath, and adds, edits,
 * deletes and completes them. Two parameters filter the list: DN (1 for unfinished only, 2
 * otherwise) from the checkable "Невыполненные" command, and GR (0 for all, else an object group)
 * from "Группа". Each change goes through RefreshTasks, which rereads the list and returns to a
 * task by ID. objectKey names the object that new tasks are about; it is set by ShowTasks, by
 * editing a row, or to "C0" after a delete. One window lives in g_window, which ShowTasks makes on
 * demand.
 */
#include "browse/windows/ttaskfm.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/ttaskeditfr.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodbmemo.h"
#include "shell/fields/dbfield.h"

#include <QPointer>
#include <QSplitter>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vintora::browse {

using shell::TBASEDataDM;

namespace {
QPointer<TTaskFM> g_window;
}

TTaskFM::TTaskFM(QWidget* parent)
    : TBASERootFM(parent)
{
    setWindowTitle(QStringLiteral("Задание"));
    resize(940, 520);
    auto* cat = catalogue::TdmComming::instance();
    taTask = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taTask->setObjectName(QStringLiteral("taTask"));
    taTask->setRoutine(QStringLiteral("ListTask"));
    taTask->setReadOnly(true);
    // Starts with unfinished tasks only and no group, matching the filter command checked and the
    // group command unchecked.
    taTask->setParam(QStringLiteral("DN"), 1);
    taTask->setParam(QStringLiteral("GR"), 0);
    auto* source = new ui::DataSource(taTask, this);

    auto* split = new QSplitter(Qt::Vertical, pnBase);
    pnBase->layout()->addWidget(split);
    grTask = makeGrid(split, "grTask", source);
    meTask = shell::dbField<shell::TcoDBMemo>(split, source, "meTask", "Task");
    meTask->setReadOnly(true);
    split->addWidget(grTask);
    split->addWidget(meTask);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    // Wide enough for a date with its time in the grid's own font.
    ui::GridColumn date(QStringLiteral("Date"), QStringLiteral("Дата ▼"),
                        grTask->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000 00:00:00")) + 24);
    date.fixedWidth = true;
    ui::GridColumn done = flagPicture(QStringLiteral("Done"), QStringLiteral(" "), TBASEDataDM::toolIcon(TBASEDataDM::ToolPost));
    grTask->setColumns({date,
                        keyListPicture(QStringLiteral("Icon"), TBASEDataDM::List::Object,
                                       {QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                        ui::GridColumn(QStringLiteral("Object"), QStringLiteral("Объект")), done});

    // Shared by several enable rules: the list is open and has rows.
    auto rows = [this] { return taTask->isActive() && !taTask->isEmpty(); };
    auto add = [this](const char* name, const QString& caption, int icon, std::function<bool()> enabled) {
        QAction* a = alMain->add(QString::fromLatin1(name), caption, QStringLiteral("Task"));
        if (icon >= 0)
            a->setIcon(TBASEDataDM::toolIcon(icon));
        alMain->setEnabledRule(a, std::move(enabled));
        tbMain->addAction(a);
        // Captioned commands show their text beside the icon; the captionless delete command shows
        // its icon only, with its tooltip.
        if (auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(a)); b && !caption.isEmpty())
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        return a;
    };
    tbMain->addSeparator();
    acTaskFilter = add("acTaskFilter", QStringLiteral("Невыполненные"), -1, [this] { return taTask->isActive(); });
    acTaskFilter->setCheckable(true);
    acTaskFilter->setChecked(true);
    // Enabled while checked, so the filter can be turned off, or when the current task's object
    // has a group to filter by.
    acTaskGroup = add("acTaskGroup", QStringLiteral("Группа"), -1,
                      [this, rows] { return rows() && (acTaskGroup->isChecked() || taTask->integer(QStringLiteral("ObjectGroup")) > 0); });
    acTaskGroup->setCheckable(true);
    tbMain->addSeparator();
    acTaskDetail = add("acTaskDetail", QStringLiteral("Детализация"), TBASEDataDM::ToolDetail, rows);
    acTaskInsert = add("acTaskInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, [] { return true; });
    acTaskEdit = add("acTaskEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, rows);
    acTaskDelete = add("acTaskDelete", QString(), TBASEDataDM::ToolDelete, rows);
    acTaskDelete->setToolTip(QStringLiteral("Удалить"));
    acTaskDone = add("acTaskDone", QStringLiteral("Выполнено"), TBASEDataDM::ToolPost,
                     [this, rows] { return rows() && !taTask->value(QStringLiteral("Done")).toBool(); });

    connect(acTaskFilter, &QAction::triggered, this, [this](bool on) {
        // Checked maps to 1 and unchecked to 2 for the routine's DN parameter.
        taTask->setParam(QStringLiteral("DN"), on ? 1 : 2);
        RefreshTasks(-1);
    });
    connect(acTaskGroup, &QAction::triggered, this, [this](bool on) {
        // Filters to the current row's ObjectGroup, read before the reread moves the cursor.
        taTask->setParam(QStringLiteral("GR"), on ? taTask->integer(QStringLiteral("ObjectGroup")) : 0);
        RefreshTasks(-1);
    });
    connect(acTaskDetail, &QAction::triggered, this, [this] {
        const QString key = taTask->text(QStringLiteral("Key"));
        // Opens the detail of the task's object, passing the key's letter, 0 as the ID and the
        // whole key.
        ShowDetail(key.left(1), 0, key, true);
    });
    connect(acTaskInsert, &QAction::triggered, this,
            [this] { OpenTaskEdit(this, objectKey, -1, [this](const QVariant& id) { RefreshTasks(id.toInt()); }); });
    connect(acTaskEdit, &QAction::triggered, this, [this] {
        objectKey = taTask->text(QStringLiteral("Key"));
        OpenTaskEdit(this, objectKey, taTask->integer(QStringLiteral("ID")), [this](const QVariant& id) { RefreshTasks(id.toInt()); });
    });
    connect(acTaskDelete, &QAction::triggered, this, [this] {
        deleteCurrent(taTask, QStringLiteral("Task"));
        // "C0" keeps the following RefreshTasks from opening a new-task editor when the list
        // cannot return to a row.
        objectKey = QStringLiteral("C0");
        RefreshTasks(-1);
    });
    connect(acTaskDone, &QAction::triggered, this, [this] {
        db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExecTaskDone"),
                        {{QStringLiteral("ID"), taTask->value(QStringLiteral("ID"))}});
        RefreshTasks(-1);
    });
    onRowActivated(grTask, [this] {
        // Enter or a double-click edits the current task whenever the list has rows.
        if (acTaskEdit->isEnabled() || (taTask->isActive() && !taTask->isEmpty()))
            acTaskEdit->trigger();
    });
    taTask->open();
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acTask")));
}

TTaskFM::~TTaskFM() = default;

TTaskFM* TTaskFM::instance()
{
    return g_window.data();
}

void TTaskFM::reread(int taskId, bool* found)
{
    // Closing and opening rereads the list with the current parameters; found reports whether the
    // cursor reached taskId.
    taTask->close();
    taTask->open();
    *found = locateKey(taTask, QStringLiteral("ID"), taskId);
}

void TTaskFM::RefreshTasks(int taskId)
{
    // -1 means stay on the current task, so its ID is taken while a row exists.
    if (taskId == -1 && taTask->isActive() && !taTask->isEmpty())
        taskId = taTask->integer(QStringLiteral("ID"));
    bool found = false;
    reread(taskId, &found);
    if (found)
        return;
    // When the task is not in the filtered list, the group filter is dropped and the list is
    // reread.
    acTaskGroup->setChecked(false);
    taTask->setParam(QStringLiteral("GR"), 0);
    reread(taskId, &found);
    // After that second reread, any objectKey but "C0" opens a new-task editor about that object.
    // For example, ShowTasks(7, "P12") with task 7 missing from both reads opens the editor for
    // P12.
    if (objectKey != QLatin1String("C0"))
        OpenTaskEdit(this, objectKey, -1, [this](const QVariant& id) { RefreshTasks(id.toInt()); });
}

void ShowTasks(int taskId, const QString& objectKey)
{
    if (!g_window)
        g_window = new TTaskFM;
    // objectKey is set before RefreshTasks, which may open an editor for it.
    g_window->objectKey = objectKey;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
    g_window->RefreshTasks(taskId);
}

} // namespace vintora::browse
