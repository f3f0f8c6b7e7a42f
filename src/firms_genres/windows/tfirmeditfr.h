#pragma once
#include "shell/bases/tbaseeditfr.h"

namespace vintora::shell {
class TcoDBEdit;
}

namespace vintora::firms_genres {

using Saved = std::function<void(const QVariant&)>;

// A firm's name, short name and label code ("Фирма").
class TFirmEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TFirmEditFR(QWidget* owner);
    shell::TcoDBEdit *edName, *edShortName, *edLabelCode;
};
// Opens the firm frame of owner for a firm (-1: a new one named after name, each word
// capitalised). Saving hands onSaved the firm's name (returnName) or its key.
TFirmEditFR* OpenFirmEdit(QWidget* owner, bool returnName, const QString& name, int id, Saved onSaved);

} // namespace vintora::firms_genres
