/*
 * Main performer browser: a performer list with its links on the left, and on the right the albums
 * of the current performer, filtered by kind, with their media. Four routine data sets form a
 * master–detail chain, performer to links and albums and album to media, so moving the performer
 * cursor drives the other three grids. Actions built with add pair an enabled rule with a handler
 * and appear in tool-bar sub-menus and in the grids' context menus. Their edit frames call back
 * into the Refresh methods, which reopen a data set and put the cursor on the saved key. One
 * window is kept in g_window, and typing a character in the window starts a surname search.
 */
#include "browse/windows/tperformerlistfm.h"

#include "browse/browseroutines.h"
#include "browse/windows/albumfilter.h"
#include "browse/windows/albumframes.h"
#include "browse/windows/gridhelpers.h"
#include "browse/windows/performerframes.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/textpieces.h"
#include "browse/windows/tperformermemberfr.h"
#include "browse/windows/ttaskfm.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/ui/datasource.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbgrideh.h"
#include "platform/ui/panesizes.h"

#include <QApplication>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QSplitter>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace vintora::browse {

using shell::TBASEDataDM;

namespace {
// QPointer becomes null when the window is destroyed, so ShowPerformerList then builds a new one.
QPointer<TPerformerListFM> g_window;

const QStringList linkKeys = {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("1"),  QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("2"),  QStringLiteral("3")};
// The performer list's marks: 1, 2, 3 -> pictures 0, 1, 2; none -> 3.
const QStringList performerMarks = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")};


// An inactive data set counts as having no rows; most enabled rules below are built on this.
bool hasRows(const db::DataSet* d)
{
    return d->isActive() && !d->isEmpty();
}

} // namespace

