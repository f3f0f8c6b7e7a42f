#pragma once
#include "shell/bases/tbaserootfr.h"

namespace vintora::db {
class DataSet;
}
namespace vintora::shell {
class TcoButton;
class TcoDBGridEh;
class TcoEdit;
}

namespace vintora::browse {

// A group member's credits on the group's albums ("Участие в альбомах группы"): the albums it
// is credited on and those it is not, and a role to credit it with.
class TPerformerMemberFR : public shell::TBASERootFR {
    Q_OBJECT
public:
    explicit TPerformerMemberFR(QWidget* owner);
    int groupId = -1;
    int memberId = -1;
    shell::TcoEdit *edGroup, *edMember, *edRole;
    db::DataSet* taRole;
    db::DataSet* taNoRole;
    shell::TcoDBGridEh* grRole;
    shell::TcoDBGridEh* grNoRole;
    shell::TcoButton *btAdd, *btDelete, *btCopy;
    void RefreshMemberCredits();

private:
    void updateButtons();
};

// Opens owner's member frame for a group and a member; closing it calls onClose.
TPerformerMemberFR* OpenMemberCredits(QWidget* owner, int groupId, int memberId, std::function<void()> onClose);

} // namespace vintora::browse
