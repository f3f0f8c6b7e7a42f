/*
 * Builds the genre page of the detail window: the genre row, a grid of its performers from
 * GridGenreList and a grid of its web links from GridGenreListURL, split vertically.
 * OpenGenreDetail loads all three for a genre key and puts the performer grid on the remembered
 * position; once the page is shown, scrolling that grid records the position back. Actions edit or
 * search genres, open a performer, manage links and remove synonyms. The splitter sizes are kept
 * with the window layout.
 */
#include "firms_genres/windows/tgenredetailfr.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/textpieces.h"
#include "browse/windows/tinterneteditfr.h"
#include "catalogue/tdmcomming.h"
#include "firms_genres/windows/firmgenreframes.h"
#include "platform/db/dataset.h"
#include "platform/db/dbhelpers.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/bases/tbaserootfm.h"
#include "shell/controls/tcodbgrideh.h"
#include "platform/ui/panesizes.h"

#include <QApplication>
#include <QDesktopServices>
#include <QMenu>
#include <QSplitter>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace vintora::firms_genres {

using browse::ShowDetail;
using shell::TBASEDataDM;

TGenreDetailFR::TGenreDetailFR(browse::TDetailFM* owner)
    : TDetailFR(owner)
{
    auto* cat = catalogue::TdmComming::instance();
    db::Connection* cn = cat ? &cat->cnVintora() : nullptr;
    taData->setSql(QStringLiteral("SELECT ID, Name FROM Genre WHERE (ID = :ID)"), QStringLiteral("Genre"));
    taPerformer = new db::DataSet(cn, this);
    taPerformer->setRoutine(QStringLiteral("GridGenreList"));
    taPerformer->setReadOnly(true);
    taURL = new db::DataSet(cn, this);
    taURL->setRoutine(QStringLiteral("GridGenreListURL"));
    taURL->setReadOnly(true);

    spMain = new QSplitter(Qt::Vertical, pnBase);
    spMain->setObjectName(QStringLiteral("spMain"));
    pnBase->layout()->addWidget(spMain);
    grPerformer = browse::makeGrid(spMain, "grPerformer", new ui::DataSource(taPerformer, this));
    grURL = browse::makeGrid(spMain, "grURL", new ui::DataSource(taURL, this));
    spMain->addWidget(grPerformer);
    spMain->addWidget(grURL);
    // Performers get four parts of the height to one part for links.
    spMain->setStretchFactor(0, 4);
    spMain->setStretchFactor(1, 1);
    grPerformer->setColumns({ui::GridColumn(QStringLiteral("NameFull"), QStringLiteral("Исполнитель"))});
    grPerformer->setItemDelegateForColumn(0, new browse::TextPieceDelegate(
                                                 [this](int row) {
                                                     // Each performer name is a single text piece whose
                                                     // flag is true unless the row's NotMain is set,
                                                     // which sets performers of this main genre apart
                                                     // from the rest.
                                                     const bool notMain =
                                                         taPerformer->rowValue(row, taPerformer->fieldIndex(QStringLiteral("NotMain"))).toBool();
                                                     return QList<browse::TextPiece>{
                                                         {taPerformer->rowValue(row, taPerformer->fieldIndex(QStringLiteral("NameFull"))).toString(),
                                                          !notMain}};
                                                 },
                                                 grPerformer));
    grURL->setColumns({browse::keyListPicture(QStringLiteral("Icon"), TBASEDataDM::List::Publ, {QStringLiteral("-1"), QStringLiteral("-1"),
                                                                                              QStringLiteral("-1"), QStringLiteral("1")}),
                       ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Internet"))});
    grURL->setItemDelegateForColumn(1, new browse::TextPieceDelegate(
                                           [this](int row) {
                                               auto v = [this, row](const char* f) { return browse::rowField(taURL, row, f).toString(); };
                                               // A link shows as its name plus a space, flagged,
                                               // followed by its address, unflagged.
                                               return QList<browse::TextPiece>{{v("Name") + QLatin1Char(' '), true}, {v("URL"), false}};
                                           },
                                           grURL));
    // Position follows the current performer's Key only while ObjectID is positive.
    // OpenGenreDetail sets ObjectID to -1 first, so opening and locating rows there cannot
    // overwrite the position being restored.
    connect(taPerformer, &db::DataSet::afterScroll, this, [this] {
        if (ObjectID > 0 && taPerformer->isActive() && !taPerformer->isEmpty())
            Position = taPerformer->text(QStringLiteral("Key"));
    });
    auto showPerformer = [this] {
        if (taPerformer->isActive() && !taPerformer->isEmpty())
            ShowDetail(QStringLiteral("P"), taPerformer->integer(QStringLiteral("Performer")), QStringLiteral("G") + QString::number(ObjectID),
                       true);
    };
    browse::onRowActivated(grPerformer, showPerformer);
    browse::onRowActivated(grURL, [this] {
        if (taURL->isActive() && !taURL->isEmpty())
            QDesktopServices::openUrl(QUrl::fromUserInput(taURL->text(QStringLiteral("URL"))));
    });

    acDataObject->setText(QStringLiteral("Стиль"));
    alMain->setEnabledRule(acDataObject, [this] { return baseRule(); });
    connect(acDataObject, &QAction::triggered, this, [this] {
        OpenGenreEdit(this->owner(), QStringLiteral("*"), ObjectID, [this](const QVariant& id) {
            taData->close();
            // If the edit frame hands back a non-positive key, the genre already shown is reloaded
            // instead; the title then follows the reloaded name.
            taData->setParam(QStringLiteral("ID"), id.toInt() > 0 ? id.toInt() : ObjectID);
            taData->open();
            if (!taData->isEmpty())
                setTitle(taData->text(QStringLiteral("Name")));
        });
    });
    alMain->setEnabledRule(imFind, [] { return true; });
    connect(imFind, &QAction::triggered, this, [this] {
        // The search opens at top left without remembering a synonym, and a chosen genre opens its
        // own detail with position "*".
        OpenGenreFind(this->owner(), false, true, QString(),
                      [](const QVariant& id) { ShowDetail(QStringLiteral("G"), id.toInt(), QStringLiteral("*"), true); });
    });
    acPerformerShow = addAction("acPerformerShow", QStringLiteral("Исполнитель"), TBASEDataDM::ToolPerformer,
                                [this] { return taPerformer->isActive() && !taPerformer->isEmpty(); }, showPerformer);
    tbMain->insertAction(imExit, acPerformerShow);
    // Edit and delete need focus in the link grid and a current link; insert needs only that focus
    // plus the base rule.
    auto links = [this] { return hasFocusIn(grURL) && taURL->isActive() && !taURL->isEmpty(); };
    auto linkSaved = [this](const QVariant& id) { RefreshURL(id.toInt()); };
    acURLInsert = addAction("acURLInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert,
                            [this] { return hasFocusIn(grURL) && baseRule(); },
                            [this, linkSaved] { browse::OpenInternetEdit(this->owner(), QStringLiteral("G"), ObjectID, -1, linkSaved); });
    acURLEdit = addAction("acURLEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, links, [this, linkSaved] {
        browse::OpenInternetEdit(this->owner(), QStringLiteral("G"), ObjectID, taURL->integer(QStringLiteral("ID")), linkSaved);
    });
    acURLDelete = addAction("acURLDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete, links, [this] {
        browse::deleteCurrent(taURL, QStringLiteral("Internet"));
        // The links are reopened after deleting so the grid drops the removed row.
        RefreshURL(-1);
    });
    bindContext(grURL, {acURLInsert, acURLEdit, nullptr, acURLDelete});
    acDataSynonym = addAction("acDataSynonym", QStringLiteral("Удаление синонимов"), -1, [] { return true; },
                              [this] { catalogue::TdmComming::instance()->DeleteSynonyms(ObjectID, QStringLiteral("G")); });
    doMenu->addAction(acDataSynonym);
    setDoAction(nullptr);
    // The refresh is the base frame's, hidden here; it reloads the genre.
    connect(acDataRefresh, &QAction::triggered, this, [this] {
        taData->close();
        taData->setParam(QStringLiteral("ID"), ObjectID);
        taData->open();
    });
    // This rule only hides the action; the triggered handler above still reloads the genre.
    alMain->setRule(acDataRefresh, [](QAction* a) { a->setVisible(false); });
    grURL->setContextMenuPolicy(Qt::ActionsContextMenu);
    grURL->addActions({acURLInsert, acURLEdit, acURLDelete});
}

