/*
 * Builds a caption button and a lookup combo, and manages their read-only state and lookup rows. A
 * click on the button runs onDictionary unless that is unset or the button is marked no-click. The
 * designed no-click flag is kept apart, so SetReadOnly can switch clicking off and back on without
 * losing it.
 */
#include "shell/fields/tbasedblookupcombosf.h"

#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBLookupComboSF::TBASEDBLookupComboSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    btLabel = sfAdd<TcoButton>(row, "btLabel", 0, QStringLiteral("Метка поля"), TBASEDataDM::ToolCaption);
    btLabel->setToolTip(QStringLiteral("Вызов справочника"));
    cbField = sfAdd<TcoDBLookupCombo>(row, "cbField", 1);
    cbField->setToolTip(QStringLiteral("Выбор значения из списка"));
    connect(btLabel, &QToolButton::clicked, this, [this] {
        if (onDictionary && !btLabel->noClick())
            onDictionary();
    });
}

void TBASEDBLookupComboSF::SetLookupSource(ui::DataSource* source)
{
    if (!cbField->lookupSource())
        cbField->setLookupSource(source);
    // Closing before opening re-reads the rows even when the set was already open. With no source
    // at all, nothing is re-read.
    if (db::DataSet* d = cbField->lookupSource() ? cbField->lookupSource()->dataSet() : nullptr) {
        d->close();
        d->open();
    }
}

void TBASEDBLookupComboSF::SetReadOnly(bool readOnly)
{
    cbField->setReadOnly(readOnly);
    cbField->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
    btLabel->setNoClick(m_designedNoClick || readOnly);
}

void TBASEDBLookupComboSF::setLabelNoClick(bool noClick)
{
    m_designedNoClick = noClick;
    btLabel->setNoClick(noClick);
}

} // namespace vintora::shell
