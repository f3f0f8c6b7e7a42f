/*
 * Builds a row with a plain caption at its natural width and an unbound data-aware lookup combo
 * that takes the remaining width.
 */
#include "shell/fields/tbasedblookupcombolabelsf.h"

#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBLookupComboLabelSF::TBASEDBLookupComboLabelSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    cbField = sfAdd<TcoDBLookupCombo>(row, "cbField", 1);
}

} // namespace vintora::shell
