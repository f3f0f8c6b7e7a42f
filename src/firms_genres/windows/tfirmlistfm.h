#pragma once
#include "shell/bases/tbasetableeditfm.h"

namespace vintora::shell {
class TcoDBEdit;
}

namespace vintora::firms_genres {

// The firms ("Фирма, студия"): labels and studios with their short names and label codes.
class TFirmListFM : public shell::TBASETableEditFM {
    Q_OBJECT
public:
    explicit TFirmListFM(QWidget* parent = nullptr);
    static TFirmListFM* instance();
    shell::TcoDBEdit *edName, *edShortName, *edLabelCode;
};

// Shows the firm list; with a caller's field, the list stands on its firm and "Вернуть" hands
// the chosen firm back to it.
void ShowFirmList();
void ShowFirmListFor(QWidget* caller, const shell::TBASERootFM::FieldRef& field);

} // namespace vintora::firms_genres
