#pragma once
#include "browse/windows/performerfields.h"

namespace vintora::browse {

// A performer's name, addition and main entry ("Исполнитель"), with the name tools.
class TPerformerEditFR : public shell::TBASEEditFR {
    Q_OBJECT
public:
    explicit TPerformerEditFR(QWidget* owner);
    shell::TcoDBEdit *edFirstName, *edLastName, *edAddOn;
    shell::TcoDBLookupCombo* cbMain;
    shell::TcoButton *btCase, *btName, *btQuote, *btSwap;
    // "Имя": the surname's first word goes to the end of the first name.
    static void splitName(QString* first, QString* last);
};
// Opens owner's performer frame for a performer (-1: a new one named name); saving hands
// onSaved the surname (nameResult) or the key.
TPerformerEditFR* OpenPerformerEdit(QWidget* owner, bool nameResult, const QString& name, int id, Saved onSaved);

} // namespace vintora::browse
