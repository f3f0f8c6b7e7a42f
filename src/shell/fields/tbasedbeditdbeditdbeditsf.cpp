/*
 * Builds a row with a caption at its natural width and three unbound data-aware edits with equal
 * stretch, so the three share the remaining width evenly.
 */
#include "shell/fields/tbasedbeditdbeditdbeditsf.h"

#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBEditDBEditDBEditSF::TBASEDBEditDBEditDBEditSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField1 = sfAdd<TcoDBEdit>(row, "edField1", 1);
    edField2 = sfAdd<TcoDBEdit>(row, "edField2", 1);
    edField3 = sfAdd<TcoDBEdit>(row, "edField3", 1);
}

} // namespace vintora::shell
