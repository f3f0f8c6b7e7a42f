/*
 * Builds the edit frame for one album credit and opens it on a row. The constructor binds the
 * album text, performer combo, role field, three flags and group lookup to the frame's data. It
 * also adds case, paste and swap buttons that work on the role field and the unbound free-text box
 * edPerson. OpenCreditEdit takes the owner's frame, fills the album line and reloads the group and
 * performer lookups. It then opens the credit or appends a new row for the album, parsing the
 * given text into it, before showing the frame.
 */
#include "browse/windows/talbumroleeditfr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"
#include "browse/windows/performerfields.h"
#include "browse/windows/tperformerfindfr.h"
#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "shell/controls/tcolabel.h"
#include "shell/fields/tbasedbeditmrusf.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>

namespace vintora::browse {

TAlbumRoleEditFR::TAlbumRoleEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Участие в альбоме"), 520, 260, QStringLiteral("AlbumRole"));
    // A new credit takes the role and flags of the credit saved last.
    taData->setFieldDefault(QStringLiteral("Role"), QStringLiteral("*"));
    taData->setFieldDefault(QStringLiteral("Play"), QStringLiteral("True"));
    taData->setFieldDefault(QStringLiteral("Member"), QStringLiteral("True"));
    // Filled by OpenCreditEdit from the album's performer, year and title; never written to the
    // credit.
    edAlbum = readOnlyRow(this, form, "edAlbum", QStringLiteral("Альбом"));

    cbPerformer = performerCombo(this, dsData, "Performer", QString());
    btPerformer = new shell::TcoButton(QStringLiteral("…"), -1, this);
    btPerformer->setObjectName(QStringLiteral("btPerformer"));
    btPerformer->setToolTip(QStringLiteral("Поиск исполнителя."));
    auto* performerRow = new QHBoxLayout;
    performerRow->addWidget(cbPerformer, 1);
    performerRow->addWidget(btPerformer);
    // The performer combo and the free-text box below share this caption; only the combo writes a
    // field.
    form->addRow(QStringLiteral("Участник"), performerRow);

    sfRole = new shell::TBASEDBEditMRUSF(this);
    sfRole->setObjectName(QStringLiteral("sfRole"));
    // The form row supplies the caption, so the field's own label is hidden.
    sfRole->laField->hide();
    sfRole->setUnit(QStringLiteral("RL"));
    sfRole->edField->bind(dsData, QStringLiteral("Role"));
    form->addRow(QStringLiteral("Участие"), sfRole);

    edPerson = new shell::TcoEdit(this);
    edPerson->setObjectName(QStringLiteral("edPerson"));
    // Not bound to any field: its text reaches the credit only through the case, swap, paste and
    // search buttons.
    form->addRow(QStringLiteral("Участник"), edPerson);

    // Each flag is a check box named "cb" plus its field, e.g. "cbPlay" bound to Play.
    auto flag = [this](const char* field, const QString& caption) {
        auto* box = new shell::TcoDBCheckBox(caption, this);
        box->setObjectName(QStringLiteral("cb") + QString::fromLatin1(field));
        box->bind(dsData, QString::fromLatin1(field));
        return box;
    };
    cbPlay = flag("Play", QStringLiteral("исполнитель"));
    cbMember = flag("Member", QStringLiteral("участник группы"));
    cbSpecialGuest = flag("SpecialGuest", QStringLiteral("специальный гость"));
    auto* flags = new QHBoxLayout;
    for (auto* box : {cbPlay, cbMember, cbSpecialGuest})
        flags->addWidget(box);
    flags->addStretch();
    form->addRow(QString(), flags);

    // Groups of one album: the AL parameter is set and the set reopened in OpenCreditEdit.
    taGroup = routineDataSet(this, "taGroup", "LookupAlbumGroup");
    cbMaster = lookupCombo(this, dsData, "Master", new ui::DataSource(taGroup, this), "Name", QStringLiteral("<нет>"));
    cbMaster->setToolTip(QStringLiteral("Не титульная группа, \r\nучаствующая в альбоме."));
    form->addRow(QStringLiteral("Группа"), cbMaster);

