/*
 * Builds a caption and a memo meant only for showing text: the memo takes no input and no focus.
 */
#include "shell/fields/tbasedbmemosf.h"

#include "shell/controls/tcodbmemo.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBMemoSF::TBASEDBMemoSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    meFieldText = sfAdd<TcoDBMemo>(row, "meFieldText", 1);
    meFieldText->setReadOnly(true);
    meFieldText->setFocusPolicy(Qt::NoFocus);
    meFieldText->setToolTip(QStringLiteral("Наименование"));
    {
        // Gives the memo's text area the button colour of its current palette instead of the usual
        // input colour.
        QPalette p = meFieldText->palette();
        p.setColor(QPalette::Base, p.color(QPalette::Button));
        meFieldText->setPalette(p);
    }
}

} // namespace vintora::shell
