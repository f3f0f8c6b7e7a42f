#pragma once
#include "browse/windows/frametools.h"

namespace vintora::firms_genres {

using Saved = std::function<void(const QVariant&)>;

// The firm search ("Фирма"): firms whose name holds the typed text, a new one from it.
class TFirmFindFR : public browse::TSynonymSearchFR {
    Q_OBJECT
public:
    TFirmFindFR(QWidget* owner, bool topLeft);
};
// Opens the firm search of owner with text (empty: the clipboard's); choosing hands the firm's
// key to onChoose, and, with rememberSynonym and an opening text, keeps "S|" + text as its
// synonym.
TFirmFindFR* OpenFirmFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose);

} // namespace vintora::firms_genres
