/*
 * Keeps an album's web addresses in a choice-grid frame whose choose button is hidden. taChoice
 * reads the GridAlbumURL routine for the album in AL. The link column is drawn as the name
 * followed by the address. Insert and edit open the internet edit frame for kind "A" and the
 * stored album, and on save the list is re-read standing on the saved key. Delete removes the row
 * and re-reads the list. Choosing a row opens its address through openAddress.
 */
#include "browse/windows/talbumurltablefr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"
#include "browse/windows/textpieces.h"
#include "browse/windows/tinterneteditfr.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/shellrun.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"

#include <QHeaderView>
#include <QLabel>

namespace vintora::browse {

using shell::TBASEDataDM;

TAlbumURLTableFR::TAlbumURLTableFR(QWidget* owner)
    : TBASEChoiceDBGridFR(owner)
    , openAddress([](const QString& url) { ui::shellRun(url); })
{
    laTitle->setText(QStringLiteral("Internet-ссылки"));
    taChoice->setRoutine(QStringLiteral("GridAlbumURL"));
    grChoice->horizontalHeader()->hide();
    grChoice->setColumns({flagPicture(QStringLiteral("Icon"), QStringLiteral(" "), TBASEDataDM::picture(TBASEDataDM::List::Album, 16)),
                          ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Ссылка"))});
    grChoice->setItemDelegateForColumn(
        1, new TextPieceDelegate(
               [this](int row) {
                   const QString name = rowField(taChoice, row, "Name").toString();
                   return QList<TextPiece>{{name.isEmpty() ? QString() : name + QLatin1Char(' '), true},
                                           {rowField(taChoice, row, "URL").toString(), false}};
               },
               grChoice));
    // Nothing is chosen here: the list is kept.
    btChoice->hide();
    acInsert->setToolTip(QStringLiteral("Добавить ссылку."));
    acEdit->setToolTip(QStringLiteral("Изменить ссылку."));
    acDelete->setToolTip(QStringLiteral("Удалить ссылку."));
    // Shared by insert and edit: the list is re-read standing on the key the edit frame saved.
    auto saved = [this](const QVariant& id) { RefreshURLs(id.toInt()); };
    connect(acInsert, &QAction::triggered, this,
            [this, saved] { OpenInternetEdit(parentWidget(), QStringLiteral("A"), m_album, -1, saved); });
    connect(acEdit, &QAction::triggered, this, [this, saved] {
        if (taChoice->isActive() && !taChoice->isEmpty())
            OpenInternetEdit(parentWidget(), QStringLiteral("A"), m_album, taChoice->integer(QStringLiteral("ID")), saved);
    });
    connect(acDelete, &QAction::triggered, this, [this] {
        if (!taChoice->isActive() || taChoice->isEmpty())
            return;
        deleteCurrent(taChoice, QStringLiteral("Internet"));
        // Re-read with -1, so the cursor goes by RefreshURLs' rule for no key.
        RefreshURLs(-1);
    });
}

void TAlbumURLTableFR::RefreshURLs(int id)
{
    reopenAt(taChoice, QStringLiteral("ID"), id, -1);
    // The action list is updated after the rows change.
    alChoice->update();
}

void TAlbumURLTableFR::chooseCurrent()
{
    // Only an open frame with a current row acts; a blank address is ignored.
    if (isOpen() && taChoice->isActive() && !taChoice->isEmpty()) {
        const QString url = taChoice->text(QStringLiteral("URL")).trimmed();
        if (!url.isEmpty())
            openAddress(url);
    }
}

TAlbumURLTableFR* OpenURLList(QWidget* owner, int albumId)
{
    auto* f = frameOf<TAlbumURLTableFR>(owner, "AlbumURLTableFR");
    // The album is stored before the list opens, so later inserts and edits use it.
    f->setAlbum(albumId);
    f->taChoice->close();
    f->taChoice->setParam(QStringLiteral("AL"), albumId);
    f->taChoice->open();
    f->OpenFrame();
    f->alChoice->update();
    f->grChoice->setFocus();
    return f;
}

} // namespace vintora::browse
