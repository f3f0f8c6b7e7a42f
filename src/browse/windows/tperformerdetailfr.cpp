/*
 * Builds and fills the detail page of one performer: a picture with its note, the performer's
 * albums narrowed by a kind filter, a grid of links and web addresses, and a genre grid.
 * OpenPerformerDetail reuses the window's "P" frame, loads the performer row, then opens the three
 * grid data sets with the performer's ID and positions the album grid from the position string.
 * Actions made in the constructor open editors whose save callbacks call RefreshAlbums,
 * RefreshLinks or RefreshGenres, so the edited row becomes current again. While ObjectID is
 * positive, album cursor moves keep Position at "A" + album ID.
 */
#include "browse/windows/tperformerdetailfr.h"

#include "browse/windows/albumfilter.h"
#include "browse/windows/albumframes.h"
#include "browse/windows/gridhelpers.h"
#include "browse/windows/performerframes.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/textpieces.h"
#include "browse/windows/tinterneteditfr.h"
#include "browse/windows/tperformerlistfm.h"
#include "browse/windows/tperformerljfr.h"
#include "browse/windows/ttaskobjectfr.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dataset.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodbimage.h"
#include "shell/controls/tcodbmemo.h"
#include "platform/ui/panesizes.h"

#include <QApplication>
#include <QMenu>
#include <QToolBar>
#include <QAbstractButton>
#include <QButtonGroup>
#include <QDesktopServices>
#include <QMenu>
#include <QSplitter>
#include <QUrl>
#include <QVBoxLayout>

