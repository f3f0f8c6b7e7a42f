/*
 * Edits one PerformerLink row: the performer it belongs to, shown read-only, the linked performer,
 * and a Title flag. The linked performer is picked in a lookup combo or through the performer
 * search. The data set is queried by ID. OpenLinkEdit loads the row or appends one for the
 * performer with Title set to 1, then opens the frame with focus on the link combo. A performer
 * picked in the search is written into Link only after the performer lookup is refreshed and the
 * combo reloaded, so the combo can show that performer's name.
 */
#include "browse/windows/tperformerlinkeditfr.h"

#include "browse/windows/tperformerfindfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "shell/fields/dbfield.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace vintora::browse {

TPerformerLinkEditFR::TPerformerLinkEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    taData->setSql(QStringLiteral("SELECT Performer, ID, Link, Title FROM PerformerLink WHERE ID = :ID"), QStringLiteral("PerformerLink"));
    auto* form = setUpRows(QStringLiteral("Ссылка"), 460, 170);
    edPerformer = readOnlyRow(this, form, "edPerformer", QStringLiteral("Исполнитель"));
    auto* row = new QHBoxLayout;
    cbLink = performerCombo(this, dsData, "Link", QString());
    btFind = new shell::TcoButton(QStringLiteral("…"), -1, this);
    btFind->setObjectName(QStringLiteral("btFind"));
    btFind->setToolTip(QStringLiteral("Поиск исполнителя."));
    row->addWidget(cbLink, 1);
    row->addWidget(btFind);
    form->addRow(QStringLiteral("Ссылка"), row);
    cbTitle = shell::dbField<shell::TcoDBCheckBox>(this, dsData, "cbTitle", "Title", QStringLiteral("Титульный"));
    form->addRow(QString(), cbTitle);
    connect(btFind, &QAbstractButton::clicked, this, [this] {
        // rememberSynonym is false, so no synonym is kept. The search starts from the text
        // selected in the performer box, which with nothing selected means the clipboard's.
        OpenPerformerFind(parentWidget(), false, false, edPerformer->selectedText(), [this](const QVariant& id) {
            if (auto* combo = catalogue::TdmCombo::instance())
                catalogue::RefreshLookup(combo->taPerformer);
            cbLink->reload();
            db::ensureEditing(*taData);
            taData->setValue(QStringLiteral("Link"), id);
        });
    });
    // Not a title link: stored as none.
    connect(taData, &db::DataSet::beforePost, this, [this] {
        // Any false value, a null Title included, is written as 0 before the row is posted.
        if (!taData->value(QStringLiteral("Title")).toBool())
            taData->setValue(QStringLiteral("Title"), 0);
    });
}

TPerformerLinkEditFR* OpenLinkEdit(QWidget* owner, int performerId, int linkId, Saved onSaved)
{
    auto* f = frameOf<TPerformerLinkEditFR>(owner, "PerformerLinkEditFR");
    f->onSavedKey = std::move(onSaved);
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taPerformer);
    f->cbLink->reload();
    if (!f->openRow(linkId)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Performer"), performerId);
        // A new link starts as a title link.
        f->taData->setValue(QStringLiteral("Title"), 1);
    }
    // The name comes from the row's own Performer field, so an existing link shows its stored
    // performer rather than performerId.
    f->edPerformer->setText(headerName(f->taData->integer(QStringLiteral("Performer"))));
    f->OpenFrame();
    f->cbLink->setFocus();
    return f;
}

} // namespace vintora::browse
