#pragma once
#include "shell/bases/tbasetableeditfm.h"

namespace vintora::browse {

// The issue kinds ("Вид издания"): code, name and how often used, the common ones first.
class TIssueKindListFM : public shell::TBASETableEditFM {
    Q_OBJECT
public:
    explicit TIssueKindListFM(QWidget* parent = nullptr);
    static TIssueKindListFM* instance();
};

void ShowIssueKindList(QWidget* caller = nullptr, const shell::TBASERootFM::FieldRef& field = {});

} // namespace vintora::browse