namespace vintora::browse {

using shell::TBASEDataDM;

namespace {
// Key list handed to keyListPicture for the link grid's first column, against the Album picture
// list; an entry's place in the list is the key, and its text is what keyListPicture receives for
// it.
const QStringList linkKeys = {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("1"),  QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("3"),  QStringLiteral("4"),  QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("0")};

} // namespace

TPerformerDetailFR::TPerformerDetailFR(TDetailFM* owner)
    : TDetailFR(owner)
{
    // The "Key" column is read later by the task action, so it must stay in this select.
    taData->setSql(QStringLiteral("SELECT ID, NameFull, Text, Picture, \"Key\" FROM Performer WHERE ID = :ID"), QStringLiteral("Performer"));
    // Each grid reads a server routine's result; the parameters (PER and KD for albums, PF for
    // links and genres) are set before each open in OpenPerformerDetail and setFilter.
    taAlbum = routineDataSet(this, "taAlbum", "GridPerformerAlbum");
    taLink = routineDataSet(this, "taLink", "GridPerformerLink");
    taGenre = routineDataSet(this, "taGenre", "GridPerformerGenre");

    auto* layout = static_cast<QVBoxLayout*>(pnBase->layout());
    spMain = new QSplitter(Qt::Vertical, pnBase);
    spMain->setObjectName(QStringLiteral("spMain"));
    layout->addWidget(spMain);
    // Pane 0 of spMain is picture and note, pane 1 the albums, pane 2 the bottom splitter;
    // saveLayout and loadLayout rely on that pane order.
    spMain->addWidget(buildPictureNote(spMain, QStringLiteral("Picture"), QStringLiteral("Text"), true));

    auto* albums = new QWidget(spMain);
    auto* albumRow = new QHBoxLayout(albums);
    albumRow->setContentsMargins(0, 0, 0, 0);
    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(1);
    // The filter buttons go into the left column beside the album grid; each button carries a "kd"
    // property that setFilter reads.
    filter = buildAlbumFilter(albums, buttons, true);
    buttons->addStretch();
    albumRow->addLayout(buttons);
    grAlbum = makeGrid(albums, "grAlbum", new ui::DataSource(taAlbum, this));
    albumRow->addWidget(grAlbum, 1);
    spMain->addWidget(albums);

    spBottom = new QSplitter(Qt::Horizontal, spMain);
    spBottom->setObjectName(QStringLiteral("spBottom"));
    grLink = makeGrid(spBottom, "grLink", new ui::DataSource(taLink, this));
    grGenre = makeGrid(spBottom, "grGenre", new ui::DataSource(taGenre, this));
    spBottom->addWidget(grLink);
    spBottom->addWidget(grGenre);
    spBottom->setStretchFactor(0, 3);
    spBottom->setStretchFactor(1, 1);
    spMain->addWidget(spBottom);
    // Albums get three times the spare height of the bottom pane; within the bottom pane, links
    // get three times the width of genres.
    spMain->setStretchFactor(1, 3);
    spMain->setStretchFactor(2, 1);

    ui::GridColumn title(QStringLiteral("Title"), QStringLiteral("Альбом"));
    grAlbum->setColumns({keyListPicture(QStringLiteral("Kind"), TBASEDataDM::List::Album, albumKindKeys), title,
                         flagPicture(QStringLiteral("Plate"), QStringLiteral("LP"), TBASEDataDM::picture(TBASEDataDM::List::Album, 7), 32),
                         flagPicture(QStringLiteral("CD"), QStringLiteral("CD"), TBASEDataDM::picture(TBASEDataDM::List::Album, 0), 32),
                         flagPicture(QStringLiteral("Mp3"), QStringLiteral("Mp3"), TBASEDataDM::picture(TBASEDataDM::List::Album, 8), 32),
                         flagPicture(QStringLiteral("NotPlay"), QStringLiteral(" "), TBASEDataDM::toolIcon(TBASEDataDM::ToolNotPlay)),
                         keyListPicture(QStringLiteral("NoteIcon"), TBASEDataDM::List::Publ, publKeys)});
    // Column 1 is drawn as pieces: the record year, then the title in bold when Bold is 1, or "
    // ..." when the title is empty, then the main performer when that field is not null. For
    // RecordYear 1975, Title "Live" and a null main performer, the text is "1975 Live".
    grAlbum->setItemDelegateForColumn(1, new TextPieceDelegate(
                                             [this](int row) {
                                                 QList<TextPiece> p;
                                                 // An empty data set has no row to read, so no pieces
                                                 // are drawn.
                                                 if (taAlbum->isEmpty())
                                                     return p;
                                                 auto v = [this, row](const char* f) { return rowField(taAlbum, row, f); };
                                                 const bool bold = v("Bold").toInt() == 1;
                                                 const QString t = v("Title").toString();
                                                 p << TextPiece{v("RecordYear").toString(), false}
                                                   << TextPiece{t.isEmpty() ? QStringLiteral(" ...") : QStringLiteral(" ") + t, bold};
                                                 if (!v("MainPerformerFull").isNull())
                                                     p << TextPiece{QStringLiteral(" ") + v("MainPerformerFull").toString(), false};
                                                 return p;
                                             },
                                             grAlbum));
    grLink->setColumns({keyListPicture(QStringLiteral("Title"), TBASEDataDM::List::Album, linkKeys),
                        ui::GridColumn(QStringLiteral("LastName"), QStringLiteral("Ссылки"))});
    grLink->setItemDelegateForColumn(1, nameDelegate(taLink, grLink));
    grGenre->setColumns({ui::GridColumn(QStringLiteral("GenreName"), QStringLiteral("Жанр"))});
    // A genre is drawn in bold unless its Main flag is set, so the main genre is the one shown
    // plain.
    grGenre->setItemDelegateForColumn(0, new TextPieceDelegate(
                                             [this](int row) {
                                                 const bool main = taGenre->rowValue(row, taGenre->fieldIndex(QStringLiteral("Main"))).toBool();
                                                 return QList<TextPiece>{
                                                     {taGenre->rowValue(row, taGenre->fieldIndex(QStringLiteral("GenreName"))).toString(), !main}};
                                             },
                                             grGenre));

    // Maps the clicked button to its "kd" value, not to its group ID, before reopening the albums.
    connect(filter, &QButtonGroup::idClicked, this, [this](int index) { setFilter(filter->button(index)->property("kd").toInt()); });
    connect(taAlbum, &db::DataSet::afterScroll, this, [this] {
        // ObjectID is -1 during loading (see OpenPerformerDetail), so cursor moves made while the
        // data set opens do not overwrite the position the frame was opened with.
        if (taAlbum->isActive() && !taAlbum->isEmpty() && ObjectID > 0)
            Position = QStringLiteral("A") + taAlbum->text(QStringLiteral("ID"));
    });
    onRowActivated(grAlbum, [this] { albumActivated(); });
    onRowActivated(grLink, [this] { linkActivated(); });
    onRowActivated(grGenre, [this] { genreActivated(); });

    acDataObject->setText(QStringLiteral("Исполнитель"));
    alMain->setEnabledRule(acDataObject, [this] { return baseRule(); });
    connect(acDataObject, &QAction::triggered, this,
            [this] { OpenPerformerEdit(this->owner(), false, QString(), ObjectID, [this](const QVariant& id) { ReloadPerformer(id.toInt()); }); });
    alMain->setEnabledRule(imFind, [] { return true; });
    connect(imFind, &QAction::triggered, this, [this] {
        // Selected note text seeds the search box; with no note widget the search starts empty.
        const QString selected = pictureNote.note ? pictureNote.note->textCursor().selectedText() : QString();
        OpenPerformerFind(this->owner(), false, true, selected,
                          [](const QVariant& id) { ShowDetail(QStringLiteral("P"), id.toInt(), QStringLiteral("*"), true); });
    });
    auto focused = [this](QWidget* w) { return [this, w] { return hasFocusIn(w); }; };
    // Enabling rule for edit and delete actions: the grid must have focus and its data set must be
    // open with a current row.
    auto with = [this](QWidget* w, db::DataSet* d) { return [this, w, d] { return hasFocusIn(w) && d->isActive() && !d->isEmpty(); }; };

    auto albumSaved = [this](const QVariant& id) { RefreshAlbums(id.toInt()); };
    acAlbumInsert = addAction("acAlbumInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert,
                              [this] { return hasFocusIn(grAlbum) && baseRule(); }, [this, albumSaved] {
                                  // "*" and the empty strings are passed as the album editor's
                                  // defaults; ObjectID ties the new album to this performer.
                                  OpenAlbumInsert(this->owner(), QStringLiteral("*"), QString(), QString(), ObjectID, albumSaved);
                              });
    acAlbumTextInsert = addAbsent("acAlbumTextInsert", QStringLiteral("Добавление из текста"));
    acAlbumEdit = addAction("acAlbumEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, with(grAlbum, taAlbum),
                            [this, albumSaved] { OpenAlbumEdit(this->owner(), taAlbum->integer(QStringLiteral("ID")), albumSaved); });
    acAlbumDelete = addAction("acAlbumDelete", QStringLiteral("Удаление"), TBASEDataDM::ToolDelete, with(grAlbum, taAlbum), [this] {
        deleteCurrent(taAlbum, QStringLiteral("Album"));
        // -1 is the key passed to reopenAt after a delete, since the deleted row cannot be located
        // again.
        RefreshAlbums(-1);
    });
    // The link frame hands back the performer, as the performer list wants; the list here moves
    // to the link row itself ("L" + its key), which the frame still holds when it says so.
    auto openLink = [this](int linkId) {
        auto* frame = OpenLinkEdit(this->owner(), ObjectID, linkId, {});
        frame->onSavedKey = [this, frame](const QVariant&) { RefreshLinks(QStringLiteral("L") + frame->taData->text(QStringLiteral("ID"))); };
    };
    acLinkInsert = addAction("acLinkInsert", QStringLiteral("Ссылка"), TBASEDataDM::ToolInsert,
                             [this] { return hasFocusIn(grLink) && baseRule(); }, [openLink] { openLink(-1); });
    acInternetInsert = addAction("acInternetInsert", QStringLiteral("Internet"), TBASEDataDM::ToolInsert,
                                 [this] { return hasFocusIn(grLink) && baseRule(); }, [this] {
                                     OpenInternetEdit(this->owner(), QStringLiteral("P"), ObjectID, -1,
                                                      [this](const QVariant& id) { RefreshLinks(QStringLiteral("U") + id.toString()); });
                                 });
    acLinkEdit = addAction("acLinkEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, with(grLink, taLink), [this, openLink] {
        // The key prefix tells the row types apart: "U" rows are web addresses with their own
        // editor, all other rows go to the link frame.
        if (taLink->text(QStringLiteral("Key")).startsWith(QLatin1Char('U')))
            OpenInternetEdit(this->owner(), QStringLiteral("P"), ObjectID, taLink->integer(QStringLiteral("ID")),
                             [this](const QVariant& id) { RefreshLinks(QStringLiteral("U") + id.toString()); });
        else
            openLink(taLink->integer(QStringLiteral("ID")));
    });
    acLinkDelete = addAction("acLinkDelete", QStringLiteral("Удаление"), TBASEDataDM::ToolDelete, with(grLink, taLink), [this] {
        const bool web = taLink->text(QStringLiteral("Key")).startsWith(QLatin1Char('U'));
        // The table deleted from follows the same "U" prefix rule as editing.
        deleteCurrent(taLink, web ? QStringLiteral("Internet") : QStringLiteral("PerformerLink"));
        RefreshLinks(QStringLiteral("*"));
    });
    auto genreSaved = [this](const QVariant& id) { RefreshGenres(id.toInt()); };
    acStyleInsert = addAction("acStyleInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert,
                              [this] { return hasFocusIn(grGenre) && baseRule(); },
                              [this, genreSaved] { OpenPerformerGenreEdit(this->owner(), QStringLiteral("*"), ObjectID, -1, genreSaved); });
    acStyleTextInsert = addAbsent("acStyleTextInsert", QStringLiteral("Вставка из текста"));
    acStyleEdit = addAction("acStyleEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, with(grGenre, taGenre), [this, genreSaved] {
        // The performer is taken from the genre row rather than from ObjectID.
        OpenPerformerGenreEdit(this->owner(), QStringLiteral("*"), taGenre->integer(QStringLiteral("Performer")),
                               taGenre->integer(QStringLiteral("ID")), genreSaved);
    });
    acStyleMain = addAction("acStyleMain", QStringLiteral("Основной"), -1, with(grGenre, taGenre), [this] {
        auto* cat = catalogue::TdmComming::instance();
        // The server routine marks the current genre row (GN = its ID) as main; the grid is then
        // reopened so the plain and bold drawing follows the new flag.
        db::callRoutine(cat->cnVintora(), QStringLiteral("ExecPerformerGenreMain"), {{QStringLiteral("GN"), taGenre->value(QStringLiteral("ID"))}});
        RefreshGenres(-1);
    });
    acStyleDelete = addAction("acStyleDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete, with(grGenre, taGenre), [this] {
        deleteCurrent(taGenre, QStringLiteral("PerformerGenre "));
        RefreshGenres(-1);
    });
    Q_UNUSED(focused);
    bindContext(pictureNote.image, {pictureNote.acPictureLoad, pictureNote.acPictureExport, pictureNote.acPictureClipboard,
                                    pictureNote.acPictureClear});
    bindContext(pictureNote.note, {pictureNote.acNoteLoad, pictureNote.acNoteClear, pictureNote.acNoteClipboard});
    // bindContext receives the actions for each widget in a fixed order; the null entry stands in
    // for the album grid's third action.
    bindContext(grAlbum, {acAlbumInsert, acAlbumEdit, nullptr, acAlbumDelete});
    bindContext(grLink, {acLinkInsert, acLinkEdit, acInternetInsert, acLinkDelete});
    bindContext(grGenre, {acStyleInsert, acStyleEdit, acStyleMain, acStyleDelete});

    auto base = [this] { return baseRule(); };
    acPerformerPlay = addAbsent("acPerformerPlay", QStringLiteral("Воспроизвести"));
    acPerformerQuery = addAction("acPerformerQuery", QStringLiteral("Ожидание"), -1, base, [this] {
        db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExePlayQuery"), {{QStringLiteral("ID"), ObjectID}});
    });
    acPerformerQuery->setToolTip(QStringLiteral("Включить исполнителя в запросы воспроизведения."));
    acDataToList = addAction("acDataToList", QStringLiteral("Переход в список"), TBASEDataDM::ToolPerformer, base,
                             [this] { ShowPerformerListAt(ObjectID, -1); });
    acPerformerTask = addAction("acPerformerTask", QStringLiteral("Задание"), TBASEDataDM::ToolTask, base,
                                [this] { OpenObjectTasks(this->owner(), taData->text(QStringLiteral("Key"))); });
    acPerformerPage = addAbsent("acPerformerPage", QStringLiteral("Страница сайта"));
    acPerformerLJ = addAction("acPerformerLJ", QStringLiteral("Статья для ") + blogService(), -1, base,
                              [this] { OpenBlogArticle(this->owner(), ObjectID); });
    acPerformerZip = addAbsent("acPerformerZip", QStringLiteral("Архивы"));
    acDataSynonym = addAction("acDataSynonym", QStringLiteral("Удаление синонимов"), -1, base, [this] {
        catalogue::TdmComming::instance()->DeleteSynonyms(ObjectID, QStringLiteral("P"));
    });
    // A null entry in this list becomes a menu separator.
    for (QAction* a : {acPerformerPlay, acPerformerQuery, (QAction*)nullptr, acDataToList, (QAction*)nullptr, acPerformerTask,
                       (QAction*)nullptr, acPerformerPage, (QAction*)nullptr, acPerformerLJ, (QAction*)nullptr, acPerformerZip,
                       (QAction*)nullptr, acDataSynonym})
        a ? void(doMenu->addAction(a)) : void(doMenu->addSeparator());
    // Play is the default action; triggering play or task makes it the current one.
    setDoAction(acPerformerPlay);
    for (QAction* a : {acPerformerPlay, acPerformerTask})
        connect(a, &QAction::triggered, this, [this, a] { setDoAction(a); });

    connect(acDataRefresh, &QAction::triggered, this, [this] {
        // The wait cursor covers all three reloads; the performer row itself is not reread here.
        QApplication::setOverrideCursor(Qt::WaitCursor);
        RefreshAlbums(-1);
        RefreshLinks(QStringLiteral("*"));
        RefreshGenres(-1);
        QApplication::restoreOverrideCursor();
    });
    grAlbum->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grAlbum, {acAlbumInsert, acAlbumTextInsert, nullptr, acAlbumEdit, nullptr, acAlbumDelete});
    grLink->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grLink, {acLinkInsert, acInternetInsert, nullptr, acLinkEdit, nullptr, acLinkDelete});
    grGenre->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grGenre, {acStyleInsert, acStyleTextInsert, nullptr, acStyleEdit, nullptr, acStyleMain, nullptr, acStyleDelete});
    // After the bottom splitter moves, the link grid is resized to show whole rows.
    connect(spBottom, &QSplitter::splitterMoved, this, [this] { grLink->fitWholeRows(spBottom); });
}

