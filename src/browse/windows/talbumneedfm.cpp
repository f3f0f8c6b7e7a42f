/*
 * Shows the wanted albums in a single shared window: a read-only data set from the ListAlbumNeed
 * routine feeds a grid of performer, album and two flag pictures. Three toolbar commands act on
 * the current row. One edits the album and afterwards re-reads the list, keeping the cursor on the
 * album or its old place. One shows the album's detail. The mp3 command stays disabled. Rows are
 * read once, at the end of construction, after the grid and the enable rules are in place.
 */
#include "browse/windows/talbumneedfm.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/talbumeditfr.h"
#include "browse/windows/tdetailfm.h"
#include "catalogue/tdmcomming.h"
#include "platform/ui/datasource.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcodbgrideh.h"

#include <QLayout>
#include <QPointer>
#include <QToolBar>
#include <QToolButton>

namespace vintora::browse {

using shell::TBASEDataDM;

namespace {
// ShowAlbumNeed reuses this window; QPointer clears itself when the window is deleted, so the next
// call builds a new one.
QPointer<TAlbumNeedFM> g_window;
}

TAlbumNeedFM::TAlbumNeedFM(QWidget* parent)
    : TBASERootFM(parent)
{
    setWindowTitle(QStringLiteral("Искомое"));
    resize(700, 460);
    auto* cat = catalogue::TdmComming::instance();
    taNeed = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taNeed->setRoutine(QStringLiteral("ListAlbumNeed"));
    taNeed->setReadOnly(true);
    grNeed = makeGrid(pnBase, "grNeed", new ui::DataSource(taNeed, this));
    pnBase->layout()->addWidget(grNeed);
    grNeed->setColumns({ui::GridColumn(QStringLiteral("Performer"), QStringLiteral("Исполнитель"), 200),
                        ui::GridColumn(QStringLiteral("Album"), QStringLiteral("Альбом"), 300),
                        flagPicture(QStringLiteral("Plate"), QStringLiteral(" "), TBASEDataDM::picture(TBASEDataDM::List::Album, 7)),
                        flagPicture(QStringLiteral("mp3"), QStringLiteral(" "), TBASEDataDM::picture(TBASEDataDM::List::Album, 8))});
    acBack->setVisible(false);
    // Shared enable rule for the album and detail commands: true only while the list is open and
    // has rows.
    auto rows = [this] { return taNeed->isActive() && !taNeed->isEmpty(); };
    tbMain->addSeparator();
    acAlbum = alMain->add(QStringLiteral("acAlbum"), QStringLiteral("Альбом"), QStringLiteral("Need"));
    acAlbum->setToolTip(QStringLiteral("Изменить альбом."));
    alMain->setEnabledRule(acAlbum, rows);
    connect(acAlbum, &QAction::triggered, this, [this] {
        OpenAlbumEdit(this, taNeed->integer(QStringLiteral("AlbumID")), [this](const QVariant& id) {
            // The album may have left the list (no longer wanted): then the row it stood on.
            const QVariant at = id.isValid() ? id : taNeed->value(QStringLiteral("AlbumID"));
            // Remembered so that, when the album is not found again, the cursor stays near where
            // it was: with row 9 and a refreshed list of 9 rows, min(9, 8) lands on the new last
            // row.
            const int row = taNeed->currentRow();
            taNeed->refresh();
            if (!taNeed->locate(QStringLiteral("AlbumID"), at) && taNeed->recordCount() > 0)
                taNeed->setCurrentRow(std::min(row, taNeed->recordCount() - 1));
        });
    });
    // The MP3 folder window comes with the MP3 places; until then the command waits, saying so.
    acMp3 = alMain->add(QStringLiteral("acMp3"), QStringLiteral("mp3"), QStringLiteral("Need"));
    acMp3->setToolTip(QStringLiteral("Папка MP3 альбома (откроется вместе с окном мест MP3)."));
    alMain->setEnabledRule(acMp3, [] { return false; });
    acAlbumShow = alMain->add(QStringLiteral("acAlbumShow"), QStringLiteral("Детализация"), QStringLiteral("Need"));
    acAlbumShow->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolDetail));
    alMain->setEnabledRule(acAlbumShow, rows);
    // Each of the three commands gets a toolbar button with its text beside the icon.
    for (QAction* a : {acAlbum, acMp3, acAlbumShow}) {
        tbMain->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    connect(acAlbumShow, &QAction::triggered, this,
            [this] { ShowDetail(QStringLiteral("A"), taNeed->integer(QStringLiteral("AlbumID")), QStringLiteral("*"), true); });
    // Enter or a double-click shows the album.
    onRowActivated(grNeed, [this] {
        // Activation only shows the album when there is a row to take its AlbumID from.
        if (taNeed->isActive() && !taNeed->isEmpty())
            acAlbumShow->trigger();
    });
    // Opened last, so the grid and the enable rules already see the first read.
    taNeed->open();
    // Passes the application's acAlbumNeed action to DisableOwnCommand; skipped when no action set
    // exists.
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acAlbumNeed")));
}

TAlbumNeedFM* TAlbumNeedFM::instance()
{
    // Null when no window has been made yet or the last one was destroyed.
    return g_window.data();
}

void ShowAlbumNeed()
{
    // A window is made on the first call or after the previous one was deleted; later calls only
    // bring the existing one to the front.
    if (!g_window)
        g_window = new TAlbumNeedFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::browse
