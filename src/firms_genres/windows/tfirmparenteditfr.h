/*
 * Declares the founder frame and its opener. OpenFirmParentEdit takes the firm's key, a founder
 * row key (one that opens no row starts a new founder) and the save callback.
 */
#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoDBLookupCombo;
class TcoButton;
}

namespace vintora::firms_genres {

using Saved = std::function<void(const QVariant&)>;

// A founder of a firm ("Учредитель").
class TFirmParentEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TFirmParentEditFR(QWidget* owner);
    shell::TcoDBLookupCombo* cbParent;
    shell::TcoButton* btFirm;
};
TFirmParentEditFR* OpenFirmParentEdit(QWidget* owner, int firmId, int rowId, Saved onSaved);

} // namespace vintora::firms_genres