int TPerformerDetailFR::performerId() const
{
    return ObjectID;
}

TDetailFR* TPerformerDetailFR::OpenPerformerDetail(TDetailFM* window, const QString& position, int id)
{
    // The frame is one instance per window, so the filter and kind are reset here, before any data
    // set is opened.
    HourGlass wait;
    auto* f = window->frame<TPerformerDetailFR>(u'P');
    f->filter->button(0)->setChecked(true);
    f->m_kd = -1;
    // openRow failing means no performer with this ID: the grids are closed so they show nothing
    // from a previous performer, and the title is left empty.
    if (!db::openRow(*f->taData, id)) {
        // Gone since it was listed: an empty frame, nothing else loaded.
        for (db::DataSet* d : {f->taAlbum, f->taLink, f->taGenre})
            d->close();
        f->SetDetailIdentity(QStringLiteral("P"), id, QString(), position);
        return f;
    }
    f->ObjectID = -1; // the album cursor's moves set no position while loading
    f->taAlbum->close();
    // Opening always starts unfiltered (KD = -1), matching the first filter button checked above.
    f->taAlbum->setParam(QStringLiteral("PER"), id);
    f->taAlbum->setParam(QStringLiteral("KD"), -1);
    f->taAlbum->open();
    for (db::DataSet* d : {f->taLink, f->taGenre}) {
        d->close();
        d->setParam(QStringLiteral("PF"), id);
        d->open();
    }
    bool ok = false;
    // The first character of the position is skipped and the rest read as an album ID: "A42"
    // locates album 42, while "*" or an empty position gives ok false and leaves the cursor where
    // the open put it.
    const int album = position.mid(1).toInt(&ok);
    if (ok)
        locateKey(f->taAlbum, QStringLiteral("ID"), album);
    f->ShowClient();
    // Called after the grids are loaded; per the note at ObjectID = -1, this is what sets the
    // identity that afterScroll depends on.
    f->SetDetailIdentity(QStringLiteral("P"), id, f->taData->text(QStringLiteral("NameFull")), position);
    f->FitPicture();
    return f;
}

