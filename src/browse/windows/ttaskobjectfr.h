#pragma once
#include "shell/bases/tbasechoicedbgridfr.h"

namespace vintora::browse {

// The open tasks of one object, over the window that asked ("Задание"): add, change, and
// "Выполнено" in the place of delete.
class TTaskObjectFR : public shell::TBASEChoiceDBGridFR {
    Q_OBJECT
public:
    explicit TTaskObjectFR(QWidget* owner);
    QString objectKey;
    void RefreshObjectTasks(int id);
};

TTaskObjectFR* OpenObjectTasks(QWidget* owner, const QString& objectKey);

} // namespace vintora::browse
