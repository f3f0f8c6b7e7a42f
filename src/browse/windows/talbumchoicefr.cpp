/*
 * A combo choice of an album, narrowed to one performer. The constructor points the base frame's
 * list at the album lookup routine. It adds a performer combo fed by its own read-only data set,
 * plus year and title fields that only show what the caller passed. OpenAlbumChoice fills those
 * fields and the search key, loads the performers and selects one, then calls RefreshAlbums and
 * opens the frame. RefreshAlbums reloads the album list for the selected performer and preselects
 * an album. Changing the performer, or closing the add and edit editors, reloads the list again,
 * and an editor passes its album id to be selected.
 */
#include "browse/windows/talbumchoicefr.h"

#include "browse/windows/frametools.h"

#include "browse/windows/albumframes.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"

#include <QFormLayout>
#include <QLabel>

namespace vintora::browse {

TAlbumChoiceFR::TAlbumChoiceFR(QWidget* owner)
    : TBASEChoiceComboFR(owner)
{
    setObjectName(QStringLiteral("AlbumChoiceFR"));
    laTitle->setText(QStringLiteral("Альбом"));
    taChoice->setRoutine(QStringLiteral("LookupAlbumChoice"));
    cbChoice->setLookupField(QStringLiteral("ID"));
    cbChoice->setLookupDisplay(QStringLiteral("Title"));
    // This performer list runs on the shared catalogue connection, separate from taChoice.
    taPerformer = new db::DataSet(&catalogue::TdmComming::instance()->cnVintora(), this);
    taPerformer->setRoutine(QStringLiteral("LookupAlbumPerformer"));
    taPerformer->setReadOnly(true);
    auto* form = new QFormLayout;
    cbPerformer = new shell::TcoDBLookupCombo(this);
    cbPerformer->setObjectName(QStringLiteral("cbPerformer"));
    cbPerformer->setLookupSource(new ui::DataSource(taPerformer, this));
    cbPerformer->setLookupField(QStringLiteral("ID"));
    cbPerformer->setLookupDisplay(QStringLiteral("Name"));
    edYear = new shell::TcoEdit(this);
    edYear->setObjectName(QStringLiteral("edYear"));
    edYear->setReadOnly(true);
    edTitle = new shell::TcoEdit(this);
    edTitle->setObjectName(QStringLiteral("edTitle"));
    edTitle->setReadOnly(true);
    form->addRow(QStringLiteral("Исполнитель"), cbPerformer);
    form->addRow(QStringLiteral("Год"), edYear);
    form->addRow(QStringLiteral("Название"), edTitle);
    content->insertLayout(1, form);
    btAppend->setToolTip(QStringLiteral("Добавить альблом и выбрать его."));
    // Each key change of the performer combo reloads the album list.
    connect(cbPerformer, &shell::TcoDBLookupCombo::keyChanged, this, [this] { RefreshAlbums(); });
    connect(btAppend, &QAbstractButton::clicked, this, [this] {
        // "..." is the placeholder OpenAlbumChoice shows for an empty year or title. It is turned
        // back into an empty string before being handed to the new album editor.
        OpenAlbumInsert(parentWidget(), QStringLiteral("*"), edTitle->text() == QLatin1String("...") ? QString() : edTitle->text(),
                        edYear->text() == QLatin1String("...") ? QString() : edYear->text(), performerId(),
                        [this](const QVariant& id) { RefreshAlbums(id); });
    });
    connect(btEdit, &QAbstractButton::clicked, this, [this] {
        // Editing is attempted only when an album is selected in the combo.
        if (!cbChoice->keyValue().isNull())
            OpenAlbumEdit(parentWidget(), cbChoice->keyValue().toInt(), [this](const QVariant& id) { RefreshAlbums(id); });
    });
}

int TAlbumChoiceFR::performerId() const
{
    // A null performer key converts to 0.
    return cbPerformer->keyValue().toInt();
}

void TAlbumChoiceFR::RefreshAlbums(const QVariant& selectAlbum)
{
    // taChoice is closed before its parameter changes and is then reopened, so the PL value takes
    // effect.
    taChoice->close();
    taChoice->setParam(QStringLiteral("PL"), performerId());
    taChoice->open();
    cbChoice->reload();
    QVariant select = selectAlbum;
    // An explicit album wins. Otherwise the first row whose Order text begins with searchKey is
    // chosen. With year "1999" and title "Abc" the key is "1999Abc". If nothing matches, the combo
    // is set to a null key.
    if (select.isNull() && !searchKey.isEmpty()) {
        for (int row = 0; row < taChoice->recordCount(); ++row)
            if (taChoice->rowValue(row, taChoice->fieldIndex(QStringLiteral("Order"))).toString().startsWith(searchKey)) {
                select = taChoice->rowValue(row, taChoice->fieldIndex(QStringLiteral("ID")));
                break;
            }
    }
    cbChoice->setKeyValue(select);
}

TAlbumChoiceFR* OpenAlbumChoice(QWidget* owner, std::function<void(const QVariant&)> onChoose, std::function<void()> onCancel,
                                const QString& title, const QString& year, int performerId)
{
    auto* f = frameOf<TAlbumChoiceFR>(owner, "AlbumChoiceFR");
    f->onChosenKey = std::move(onChoose);
    f->onCancel = std::move(onCancel);
    f->edYear->setText(year.isEmpty() ? QStringLiteral("...") : year);
    f->edTitle->setText(title.isEmpty() ? QStringLiteral("...") : title);
    // The key is built from the raw arguments, not from the "..." placeholders, so empty parts add
    // nothing.
    f->searchKey = year + title;
    f->taPerformer->close();
    f->taPerformer->setParam(QStringLiteral("PL"), performerId);
    f->taPerformer->setParam(QStringLiteral("AL"), -1);
    f->taPerformer->open();
    // The performer list is loaded and selected before RefreshAlbums, because RefreshAlbums reads
    // performerId from this combo.
    f->cbPerformer->reload();
    f->cbPerformer->setKeyValue(performerId);
    f->RefreshAlbums();
    f->OpenFrame();
    f->cbChoice->setFocus();
    return f;
}

} // namespace vintora::browse
