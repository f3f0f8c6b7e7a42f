/*
 * Edits one label record of an album issue, or creates one: a firm combo with a search button,
 * plus a catalogue number. OpenLabelEdit makes sure the firm list is open and reloads the combo.
 * It then tries to load the label by labelId and, if none is found, appends a row tied to issueId.
 * The search button's callback puts the row into editing and refreshes the firm list. It reloads
 * the combo before setting the chosen firm, so that firm is among the combo's entries.
 */
#include "browse/windows/talbumissueeditlabelfr.h"

#include "browse/windows/albumfields.h"
#include "browse/windows/frametools.h"
#include "catalogue/tdmcombo.h"
#include "platform/db/dbhelpers.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodblookupcombo.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace vintora::browse {

TAlbumIssueEditLabelFR::TAlbumIssueEditLabelFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Издатель"), 440, 140, QStringLiteral("AlbumIssueLabel"));
    auto* combo = catalogue::TdmCombo::instance();
    cbLabel = lookupCombo(this, dsData, "Label", combo ? lookupSource(combo->taFirm) : nullptr, "Name",
                          QStringLiteral("<неизвестно>"));
    btLabel = new shell::TcoButton(QStringLiteral("…"), -1, this);
    btLabel->setObjectName(QStringLiteral("btLabel"));
    btLabel->setToolTip(QStringLiteral("Поиск фирмы."));
    auto* row = new QHBoxLayout;
    row->addWidget(cbLabel, 1);
    row->addWidget(btLabel);
    form->addRow(QStringLiteral("Фирма"), row);
    edCatalogNumber = formEdit(this, form, "CatalogNumber", QStringLiteral("Номер каталога"));
    connect(btLabel, &QAbstractButton::clicked, this, [this] {
        if (!firmFinder())
            return;
        firmFinder()(parentWidget(), false, QString(), [this](const QVariant& id) {
            // The firm search reports back later, so the row is switched into editing before a
            // value is set on it.
            db::ensureEditing(*taData);
            if (auto* lists = catalogue::TdmCombo::instance())
                catalogue::RefreshLookup(lists->taFirm);
            cbLabel->reload();
            // Label is set last, after the combo has reloaded with the refreshed firm list.
            taData->setValue(QStringLiteral("Label"), id);
        });
    });
}

TAlbumIssueEditLabelFR* OpenLabelEdit(QWidget* owner, bool main, int issueId, int labelId,
                                      std::function<void(const QVariant&)> onSaved)
{
    auto* f = frameOf<TAlbumIssueEditLabelFR>(owner, "AlbumIssueEditLabelFR");
    f->onSavedKey = std::move(onSaved);
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::TdmCombo::ensureOpen(combo->taFirm);
    f->cbLabel->reload();
    // When no label row is loaded for labelId, a new row is appended and linked to the issue.
    if (!f->openRow(labelId)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Issue"), issueId);
        // Main is set only when asked; otherwise the new row's Main field is left as appended.
        if (main)
            f->taData->setValue(QStringLiteral("Main"), true);
    }
    f->OpenFrame();
    f->edCatalogNumber->setFocus();
    return f;
}

} // namespace vintora::browse
