#pragma once
#include "shell/dictionaries/tsubstitutelistfm.h"

namespace vintora::shell {

// Substitutions of role words ("Замена в ролях"): the substitution window on the role table,
// which can start a new rule from a role text.
class TRoleSubstituteListFM : public TSubstituteListFM {
    Q_OBJECT
public:
    static const Kind& roles();
    explicit TRoleSubstituteListFM(QWidget* parent = nullptr) : TSubstituteListFM(roles(), parent) {}
    static TRoleSubstituteListFM* instance();

    // Old and New of the rule a role text suggests: "Vocals [lead]" gives "vocals (lead)" and
    // "lead vocals".
    static QPair<QString, QString> ruleFromText(const QString& text);
    // Inserts a new row from the text and opens the edit panel on it.
    void newRule(const QString& text);
};

void ShowRoleSubstituteList(const QString& roleText = {});

} // namespace vintora::shell
