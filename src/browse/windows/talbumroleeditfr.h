#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TBASEDBEditMRUSF;
class TcoButton;
class TcoDBCheckBox;
class TcoDBLookupCombo;
class TcoEdit;
} // namespace vintora::shell

namespace vintora::browse {

// A credit of an album ("Участие в альбоме"): who took part and in what role, as a performer, a
// member of the group or a special guest, and the group that is not the album's title one.
class TAlbumRoleEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TAlbumRoleEditFR(QWidget* owner);

    shell::TcoEdit* edAlbum;           // the album's performer, year and title
    shell::TcoDBLookupCombo* cbPerformer;
    shell::TcoButton* btPerformer;     // the performer search from the free text
    shell::TBASEDBEditMRUSF* sfRole;   // the role with its recent values ("RL")
    shell::TcoEdit* edPerson;          // the name as pasted: what the search starts from
    shell::TcoDBCheckBox *cbPlay, *cbMember, *cbSpecialGuest;
    shell::TcoDBLookupCombo* cbMaster;
    db::DataSet* taGroup;
    shell::TcoButton *btCase, *btPaste, *btSwap;

    // A pasted credit line: the person into the free text, the role into the role (a line
    // without a role delimiter goes whole into the free text, the role left as it is).
    void ParseCreditText(const QString& text);
};

// Opens owner's credit frame on a credit of the album (-1: a new one, from text when given).
TAlbumRoleEditFR* OpenCreditEdit(QWidget* owner, const QString& text, int albumId, int creditId,
                                 std::function<void(const QVariant&)> onSaved);

} // namespace vintora::browse
