/*
 * Edits one founder row of a firm. A lookup combo over the shared firm table picks Parent, and the
 * Фирма button opens the firm search to pick it by typing instead. OpenFirmParentEdit either loads
 * an existing row or appends a new one tied to the given firm. A post is refused when the founder
 * is the firm itself.
 */
#include "firms_genres/windows/tfirmparenteditfr.h"
#include "firms_genres/windows/tfirmfindfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dberror.h"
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

TFirmParentEditFR::TFirmParentEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Учредитель"), 380, 130, QStringLiteral("FirmParent"));
    auto* row = new QHBoxLayout;
    btFirm = new shell::TcoButton(QStringLiteral("Фирма"), -1, this);
    btFirm->setObjectName(QStringLiteral("btFirm"));
    auto* combo = catalogue::TdmCombo::instance();
    cbParent = browse::lookupCombo(this, dsData, "Parent", combo ? browse::lookupSource(combo->taFirm) : nullptr, "Name",
                                   QStringLiteral("<неизвестно>"));
    row->addWidget(btFirm);
    row->addWidget(cbParent, 1);
    form->addRow(row);
    // Throwing a DbError from beforePost stops the save; for example, Firm 7 with Parent 7 is
    // refused with this message.
    connect(taData, &db::DataSet::beforePost, this, [this] {
        if (taData->value(QStringLiteral("Parent")).toLongLong() == taData->value(QStringLiteral("Firm")).toLongLong())
            throw db::DbError(QStringLiteral("Фирма не может быть своим учредителем."));
    });
    connect(btFirm, &QAbstractButton::clicked, this, [this] {
        OpenFirmFind(parentWidget(), true, false, QString(), [this](const QVariant& id) {
            // The chosen key is written through the dataset, so the dataset is put into edit mode
            // first in case the row was only being browsed.
            db::ensureEditing(*taData);
            taData->setValue(QStringLiteral("Parent"), id);
        });
    });
}

TFirmParentEditFR* OpenFirmParentEdit(QWidget* owner, int firmId, int rowId, Saved onSaved)
{
    auto* f = browse::frameOf<TFirmParentEditFR>(owner, "FirmParentEditFR");
    // The firm table is opened before the combo reloads so that the list has rows to show.
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::TdmCombo::ensureOpen(combo->taFirm);
    f->cbParent->reload();
    f->onSavedKey = std::move(onSaved);
    // When rowId opens no row, a new founder row is appended, already carrying the firm's key.
    if (!f->openRow(rowId)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Firm"), firmId);
    }
    f->OpenFrame();
    f->cbParent->setFocus();
    return f;
}

} // namespace vintora::firms_genres
