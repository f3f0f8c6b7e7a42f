/*
 * Builds a row with a caption at its natural width and two plain edits, not bound to data, with
 * equal stretch that split the remaining width.
 */
#include "shell/fields/tbaseediteditsf.h"

#include "shell/controls/tcoedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEEditEditSF::TBASEEditEditSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField1 = sfAdd<TcoEdit>(row, "edField1", 1);
    edField2 = sfAdd<TcoEdit>(row, "edField2", 1);
}

} // namespace vintora::shell