TPerformerListFM::TPerformerListFM(QWidget* parent)
    : TBASERootFM(parent)
{
    setWindowTitle(QStringLiteral("Исполнитель"));
    resize(1000, 680);
    // Held for the whole constructor, through the opening of all four data sets at its end.
    HourGlass wait;
    taPerformer = routineDataSet(this, "taPerformer", "ListPerformerByName");
    taLink = routineDataSet(this, "taLink", "ListPerformerLink");
    taAlbum = routineDataSet(this, "taAlbum", "GridPerformerAlbum");
    taMedium = routineDataSet(this, "taMedium", "ListMediumByAlbum");
    // Each detail set follows its master's current row through the ID field: links and albums
    // follow the performer, media follow the album.
    taLink->setMaster(taPerformer, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    taAlbum->setMaster(taPerformer, {{QStringLiteral("ID"), QStringLiteral("ID")}});
    // KD stays -1 until setFilter passes the kind of a filter button.
    taAlbum->setParam(QStringLiteral("KD"), -1);
    taMedium->setMaster(taAlbum, {{QStringLiteral("ID"), QStringLiteral("ID")}});

    spMain = new QSplitter(Qt::Horizontal, pnBase);
    spMain->setObjectName(QStringLiteral("spMain"));
    pnBase->layout()->addWidget(spMain);
    auto* left = new QWidget(spMain);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    edFind = new QLineEdit(left);
    edFind->setObjectName(QStringLiteral("edFind"));
    edFind->setPlaceholderText(QStringLiteral("Поиск по фамилии"));
    edFind->setClearButtonEnabled(true);
    leftLayout->addWidget(edFind);
    spLeft = new QSplitter(Qt::Vertical, left);
    spLeft->setObjectName(QStringLiteral("spLeft"));
    leftLayout->addWidget(spLeft, 1);
    grPerformer = makeGrid(spLeft, "grPerformer", new ui::DataSource(taPerformer, this));
    grLink = makeGrid(spLeft, "grLink", new ui::DataSource(taLink, this));
    spLeft->addWidget(grPerformer);
    spLeft->addWidget(grLink);
    // The performer grid gets four parts of the height and the link grid one; the right-hand
    // splitter uses the same ratio, and the main splitter splits the width 2:3.
    spLeft->setStretchFactor(0, 4);
    spLeft->setStretchFactor(1, 1);
    spMain->addWidget(left);

    auto* right = new QWidget(spMain);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    auto* pnFilter = new QWidget(right);
    pnFilter->setObjectName(QStringLiteral("pnFilter"));
    auto* filterRow = new QHBoxLayout(pnFilter);
    filterRow->setContentsMargins(0, 0, 0, 0);
    filterRow->setSpacing(1);
    filter = buildAlbumFilter(pnFilter, filterRow, false);
    filterRow->addStretch();
    rightLayout->addWidget(pnFilter);
    spRight = new QSplitter(Qt::Vertical, right);
    spRight->setObjectName(QStringLiteral("spRight"));
    rightLayout->addWidget(spRight, 1);
    grAlbum = makeGrid(spRight, "grAlbum", new ui::DataSource(taAlbum, this));
    grMedium = makeGrid(spRight, "grMedium", new ui::DataSource(taMedium, this));
    spRight->addWidget(grAlbum);
    spRight->addWidget(grMedium);
    spRight->setStretchFactor(0, 4);
    spRight->setStretchFactor(1, 1);
    spMain->addWidget(right);
    spMain->setStretchFactor(0, 2);
    spMain->setStretchFactor(1, 3);

    ui::GridColumn marks(QStringLiteral("NoteIcon"), QStringLiteral(" "), 24);
    marks.alignment = Qt::AlignCenter;
    marks.fixedWidth = true;
    marks.picture = [](const QVariant& v) {
        const int i = keyListIndex(performerMarks, v);
        return TBASEDataDM::picture(TBASEDataDM::List::Publ, i < 0 ? 3 : i);
    };
    grPerformer->setColumns({ui::GridColumn(QStringLiteral("LastName"), QStringLiteral("Исполнитель")), marks});
    grPerformer->setItemDelegateForColumn(0, nameDelegate(taPerformer, grPerformer));
    grLink->setColumns({keyListPicture(QStringLiteral("Title"), TBASEDataDM::List::Album, linkKeys),
                        ui::GridColumn(QStringLiteral("LastName"), QStringLiteral("Ссылка"))});
    grLink->setItemDelegateForColumn(1, nameDelegate(taLink, grLink));
    grAlbum->setColumns({keyListPicture(QStringLiteral("Kind"), TBASEDataDM::List::Album, albumKindKeys),
                         ui::GridColumn(QStringLiteral("Title"), QStringLiteral("Альбом")),
                         keyListPicture(QStringLiteral("NoteIcon"), TBASEDataDM::List::Publ, publKeys)});
    // Each album row is drawn from pieces. For RecordYear 1999, Title "Live" and Bold 1 this gives
    // "1999" in plain text and " Live" in bold. An empty title shows " ...", and a non-null
    // MainPerformer adds " • …".
    grAlbum->setItemDelegateForColumn(1, new TextPieceDelegate(
                                             [this](int row) {
                                                 QList<TextPiece> p;
                                                 // With no albums there is no row to read, so nothing
                                                 // is drawn.
                                                 if (taAlbum->isEmpty())
                                                     return p;
                                                 auto v = [this, row](const char* f) { return rowField(taAlbum, row, f); };
                                                 const QString t = v("Title").toString();
                                                 p << TextPiece{v("RecordYear").toString(), false}
                                                   << TextPiece{t.isEmpty() ? QStringLiteral(" ...") : QStringLiteral(" ") + t,
                                                                v("Bold").toInt() == 1};
                                                 if (!v("MainPerformer").isNull())
                                                     p << TextPiece{QStringLiteral(" • …"), false};
                                                 return p;
                                             },
                                             grAlbum));
    ui::GridColumn mediumKind(QStringLiteral("Kind"), QStringLiteral("Вид"), 40);
    mediumKind.alignment = Qt::AlignCenter;
    mediumKind.fixedWidth = true;
    grMedium->setColumns({mediumKind, ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Носитель"))});

    // Actions. Those whose frames this program does not have yet stay disabled.
    auto none = [] { return false; };
    auto always = [] { return true; };
    auto performers = [this] { return hasRows(taPerformer); };
    auto links = [this] { return hasRows(taPerformer) && hasRows(taLink); };
    auto albums = [this] { return hasRows(taAlbum); };
    auto media = [this] { return hasRows(taMedium); };
    // Every performer edit callback reopens the performer list positioned on the key the frame
    // hands back.
    auto performerSaved = [this](const QVariant& id) { RefreshPerformer(id.toInt()); };
    acPerformerInsert = add("acPerformerInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, always,
                            [this, performerSaved] { OpenPerformerEdit(this, false, QString(), -1, performerSaved); });
    acPerformerEdit = add("acPerformerEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, performers, [this, performerSaved] {
        OpenPerformerEdit(this, false, QString(), taPerformer->integer(QStringLiteral("ID")), performerSaved);
    });
    // A performer can be deleted only once its album list is loaded and empty.
    acPerformerDelete = add("acPerformerDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete,
                            [this] { return taAlbum->isActive() && taAlbum->isEmpty() && hasRows(taPerformer); },
                            [this] { DeletePerformer(); });
    acPerformerAdd = add("acPerformerAdd", QStringLiteral("Дополнение"), TBASEDataDM::ToolDetail, performers, [this] {
        // The detail is keyed by the row's GoID, while edit, task, link and synonym actions use
        // ID.
        ShowDetail(QStringLiteral("P"), taPerformer->integer(QStringLiteral("GoID")), QStringLiteral("*"), true);
    });
    acPerformerTask = add("acPerformerTask", QStringLiteral("Задание"), TBASEDataDM::ToolTask, performers, [this] {
        const QString id = taPerformer->text(QStringLiteral("ID"));
        // Tasks go by performer ID with key "P" + ID; for ID 42 this is ShowTasks(42, "P42").
        ShowTasks(id.toInt(), QStringLiteral("P") + id);
    });
    acPreformerSyn = add("acPreformerSyn", QStringLiteral("Очистка синонимов"), -1, performers, [this] {
        catalogue::TdmComming::instance()->DeleteSynonyms(taPerformer->integer(QStringLiteral("ID")), QStringLiteral("P"));
    });
    acLinkInsert = add("acLinkInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, performers, [this, performerSaved] {
        OpenLinkEdit(this, taPerformer->integer(QStringLiteral("ID")), -1, performerSaved);
    });
    acLinkEdit = add("acLinkEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, links, [this, performerSaved] {
        OpenLinkEdit(this, taPerformer->integer(QStringLiteral("ID")), taLink->integer(QStringLiteral("ID")), performerSaved);
    });
    acLinkDelete = add("acLinkDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete, links, [this] {
        deleteCurrent(taLink, QStringLiteral("PerformerLink"));
        RefreshPerformer(-1);
    });
    acLinkGroup = add("acLinkGroup", QStringLiteral("Группа"), -1, links, [this] {
        // Passes the current performer and the performer the link points to (Link, not the link
        // row's ID).
        OpenMemberCredits(this, taPerformer->integer(QStringLiteral("ID")), taLink->integer(QStringLiteral("Link")), [this] { RefreshPerformer(-1); });
    });
    auto albumSaved = [this](const QVariant& id) { RefreshAlbum(id.toInt()); };
    acAlbumInsert = add("acAlbumInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, performers, [this, albumSaved] {
        OpenAlbumInsert(this, QStringLiteral("*"), QString(), QString(), taPerformer->integer(QStringLiteral("ID")), albumSaved);
    });
    acAlbumEdit = add("acAlbumEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, albums,
                      [this, albumSaved] { OpenAlbumEdit(this, taAlbum->integer(QStringLiteral("ID")), albumSaved); });
    // An album can be deleted only once its media are loaded and there are none.
    acAlbumDelete = add("acAlbumDelete", QStringLiteral("Удаление"), TBASEDataDM::ToolDelete,
                        [this] { return hasRows(taAlbum) && taMedium->isActive() && taMedium->isEmpty(); }, [this] {
                            deleteCurrent(taAlbum, QStringLiteral("Album"));
                            RefreshAlbum(-1);
                        });
    acAlbumAdd = add("acAlbumAdd", QStringLiteral("Дополнение"), TBASEDataDM::ToolDetail, albums, [this] {
        ShowDetail(QStringLiteral("A"), taAlbum->integer(QStringLiteral("ID")), QStringLiteral("*"), true);
    });
    acAlbumPlay = add("acAlbumPlay", QStringLiteral("Воспроизвести"), TBASEDataDM::ToolPlayList, none, {});
    acAlbumTask = add("acAlbumTask", QStringLiteral("Задание"), TBASEDataDM::ToolTask, albums, [this] {
        // Album tasks stay filed under the performer's ID, keyed "A" + album ID.
        ShowTasks(taPerformer->integer(QStringLiteral("ID")), QStringLiteral("A") + taAlbum->text(QStringLiteral("ID")));
    });
    acAlbumCopy = add("acAlbumCopy", QStringLiteral("Копирование"), -1, albums, [this] {
        catalogue::TdmComming::instance()->CloneAlbum(taAlbum->integer(QStringLiteral("ID")));
        // With key -1, RefreshAlbum reopens the albums and returns to the album that was current,
        // not to the copy.
        RefreshAlbum(-1);
    });
    acAlbumCopy->setToolTip(QStringLiteral("Копирование альбма, \nсо всеми сслками."));
    acAlbumSyn = add("acAlbumSyn", QStringLiteral("Очистка синонимов"), -1, albums, [this] {
        catalogue::TdmComming::instance()->DeleteSynonyms(taAlbum->integer(QStringLiteral("ID")), QStringLiteral("A"));
    });
    auto mediumSaved = [this](const QVariant& id) { RefreshMedium(id.toInt()); };
    acMediumInsert = add("acMediumInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert, albums, [this, mediumSaved] {
        OpenMediumEdit(this, taAlbum->integer(QStringLiteral("ID")), -1, mediumSaved);
    });
    // An MP3 folder's frame comes with the MP3 places; a physical medium is changed here.
    acMediumEdit = add("acMediumEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit,
                       [this, media] { return media() && taMedium->text(QStringLiteral("Kind")) != QLatin1String("MP"); },
                       [this, mediumSaved] {
                           OpenMediumEdit(this, taAlbum->integer(QStringLiteral("ID")), taMedium->integer(QStringLiteral("ID")), mediumSaved);
                       });
    acMediumDelete = add("acMediumDelete", QStringLiteral("Удаление"), TBASEDataDM::ToolDelete, media, [this] {
        const bool folder = taMedium->text(QStringLiteral("Kind")) == QLatin1String("MP");
        // The table to delete from depends on the kind: "MP" rows are removed from MediumMpegDir,
        // all others from Medium.
        deleteCurrent(taMedium, folder ? QStringLiteral("MediumMpegDir") : QStringLiteral("Medium"));
        RefreshMedium(-1);
    });
    acRefresh = add("acRefresh", QString(), TBASEDataDM::ToolRefresh, always, [this] {
        HourGlass wait;
        // Keys are read before closing, because reopening loses the cursor position.
        const QVariant performer = hasRows(taPerformer) ? taPerformer->value(QStringLiteral("ID")) : QVariant();
        const QVariant album = hasRows(taAlbum) ? taAlbum->value(QStringLiteral("ID")) : QVariant();
        taPerformer->close();
        // Reopening the performers reopens the link and album sets through the master links. The
        // performer must be located before the album, since that step reloads the albums.
        taPerformer->open();
        locateKey(taPerformer, QStringLiteral("ID"), performer);
        locateKey(taAlbum, QStringLiteral("ID"), album);
    });
    acRefresh->setToolTip(QStringLiteral("Обновление данных."));

    // The tool bar: three sub-menus, refresh, "Дополнение" that follows the focus, play.
    auto subMenu = [this](const QString& caption, const QString& hint, int icon, const QList<QAction*>& items) {
        auto* menu = new QMenu(this);
        menu->setToolTipsVisible(true);
        fillMenu(menu, items);
        auto* b = new QToolButton(this);
        b->setText(caption);
        b->setToolTip(hint);
        b->setIcon(TBASEDataDM::toolIcon(icon));
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        tbMain->addWidget(b);
        return menu;
    };
    tbMain->addSeparator();
    QMenu* performerMenu = subMenu(QStringLiteral("Исполнитель"), QStringLiteral("Исполнитель:\n• добавление;\n• изменение;\n• уданение."),
                                   TBASEDataDM::ToolPerformer, {acPerformerInsert, acPerformerEdit, acPerformerDelete});
    // The link actions sit in a sub-menu of the performer menu; task and synonym cleanup come
    // after it.
    QMenu* linkMenu = performerMenu->addMenu(QStringLiteral("Ссылка"));
    fillMenu(linkMenu, {acLinkInsert, acLinkEdit, acLinkDelete, acLinkGroup});
    fillMenu(performerMenu, {nullptr, acPerformerTask, acPreformerSyn});
    subMenu(QStringLiteral("Альбом"), QStringLiteral("Альбом:\n• добавление;\n• изменение;\n• уданение."), TBASEDataDM::ToolDetail,
            {acAlbumInsert, acAlbumEdit, acAlbumDelete, nullptr, acAlbumPlay, acAlbumTask, acAlbumSyn});
    subMenu(QStringLiteral("Носитель"), QStringLiteral("Носитель:\n• добавление;\n• изменение;\n• уданение."), TBASEDataDM::ToolMp3Place,
            {acMediumInsert, acMediumEdit, acMediumDelete});
    tbMain->addAction(acRefresh);
    // imAdd starts hidden. focusMoved shows it bound to the Дополнение action of whichever grid,
    // performers or albums, has focus.
    imAdd = new QToolButton(this);
    imAdd->setObjectName(QStringLiteral("imAdd"));
    imAdd->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    imAdd->setFocusPolicy(Qt::NoFocus);
    imAddHolder = tbMain->addWidget(imAdd);
    imAddHolder->setVisible(false);
    tbMain->addAction(acAlbumPlay);

    // With ActionsContextMenu, a right click shows the widget's own actions, which fillMenu adds
    // below.
    for (auto* g : {grPerformer, grLink, grAlbum, grMedium})
        g->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grPerformer, {acPerformerInsert, acPerformerEdit, acPerformerDelete, nullptr, acPerformerAdd, acPerformerTask, acPreformerSyn});
    fillMenu(grLink, {acLinkInsert, acLinkEdit, acLinkDelete, acLinkGroup});
    fillMenu(grAlbum, {acAlbumInsert, acAlbumEdit, acAlbumDelete, nullptr, acAlbumAdd, acAlbumPlay, acAlbumTask, acAlbumCopy, acAlbumSyn});
    fillMenu(grMedium, {acMediumInsert, acMediumEdit, acMediumDelete});

    // Every edit of the find box reruns the surname search.
    connect(edFind, &QLineEdit::textChanged, this, &TPerformerListFM::findPerformer);
    edFind->installEventFilter(this);
    // The clicked button's "kd" property is the kind passed to setFilter.
    connect(filter, &QButtonGroup::idClicked, this, [this](int index) { setFilter(filter->button(index)->property("kd").toInt()); });
    onRowActivated(grPerformer, [this] {
        if (acPerformerAdd->isEnabled() || hasRows(taPerformer))
            acPerformerAdd->trigger();
    });
    onRowActivated(grAlbum, [this] {
        if (hasRows(taAlbum))
            acAlbumAdd->trigger();
    });
    onRowActivated(grLink, [this] {
        // Activating a link moves the performer cursor to the linked performer, which reloads that
        // performer's links and albums.
        if (hasRows(taLink))
            locateKey(taPerformer, QStringLiteral("ID"), taLink->value(QStringLiteral("Link")));
    });
    onRowActivated(grMedium, [this] {
        // Only media with a studio open a detail: the studio's detail, keyed "S", with "M" +
        // medium ID as its context.
        if (hasRows(taMedium) && !taMedium->isNull(QStringLiteral("Studio")))
            ShowDetail(QStringLiteral("S"), taMedium->integer(QStringLiteral("Studio")), QStringLiteral("M") + taMedium->text(QStringLiteral("ID")),
                       true);
    });
    // Grids and filter buttons are filtered too, so a character typed in any of them goes to the
    // find box.
    for (QWidget* w : {static_cast<QWidget*>(grPerformer), static_cast<QWidget*>(grLink), static_cast<QWidget*>(grAlbum),
                       static_cast<QWidget*>(grMedium)})
        w->installEventFilter(this);
    for (QAbstractButton* b : filter->buttons())
        b->installEventFilter(this);
    // The connection is kept so the destructor can drop it.
    m_focusLink = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { focusMoved(now); });

    taPerformer->open();
    // Opening the performers may already have opened the detail sets through their masters, so
    // only those still closed are opened; media only once albums are open.
    if (!taLink->isActive())
        taLink->open();
    if (!taAlbum->isActive())
        taAlbum->open();
    if (!taMedium->isActive() && taAlbum->isActive())
        taMedium->open();
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acPerformer")));
    grPerformer->setFocus();
}

