#pragma once
#include "browse/windows/albumfields.h"

namespace vintora::browse {

// A medium of an album in the collection ("Носитель").
class TMediumEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TMediumEditFR(QWidget* owner);
    shell::TcoEdit *edPerformer, *edAlbumYear, *edAlbum;
    shell::TcoDBComboBox* cbKind;
    shell::TcoDBEdit *edNumber, *edYear;
    shell::TcoDBLookupCombo* cbFabricator;
    shell::TcoButton* btFabricator;
    shell::TcoDBCheckBox* cbSelf;
};
TMediumEditFR* OpenMediumEdit(QWidget* owner, int albumId, int mediumId, Saved onSaved);

} // namespace vintora::browse
