/*
 * Builds a row of a caption button, created with TBASEDataDM::ToolCaption and kept at its natural
 * width, and an unbound data-aware edit that takes the remaining width.
 */
#include "shell/fields/tbasedbeditbuttonsf.h"

#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBEditButtonSF::TBASEDBEditButtonSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    btLabel = sfAdd<TcoButton>(row, "btLabel", 0, QStringLiteral("Метка поля"), TBASEDataDM::ToolCaption);
    edField = sfAdd<TcoDBEdit>(row, "edField", 1);
}

} // namespace vintora::shell
