/*
 * Edits one medium row of an album: kind code, number, year, maker firm and whether it is in the
 * collection, under three read-only rows naming the album. OpenMediumEdit reuses the owner's
 * frame, fills those rows from one query joining Album and Performer, refreshes the firm lookup,
 * then opens the medium by ID or appends a new row tied to the album. The "Издатель" button hands
 * the data set and the Fabricator field to the firm list chooser when one is set.
 */
#include "browse/windows/tmediumeditfr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "platform/utf8.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbcombobox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "shell/fields/dbfield.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::browse {

TMediumEditFR::TMediumEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Носитель"), 460, 260, QStringLiteral("Medium"));
    edPerformer = readOnlyRow(this, form, "edPerformer", QStringLiteral("Исполнитель"));
    edAlbumYear = readOnlyRow(this, form, "edAlbumYear", QStringLiteral("Год"));
    edAlbum = readOnlyRow(this, form, "edAlbum", QStringLiteral("Альбом"));
    cbKind = new shell::TcoDBComboBox(this);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    // The shown texts and the stored codes pair by position, nine of each: choosing "LP •
    // Виниловый диск" stores "LP".
    cbKind->setItemsAndValues({S("CD • Компакт-диск"), S("MC • Компакт-кассета"), S("LP • Виниловый диск"), S("GR • Виниловый диск (гранд)"),
                               S("MN • Виниловый диск (миньон)"), S("FL • Гибкая пластинка"), S("PH • Магнитофонная лента"),
                               S("MD • Файл (MIDI)"), S("VD • Файл (Video)")},
                              {S("CD"), S("MC"), S("LP"), S("GR"), S("MN"), S("FL"), S("PH"), S("MD"), S("VD")});
    cbKind->bind(dsData, QStringLiteral("Kind"));
    form->addRow(QStringLiteral("Тип"), cbKind);
    edNumber = dbEdit(this, dsData, "Number");
    form->addRow(QStringLiteral("Номер"), edNumber);
    edYear = dbEdit(this, dsData, "Year");
    form->addRow(QStringLiteral("Год"), edYear);
    auto* combo = catalogue::TdmCombo::instance();
    // Without a TdmCombo instance the lookup gets no source; "<нет>" shows for an empty value.
    cbFabricator = lookupCombo(this, dsData, "Fabricator", combo ? lookupSource(combo->taFirm) : nullptr, "Name", QStringLiteral("<нет>"));
    btFabricator = new shell::TcoButton(QStringLiteral("Издатель"), -1, this);
    btFabricator->setObjectName(QStringLiteral("btFabricator"));
    form->addRow(btFabricator, cbFabricator);
    // The firm list, to pick the maker into the field.
    connect(btFabricator, &QAbstractButton::clicked, this, [this] {
        // With no chooser set the button does nothing; the chooser writes the picked firm into
        // taData's Fabricator field.
        if (firmListChooser())
            firmListChooser()(window(), taData, QStringLiteral("Fabricator"));
    });
    cbSelf = shell::dbField<shell::TcoDBCheckBox>(this, dsData, "cbSelf", "Self", QStringLiteral("в коллекции"));
    form->addRow(QString(), cbSelf);
}

TMediumEditFR* OpenMediumEdit(QWidget* owner, int albumId, int mediumId, Saved onSaved)
{
    auto* f = frameOf<TMediumEditFR>(owner, "MediumEditFR");
    f->onSavedKey = std::move(onSaved);
    // The inner join yields no row for an album whose performer is not found; columns 1 to 3 are
    // year, title and performer name.
    const db::RowSet head = catalogueConnection().select(
        QStringLiteral("SELECT Album.ID, Album.RecordYear, Album.Title, NameFull AS PerforName FROM Performer INNER JOIN Album "
                       "ON Performer.ID = Album.Performer WHERE (Album.ID = :ID)"),
        {{QStringLiteral("ID"), albumId}});
    // The frame is reused, so an empty result clears the rows instead of leaving the previous
    // album's text.
    f->edAlbumYear->setText(head.isEmpty() ? QString() : head.rows[0][1].toString());
    f->edAlbum->setText(head.isEmpty() ? QString() : head.rows[0][2].toString());
    f->edPerformer->setText(head.isEmpty() ? QString() : head.rows[0][3].toString());
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taFirm);
    // Reloaded after the refresh, so the list includes firms added since the frame was last
    // opened.
    f->cbFabricator->reload();
    // When openRow finds no row a new one is appended with the album set, and the rest is entered
    // by the user.
    if (!f->openRow(mediumId)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Album"), albumId);
    }
    f->OpenFrame();
    // The focus starts on the kind, the first editable row.
    f->cbKind->setFocus();
    return f;
}

} // namespace vintora::browse