void TPerformerDetailFR::setFilter(int kd)
{
    m_kd = kd;
    // Checking the matching button keeps the filter in step when setFilter is called from code
    // rather than from a click.
    for (QAbstractButton* b : filter->buttons())
        if (b->property("kd").toInt() == kd)
            b->setChecked(true);
    taAlbum->close();
    // The performer parameter is set again because the data set is reopened from scratch on each
    // filter change.
    taAlbum->setParam(QStringLiteral("PER"), ObjectID);
    taAlbum->setParam(QStringLiteral("KD"), kd);
    taAlbum->open();
}

void TPerformerDetailFR::RefreshAlbums(int key)
{
    // reopenAt reopens the data set and moves to the row whose ID equals key; -1 is the value
    // passed along with the key.
    reopenAt(taAlbum, QStringLiteral("ID"), key, -1);
}

void TPerformerDetailFR::RefreshLinks(const QString& key)
{
    // Link rows are located by their prefixed Key ("L…" or "U…"), not by ID; "*" is the value
    // passed along with the key.
    reopenAt(taLink, QStringLiteral("Key"), key, QStringLiteral("*"));
}

void TPerformerDetailFR::RefreshGenres(int key)
{
    reopenAt(taGenre, QStringLiteral("ID"), key, -1);
}

