#pragma once
#include "platform/db/dataset.h"
#include "shell/bases/tbaserootfm.h"

namespace vintora::shell {
class TcoDBGridEh;
class TcoDBMemo;
}

namespace vintora::browse {

// The task window ("Задание"): the tasks, open ones or all, of every object or of one group,
// newest first, the current task's text below. It remembers one object key, for which
// "Добавить" opens a new task.
class TTaskFM : public shell::TBASERootFM {
    Q_OBJECT
public:
    explicit TTaskFM(QWidget* parent = nullptr);
    ~TTaskFM() override;
    static TTaskFM* instance();

    db::DataSet* taTask;
    shell::TcoDBGridEh* grTask;
    shell::TcoDBMemo* meTask;
    QAction *acTaskFilter, *acTaskGroup, *acTaskDetail, *acTaskInsert, *acTaskEdit, *acTaskDelete, *acTaskDone;
    QString objectKey = QStringLiteral("C0");

    // Re-reads the list and moves to the task (-1: the current one); a task not in the list
    // widens it to every group, and for an object other than "C0" opens a new task for it.
    void RefreshTasks(int taskId);

private:
    void reread(int taskId, bool* found);
};

// Shows the task window at a task for an object ("C0": in general).
void ShowTasks(int taskId, const QString& objectKey);

} // namespace vintora::browse
