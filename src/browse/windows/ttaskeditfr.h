#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoDBMemo;
class TcoMemo;
}

namespace vintora::browse {

// A task's text over the window that asked for it, under a heading that says what the task is
// about ("Задание").
class TTaskEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    TTaskEditFR(QWidget* owner, SavedKey onSaved);
    shell::TcoMemo* meHead;
    shell::TcoDBMemo* meTask;
};

// Opens the task frame of owner (created on first use) for a task (-1: a new one about the
// object of the key, "P12", "C0"); onSaved receives the saved task's ID. A key whose part after
// its letter is not a number raises ConversionError.
TTaskEditFR* OpenTaskEdit(QWidget* owner, const QString& objectKey, int taskId, std::function<void(const QVariant&)> onSaved);

} // namespace vintora::browse
