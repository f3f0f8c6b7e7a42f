/*
 * Builds a row with a caption at its natural width and a data-aware check box with empty text that
 * takes the remaining width.
 */
#include "shell/fields/tbasedbcheckboxsf.h"

#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBCheckBoxSF::TBASEDBCheckBoxSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laDisplayLable = sfAdd<TcoLabel>(row, "laDisplayLable", 0, QStringLiteral("Метка поля"));
    cbField = sfAdd<TcoDBCheckBox>(row, "cbField", 1, QString());
}

} // namespace vintora::shell