TPerformerListFM::~TPerformerListFM()
{
    // Focus moves while the window's parts are destroyed must not reach this part of it.
    disconnect(m_focusLink);
}

TPerformerListFM* TPerformerListFM::instance()
{
    // Null when no window has been shown yet or the last one has been destroyed.
    return g_window.data();
}

QAction* TPerformerListFM::add(const char* name, const QString& caption, int icon, std::function<bool()> enabled,
                               std::function<void()> run)
{
    QAction* a = alMain->add(QString::fromLatin1(name), caption, QStringLiteral("Performer"));
    // A negative icon leaves the action without one, and an empty run leaves it unconnected, as
    // with acAlbumPlay.
    if (icon >= 0)
        a->setIcon(TBASEDataDM::toolIcon(icon));
    alMain->setEnabledRule(a, std::move(enabled));
    if (run)
        connect(a, &QAction::triggered, this, [run = std::move(run)] { run(); });
    return a;
}

bool TPerformerListFM::browsing() const
{
    // Type-to-search is active only while the base panel is enabled and the tool bar is visible.
    return pnBase->isEnabled() && tbMain->isVisible();
}

void TPerformerListFM::findPerformer(const QString& text)
{
    if (!taPerformer->isActive())
        return;
    // First row in list order whose surname begins with the text; none leaves the cursor.
    const int last = taPerformer->fieldIndex(QStringLiteral("LastName"));
    const int sort = taPerformer->fieldIndex(QStringLiteral("NameSort"));
    const int row = findAsYouType(
        taPerformer->recordCount(), [this, last](int r) { return taPerformer->rowValue(r, last).toString(); },
        [this, sort](int r) { return taPerformer->rowValue(r, sort).toString(); }, text);
    if (row >= 0) {
        taPerformer->setCurrentRow(row);
        // The row found heads the grid, with the names that follow it beneath.
        grPerformer->scrollTo(grPerformer->model()->index(row, 0), QAbstractItemView::PositionAtTop);
    }
}

