/*
 * Builds a caption and a data-aware combo in one row, and fills the combo's shown items and stored
 * values from the rows of a data set.
 */
#include "shell/fields/tbasedbcomboboxsf.h"

#include "platform/db/dataset.h"
#include "shell/controls/tcodbcombobox.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/sfrow.h"

namespace vintora::shell {

TBASEDBComboBoxSF::TBASEDBComboBoxSF(QWidget* parent) : QFrame(parent)
{
    auto* row = sfRow(this);
    laDisplayLable = sfAdd<TcoLabel>(row, "laDisplayLable", 0, QStringLiteral("Метка поля"));
    cbField = sfAdd<TcoDBComboBox>(row, "cbField", 1);
}

void TBASEDBComboBoxSF::FillItems(db::DataSet& dataSet)
{
    dataSet.open();
    if (!dataSet.isEmpty() && dataSet.fieldCount() > 0) {
        QStringList items, values;
        // Stored values come from the second column when there are two or more; otherwise they
        // come from the first, so a one-column set stores what it shows. The set is closed again
        // afterwards even when it had no rows.
        const int stored = dataSet.fieldCount() > 1 ? 1 : 0;
        for (int r = 0; r < dataSet.recordCount(); ++r) {
            items << dataSet.rowValue(r, 0).toString();
            values << dataSet.rowValue(r, stored).toString();
        }
        cbField->setItemsAndValues(items, values);
    }
    dataSet.close();
}

} // namespace vintora::shell
