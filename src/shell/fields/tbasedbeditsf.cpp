/*
 * Builds a row with a caption at its natural width and one unbound data-aware edit that takes the
 * remaining width.
 */
#include "shell/fields/tbasedbeditsf.h"

#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBEditSF::TBASEDBEditSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField = sfAdd<TcoDBEdit>(row, "edField", 1);
}

} // namespace vintora::shell
