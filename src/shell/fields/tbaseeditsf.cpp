/*
 * Builds a row with a caption at its natural width and a plain edit, not bound to data, that takes
 * the rest.
 */
#include "shell/fields/tbaseeditsf.h"

#include "shell/controls/tcoedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEEditSF::TBASEEditSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField = sfAdd<TcoEdit>(row, "edField", 1);
}

} // namespace vintora::shell
