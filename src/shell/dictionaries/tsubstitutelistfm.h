#pragma once
#include "shell/bases/tbasetableeditfm.h"

namespace vintora::shell {

class TcoDBEdit;

// A dictionary of word substitutions the text rules apply: a word and its replacement. One
// window serves both dictionaries; what differs is said by its kind.
class TSubstituteListFM : public TBASETableEditFM {
    Q_OBJECT
public:
    struct Kind {
        QString table;     // "Substitute", "RoleSubstitute"
        QString caption;   // the window's title
        QString wordLabel; // the first column's title and label
        QString action;    // the command that opens the window
    };
    // Word substitutions of titles ("Замена в названиях").
    static const Kind& titles();

    explicit TSubstituteListFM(QWidget* parent = nullptr) : TSubstituteListFM(titles(), parent) {}
    TSubstituteListFM(const Kind& kind, QWidget* parent);
    ~TSubstituteListFM() override;
    static TSubstituteListFM* instance();
    TcoDBEdit* edOld;
    TcoDBEdit* edNew;
};

void ShowSubstituteList();

} // namespace vintora::shell
