/*
 * Edits one task's text in a frame, under a read-only heading that the EditTaskHead routine builds
 * for the task's object. OpenTaskEdit loads the task by ID or, when no row is found, appends a new
 * one for the object named by a key letter and number. It then fills the heading from the row's
 * Kind and Object and opens the frame.
 */
#include "browse/windows/ttaskeditfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcomming.h"
#include "platform/db/routines.h"
#include "shell/controls/tcodbmemo.h"
#include "shell/controls/tcomemo.h"
#include "shell/fields/dbfield.h"
#include "text/stringhelpers.h"

#include <QLabel>
#include <QVBoxLayout>

namespace vintora::browse {

TTaskEditFR::TTaskEditFR(QWidget* owner, SavedKey onSaved)
    : TBASEEditFR(owner, std::move(onSaved))
{
    setObjectName(QStringLiteral("TaskEditFR"));
    resize(420, 260);
    laTitle->setText(QStringLiteral("Задание"));
    taData->setSql(QStringLiteral("SELECT * FROM Task WHERE ID = :ID"), QStringLiteral("Task"));
    meHead = new shell::TcoMemo(this);
    meHead->setObjectName(QStringLiteral("meHead"));
    meHead->setReadOnly(true);
    meHead->setFocusPolicy(Qt::NoFocus);
    meHead->setMaximumHeight(48);
    // The task text is bound to the Task field through the frame's data source, so it edits the
    // current row of taData.
    meTask = shell::dbField<shell::TcoDBMemo>(this, dsData, "meTask", "Task");
    content->addWidget(meHead);
    content->addWidget(meTask, 1);
}

TTaskEditFR* OpenTaskEdit(QWidget* owner, const QString& objectKey, int taskId, std::function<void(const QVariant&)> onSaved)
{
    auto* f = frameOf<TTaskEditFR>(owner, "TaskEditFR", shell::TBASEEditFR::SavedKey{});
    // Replaced on every open, so only the latest caller is told of the save.
    f->onSavedKey = std::move(onSaved);
    auto& c = catalogue::TdmComming::instance()->cnVintora();
    if (!f->openRow(taskId)) {
        // Read before append, so a bad key raises before a row is started; "p12" gives Kind "P"
        // and Object 12.
        const int object = text::NumberAfterFirstChar(objectKey); // raises for a key without a number
        f->taData->append();
        f->taData->setValue(QStringLiteral("Kind"), objectKey.left(1).toUpper());
        f->taData->setValue(QStringLiteral("Object"), object);
        // The new task's creation date comes from the connection.
        f->taData->setValue(QStringLiteral("Created"), c.getDate());
    }
    const db::RowSet head = db::callRoutine(c, QStringLiteral("EditTaskHead"),
                                            {{QStringLiteral("KD"), f->taData->text(QStringLiteral("Kind"))},
                                             {QStringLiteral("ID"), f->taData->value(QStringLiteral("Object"))}});
    f->meHead->setPlainText(head.isEmpty() ? QString() : head.value(0, QStringLiteral("Head")).toString());
    f->OpenFrame();
    f->meTask->setFocus();
    return f;
}

} // namespace vintora::browse
