/*
 * Builds the firm edit frame with fields for Name, ShortName and LabelCode. OpenFirmEdit loads one
 * firm by key, or starts a new one, and the first column of its query decides what the saved
 * callback receives.
 */
#include "firms_genres/windows/tfirmeditfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::firms_genres {

TFirmEditFR::TFirmEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    // setUpRows sets the title "Фирма" and the 380 by 170 size, and returns the form that the
    // three edits are added to.
    auto* form = setUpRows(QStringLiteral("Фирма"), 380, 170);
    edName = browse::formEdit(this, form, "Name", QStringLiteral("Название"));
    edShortName = browse::formEdit(this, form, "ShortName", QStringLiteral("Кратко"));
    edLabelCode = browse::formEdit(this, form, "LabelCode", QStringLiteral("LC"));
}

TFirmEditFR* OpenFirmEdit(QWidget* owner, bool returnName, const QString& name, int id, Saved onSaved)
{
    auto* f = browse::frameOf<TFirmEditFR>(owner, "FirmEditFR");
    // The first field is what the caller gets back: the name or the key.
    f->taData->setSql(returnName ? QStringLiteral("SELECT Name, ID, ShortName, LabelCode FROM Firm WHERE ID = :ID")
                                 : QStringLiteral("SELECT ID, Name, ShortName, LabelCode FROM Firm WHERE ID = :ID"),
                      QStringLiteral("Firm"));
    f->onSavedKey = std::move(onSaved);
    // When openRow finds no firm with this id, a new row is appended. It gets a key from
    // GetEmptyID("F"), and the trimmed, title-cased name is used for both Name and ShortName.
    if (!f->openRow(id)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("F")));
        const QString title = text::TitleCase(name.trimmed());
        f->taData->setValue(QStringLiteral("Name"), title);
        f->taData->setValue(QStringLiteral("ShortName"), title);
    }
    // The frame opens with the cursor in the name field.
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

} // namespace vintora::firms_genres
