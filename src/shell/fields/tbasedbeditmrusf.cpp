/*
 * Builds a caption, a data-aware edit and a 22-pixel square button that calls OpenMRUChoice with
 * the frame's unit and the edit.
 */
#include "shell/fields/tbasedbeditmrusf.h"

#include "shell/bases/tbasedatadm.h"
#include "shell/bases/tbasemruchoicefr.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBEditMRUSF::TBASEDBEditMRUSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField = sfAdd<TcoDBEdit>(row, "edField", 1);
    btMRU = sfAdd<TcoButton>(row, "btMRU", 0, QString(), TBASEDataDM::ToolFind);
    btMRU->setToolTip(QStringLiteral("Выбор ранее введённых значений."));
    btMRU->setFixedSize(22, 22);
    // The unit is read at click time, so setUnit may be called at any point after construction;
    // until then the unit is an empty string.
    connect(btMRU, &QToolButton::clicked, this, [this] { OpenMRUChoice(m_unit, edField); });
}

} // namespace vintora::shell