void TPerformerDetailFR::ReloadPerformer(int id)
{
    // -1 means reload the performer already shown.
    if (id == -1)
        id = ObjectID;
    db::openRow(*taData, id);
    // The title is kept when the row is no longer found.
    if (!taData->isEmpty())
        setTitle(taData->text(QStringLiteral("NameFull")));
    FitPicture();
}

void TPerformerDetailFR::albumActivated()
{
    if (taAlbum->isActive() && !taAlbum->isEmpty())
        ShowDetail(QStringLiteral("A"), taAlbum->integer(QStringLiteral("ID")), QStringLiteral("P") + QString::number(ObjectID), true);
}

void TPerformerDetailFR::linkActivated()
{
    if (!taLink->isActive() || taLink->isEmpty())
        return;
    const QString key = taLink->text(QStringLiteral("Key"));
    // An "L" row opens the linked performer's detail, positioned by this page's current album if
    // any; "A" followed by an empty ID is passed when there is none.
    if (key.startsWith(QLatin1Char('L'))) {
        const QString album = taAlbum->isActive() && !taAlbum->isEmpty() ? taAlbum->text(QStringLiteral("ID")) : QString();
        ShowDetail(QStringLiteral("P"), taLink->integer(QStringLiteral("Link")), QStringLiteral("A") + album, true);
    } else if (key.startsWith(QLatin1Char('U'))) {
        // QUrl::fromUserInput accepts an address typed without a scheme, such as a bare host name,
        // and turns it into a full URL.
        QDesktopServices::openUrl(QUrl::fromUserInput(taLink->text(QStringLiteral("AddOn"))));
    }
}

void TPerformerDetailFR::genreActivated()
{
    if (taGenre->isActive() && !taGenre->isEmpty())
        ShowDetail(QStringLiteral("G"), taGenre->integer(QStringLiteral("Genre")), taGenre->text(QStringLiteral("Key")), true);
}

void TPerformerDetailFR::saveLayout(QVariantMap& values) const
{
    TDetailFR::saveLayout(values);
    // Only pane 2's height is stored; QList::value returns 0 if the splitter has fewer panes.
    values.insert(QStringLiteral("Bottom"), spMain->sizes().value(2));
}

void TPerformerDetailFR::loadLayout(const QVariantMap& values)
{
    TDetailFR::loadLayout(values);
    // Layouts saved without "Bottom" leave the splitter as the base class restored it.
    if (values.contains(QStringLiteral("Bottom")))
        ui::PaneSizes::setPane(spMain, 2, values.value(QStringLiteral("Bottom")).toInt());
}

} // namespace vintora::browse