void TPerformerListFM::setFilter(int kd)
{
    // Buttons are checked to match the kind, so a call from code also shows the right filter.
    m_kd = kd;
    for (QAbstractButton* b : filter->buttons())
        if (b->property("kd").toInt() == kd)
            b->setChecked(true);
    taAlbum->setParam(QStringLiteral("KD"), kd);
    // The album set is reopened with the current performer's ID only when there is a performer;
    // otherwise it stays closed.
    taAlbum->close();
    if (hasRows(taPerformer)) {
        taAlbum->setParam(QStringLiteral("ID"), taPerformer->value(QStringLiteral("ID")));
        taAlbum->open();
    }
}

void TPerformerListFM::DeletePerformer()
{
    deleteCurrent(taPerformer, QStringLiteral("Performer"));
    RefreshPerformer(-1);
}

void TPerformerListFM::RefreshPerformer(int key)
{
    // Reopens the performer list and puts the cursor on key.
    reopenAt(taPerformer, QStringLiteral("ID"), key, -1);
}

void TPerformerListFM::RefreshAlbum(int key)
{
    // Key -1 means the current album: if it has ID 17, the list is reopened and located at 17
    // again.
    if (key == -1 && hasRows(taAlbum))
        key = taAlbum->integer(QStringLiteral("ID"));
    taAlbum->close();
    // Without a current performer, the album set stays closed.
    if (!hasRows(taPerformer))
        return;
    taAlbum->setParam(QStringLiteral("ID"), taPerformer->value(QStringLiteral("ID")));
    taAlbum->open();
    locateKey(taAlbum, QStringLiteral("ID"), key);
}

