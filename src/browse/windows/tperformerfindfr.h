#pragma once
#include "browse/windows/performerfields.h"

namespace vintora::browse {

// The performer search ("Исполнитель").
class TPerformerFindFR : public TSynonymSearchFR {
    Q_OBJECT
public:
    TPerformerFindFR(QWidget* owner, bool topLeft);
};
// Opens owner's performer search with text (empty: the clipboard's); choosing hands the key to
// onChoose and, with rememberSynonym and an opening text, keeps "P|" + text as its synonym.
TPerformerFindFR* OpenPerformerFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose);

} // namespace vintora::browse
