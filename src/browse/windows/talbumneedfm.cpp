#include "browse/windows/talbumneedfm.h"

#include "browse/windows/gridhelpers.h"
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
    auto rows = [this] { return taNeed->isActive() && !taNeed->isEmpty(); };
    tbMain->addSeparator();
    // Changing the album and opening its MP3 folder need frames this program does not have yet.
    acAlbum = alMain->add(QStringLiteral("acAlbum"), QStringLiteral("Альбом"), QStringLiteral("Need"));
    alMain->setEnabledRule(acAlbum, [] { return false; });
    acMp3 = alMain->add(QStringLiteral("acMp3"), QStringLiteral("mp3"), QStringLiteral("Need"));
    alMain->setEnabledRule(acMp3, [] { return false; });
    acAlbumShow = alMain->add(QStringLiteral("acAlbumShow"), QStringLiteral("Детализация"), QStringLiteral("Need"));
    acAlbumShow->setIcon(TBASEDataDM::toolIcon(TBASEDataDM::ToolDetail));
    alMain->setEnabledRule(acAlbumShow, rows);
    for (QAction* a : {acAlbum, acMp3, acAlbumShow}) {
        tbMain->addAction(a);
        if (auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(a)))
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    connect(acAlbumShow, &QAction::triggered, this,
            [this] { ShowDetail(QStringLiteral("A"), taNeed->integer(QStringLiteral("AlbumID")), QStringLiteral("*"), true); });
    // Enter or a double-click shows the album.
    onRowActivated(grNeed, [this] {
        if (taNeed->isActive() && !taNeed->isEmpty())
            acAlbumShow->trigger();
    });
    taNeed->open();
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acAlbumNeed")));
}

TAlbumNeedFM* TAlbumNeedFM::instance()
{
    return g_window.data();
}

void ShowAlbumNeed()
{
    if (!g_window)
        g_window = new TAlbumNeedFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::browse