void TPerformerListFM::RefreshMedium(int key)
{
    // Same rule as RefreshAlbum: key -1 returns to the current medium, and with no album the media
    // stay closed.
    if (key == -1 && hasRows(taMedium))
        key = taMedium->integer(QStringLiteral("ID"));
    taMedium->close();
    if (!hasRows(taAlbum))
        return;
    taMedium->setParam(QStringLiteral("ID"), taAlbum->value(QStringLiteral("ID")));
    taMedium->open();
    locateKey(taMedium, QStringLiteral("ID"), key);
}

bool TPerformerListFM::eventFilter(QObject* watched, QEvent* event)
{
    // In the find box the arrows and pages move the performer cursor, Enter opens its detail.
    if (event->type() == QEvent::KeyPress && watched == edFind) {
        auto* k = static_cast<QKeyEvent*>(event);
        switch (k->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // A copy of the key is sent to the grid, so its cursor moves while focus stays in the
            // find box.
            QKeyEvent copy(QEvent::KeyPress, k->key(), k->modifiers());
            QApplication::sendEvent(grPerformer, &copy);
            return true;
        }
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (hasRows(taPerformer))
                acPerformerAdd->trigger();
            // Enter is consumed even with no performer rows, so it never reaches the find box or
            // the window.
            return true;
        default:
            break;
        }
    }
    // A character typed anywhere but the find box starts a new search with it.
    if (event->type() == QEvent::KeyPress && watched != edFind && browsing()) {
        auto* k = static_cast<QKeyEvent*>(event);
        const QString text = k->text();
        // Printable characters without Ctrl, Alt or Meta start a search; Shift is allowed, so
        // capitals work.
        if (!text.isEmpty() && text.at(0).isPrint() && !(k->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))) {
            // Replacing the text fires textChanged, so findPerformer runs with the new character.
            edFind->setText(text);
            edFind->setFocus(Qt::OtherFocusReason);
            // With the selection cleared and the cursor at the end, the next keystroke is added to
            // the character instead of replacing it.
            edFind->deselect();
            edFind->setCursorPosition(int(text.size()));
            return true;
        }
    }
    return TBASERootFM::eventFilter(watched, event);
}

