/*
 * Builds a row of a caption, a data-aware edit that alone stretches to fill the width, and a plain
 * unit label at its natural width after it.
 */
#include "shell/fields/tbasedbeditlabelsf.h"

#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

#include <QLabel>

namespace vintora::shell {

TBASEDBEditLabelSF::TBASEDBEditLabelSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laField = sfAdd<TcoLabel>(row, "laField", 0, QStringLiteral("Метка поля"));
    edField = sfAdd<TcoDBEdit>(row, "edField", 1);
    laUnit = sfAdd<QLabel>(row, "laUnit", 0, QStringLiteral("пр."));
}

} // namespace vintora::shell