    auto button = [this](const char* name, const QString& caption, const QString& hint) {
        auto* b = new shell::TcoButton(caption, -1, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Inserted before the last two widgets of blButton; every call uses the same place, so the
        // buttons keep their creation order: with 4 widgets the first goes to index 2, the next to
        // index 3.
        blButton->insertWidget(blButton->count() - 2, b);
        return b;
    };
    btCase = button("btCase", QStringLiteral("Регистор"), QStringLiteral("Все буквы маленькие."));
    btPaste = button("btPaste", QStringLiteral("Вставить"), QStringLiteral("Добавить из буфера обмена\r\nи разделить."));
    btSwap = button("btSwap", QStringLiteral("Обменять"), QStringLiteral("Обменять поля \r\n\"исполнитель\" и \"роль\"."));

    connect(btCase, &QAbstractButton::clicked, this, [this] {
        // The row is put into editing before Role is written.
        db::ensureEditing(*taData);
        text::TextRules rules(*catalogue::TdmComming::instance());
        // Both the free text and the Role field are normalized by the catalogue's text rules.
        edPerson->setText(rules.NormalizePerformerName(edPerson->text()));
        taData->setValue(QStringLiteral("Role"), rules.NormalizeRole(taData->text(QStringLiteral("Role"))));
    });
    connect(btPaste, &QAbstractButton::clicked, this, [this] { ParseCreditText(ui::GetClipboardText()); });
    // The role text goes title-cased into the free text, and the free text goes lower-cased into
    // Role.
    connect(btSwap, &QAbstractButton::clicked, this, [this] {
        db::ensureEditing(*taData);
        const QString role = taData->text(QStringLiteral("Role"));
        const QString person = edPerson->text();
        edPerson->setText(text::TitleCase(role));
        taData->setValue(QStringLiteral("Role"), person.toLower());
    });
    connect(btPerformer, &QAbstractButton::clicked, this, [this] {
        // The search starts from the selected part of the free text when there is one, otherwise
        // from the whole text.
        const QString from = edPerson->hasSelectedText() ? edPerson->selectedText() : edPerson->text();
        OpenPerformerFind(parentWidget(), true, false, from.trimmed(), [this](const QVariant& id) {
            // The performer lookup is refreshed and the combo reloaded so a performer added during
            // the search is in the list before its key is set.
            if (auto* combo = catalogue::TdmCombo::instance())
                catalogue::RefreshLookup(combo->taPerformer);
            cbPerformer->reload();
            db::ensureEditing(*taData);
            taData->setValue(QStringLiteral("Performer"), id);
        });
    });
}

void TAlbumRoleEditFR::ParseCreditText(const QString& line)
{
    db::ensureEditing(*taData);
    QString person, role;
    text::TextRules rules(*catalogue::TdmComming::instance());
    rules.SplitRoleLine(line, person, role);
    // When the split yields no person, the whole trimmed line goes into the free text and Role is
    // left untouched.
    if (person.isEmpty()) {
        edPerson->setText(line.trimmed());
        return;
    }
    edPerson->setText(person);
    taData->setValue(QStringLiteral("Role"), role);
}

TAlbumRoleEditFR* OpenCreditEdit(QWidget* owner, const QString& text, int albumId, int creditId,
                                 std::function<void(const QVariant&)> onSaved)
{
    auto* f = frameOf<TAlbumRoleEditFR>(owner, "AlbumRoleEditFR");
    // Replaced on every open, so only the latest caller hears of the save.
    f->onSavedKey = std::move(onSaved);
    const db::RowSet header = catalogue::TdmComming::instance()->cnVintora().select(
        QStringLiteral("SELECT Album.RecordYear, Album.Title, Performer.NameFull FROM Album INNER JOIN Performer "
                       "ON Album.Performer = Performer.ID WHERE Album.ID = :ID"),
        {{QStringLiteral("ID"), albumId}});
    // Shown as performer • year • title (columns 2, 0, 1 of the query); blank when the album is
    // not found.
    f->edAlbum->setText(header.rows.isEmpty()
                            ? QString()
                            : QStringLiteral("%1 • %2 • %3")
                                  .arg(header.rows[0][2].toString(), header.rows[0][0].toString(), header.rows[0][1].toString()));
    // Reopened with this album's key, so the group combo lists only groups of this album.
    f->taGroup->close();
    f->taGroup->setParam(QStringLiteral("AL"), albumId);
    f->taGroup->open();
    f->cbMaster->reload();
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taPerformer);
    f->cbPerformer->reload();
    // Cleared because, being unbound, it would otherwise keep the previous credit's text.
    f->edPerson->clear();
    // When no row is opened (creditId -1), a new row is appended for the album, taking the field
    // defaults set in the constructor.
    if (!f->openRow(creditId)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Album"), albumId);
        // Only non-blank text is parsed into the new row.
        if (!text.trimmed().isEmpty())
            f->ParseCreditText(text);
    }
    f->OpenFrame();
    f->cbPerformer->setFocus();
    return f;
}

} // namespace vintora::browse