void TPerformerListFM::focusMoved(QWidget* now)
{
    // Focus moving into other windows, such as an open edit frame, leaves the button as it is.
    if (!now || now->window() != this)
        return;
    QAction* bound = now == grPerformer ? acPerformerAdd : now == grAlbum ? acAlbumAdd : nullptr;
    if (bound)
        imAdd->setDefaultAction(bound);
    // Focus on any widget other than the performer or album grid hides the button; its last action
    // stays set but out of sight.
    imAddHolder->setVisible(bound != nullptr);
}

void TPerformerListFM::resizeEvent(QResizeEvent* event)
{
    TBASERootFM::resizeEvent(event);
    // No half rows: the window loses what the performer grid has below its last whole row, the
    // medium grid's spare goes to the album grid. Once the new sizes are laid out.
    QTimer::singleShot(0, this, [this] {
        // Only a visible window in normal state is shrunk, never a maximized or minimized one.
        // Spare space of half the height or more is left alone; at height 680 with 12 spare
        // pixels, the window becomes 668 high.
        if (windowState() == Qt::WindowNoState && isVisible()) {
            const int spare = grPerformer->emptyRow();
            if (spare > 0 && spare < height() / 2)
                resize(width(), height() - spare);
        }
        const int mediumSpare = grMedium->emptyRow();
        QList<int> sizes = spRight->sizes();
        // Space moves only if the medium grid keeps its minimum height. Sizes [400, 150] with 20
        // spare become [420, 130].
        if (mediumSpare > 0 && sizes.size() == 2 && sizes[1] - mediumSpare >= grMedium->minimumHeight()) {
            sizes[0] += mediumSpare;
            sizes[1] -= mediumSpare;
            spRight->setSizes(sizes);
        }
    });
}

