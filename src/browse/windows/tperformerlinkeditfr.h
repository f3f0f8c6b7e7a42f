#pragma once
#include "browse/windows/performerfields.h"

namespace vintora::browse {

// A link from a performer to another ("Ссылка"); saving hands back the linking performer.
class TPerformerLinkEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TPerformerLinkEditFR(QWidget* owner);
    shell::TcoEdit* edPerformer;
    shell::TcoDBLookupCombo* cbLink;
    shell::TcoButton* btFind;
    shell::TcoDBCheckBox* cbTitle;
};
TPerformerLinkEditFR* OpenLinkEdit(QWidget* owner, int performerId, int linkId, Saved onSaved);

} // namespace vintora::browse