browse::TDetailFR* TGenreDetailFR::OpenGenreDetail(browse::TDetailFM* window, const QString& position, int id)
{
    browse::HourGlass wait;
    auto* f = window->frame<TGenreDetailFR>(u'G');
    db::openRow(*f->taData, id);
    f->ObjectID = -1;
    // Both lists are closed and given the new key even for a missing genre, so no rows from the
    // previous genre stay visible. They are reopened only when the genre row exists.
    for (db::DataSet* d : {f->taPerformer, f->taURL}) {
        d->close();
        d->setParam(QStringLiteral("ST"), id);
        if (!f->taData->isEmpty())
            d->open();
    }
    if (!f->taData->isEmpty()) {
        browse::locateKey(f->taPerformer, QStringLiteral("Key"), position);
        f->ShowClient();
    }
    // A missing genre still gets its identity set, with an empty title.
    f->SetDetailIdentity(QStringLiteral("G"), id, f->taData->isEmpty() ? QString() : f->taData->text(QStringLiteral("Name")), position);
    return f;
}

void TGenreDetailFR::RefreshURL(int key)
{
    browse::reopenAt(taURL, QStringLiteral("ID"), key, -1);
}

void TGenreDetailFR::saveLayout(QVariantMap& values) const
{
    // The base layout is saved first, and the splitter sizes go under "Split"; loadLayout reads
    // the same key back.
    TDetailFR::saveLayout(values);
    values.insert(QStringLiteral("Split"), ui::PaneSizes::save(spMain));
}

void TGenreDetailFR::loadLayout(const QVariantMap& values)
{
    TDetailFR::loadLayout(values);
    ui::PaneSizes::restore(spMain, values.value(QStringLiteral("Split")));
}

} // namespace vintora::firms_genres