void TPerformerListFM::saveLayout(QVariantMap& values) const
{
    // The three splitter layouts are stored under fixed keys, which loadLayout reads back.
    values.insert(QStringLiteral("MainSplit"), ui::PaneSizes::save(spMain));
    values.insert(QStringLiteral("LeftSplit"), ui::PaneSizes::save(spLeft));
    values.insert(QStringLiteral("RightSplit"), ui::PaneSizes::save(spRight));
}

void TPerformerListFM::loadLayout(const QVariantMap& values)
{
    ui::PaneSizes::restore(spMain, values.value(QStringLiteral("MainSplit")));
    ui::PaneSizes::restore(spLeft, values.value(QStringLiteral("LeftSplit")));
    ui::PaneSizes::restore(spRight, values.value(QStringLiteral("RightSplit")));
}

void ShowPerformerList()
{
    // Creates the window only when none exists; otherwise the existing one is brought to the
    // front.
    if (!g_window)
        g_window = new TPerformerListFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

void ShowPerformerListAt(int performer, int album)
{
    ShowPerformerList();
    // The performer goes first, because RefreshAlbum reads the current performer's ID to reload
    // the albums.
    g_window->RefreshPerformer(performer);
    g_window->RefreshAlbum(album);
}

} // namespace vintora::browse
