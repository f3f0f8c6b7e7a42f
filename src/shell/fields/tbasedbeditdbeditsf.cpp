/*
 * Builds a row with a caption at its natural width and two unbound data-aware edits with equal
 * stretch, which split the remaining width evenly.
 */
#include "shell/fields/tbasedbeditdbeditsf.h"

#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBEditDBEditSF::TBASEDBEditDBEditSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField1 = sfAdd<TcoDBEdit>(row, "edField1", 1);
    edField2 = sfAdd<TcoDBEdit>(row, "edField2", 1);
}

} // namespace vintora::shell
