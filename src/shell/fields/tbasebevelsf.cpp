/*
 * Lays a single sunken horizontal line in the frame's row, stretched over the width and held at
 * the row's bottom edge.
 */
#include "shell/fields/tbasebevelsf.h"

#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEBevelSF::TBASEBevelSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    bvBevel = new QFrame(this);
    bvBevel->setObjectName(QStringLiteral("bvBevel"));
    bvBevel->setFrameShape(QFrame::HLine);
    bvBevel->setFrameShadow(QFrame::Sunken);
    row->addWidget(bvBevel, 1, Qt::AlignBottom);
}

} // namespace vintora::shell
