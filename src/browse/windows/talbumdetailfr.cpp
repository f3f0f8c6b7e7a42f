/*
 * Detail frame for one album. taData holds the album row joined with its performer. Three lists,
 * tracks, issues and credits, each sit in a grid inside nested splitters under the
 * picture-and-note band. OpenAlbumDetail opens the album row, then each list with the album id,
 * then places the cursor from a position string. While a grid has focus, its current row is
 * written back into Position in the same string form ("T" + track, the issue Key, "R" +
 * performer). The refresh helpers reopen one list and find a key again. Actions are enabled by
 * rules that check focus and data. Some actions are created with addAbsent and get no handler in
 * this file.
 */
#include "browse/windows/talbumdetailfr.h"

#include "browse/windows/albumframes.h"
#include "browse/windows/gridhelpers.h"
#include "browse/windows/talbumroleeditfr.h"
#include "browse/windows/talbumurltablefr.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/textpieces.h"
#include "browse/windows/tperformerlistfm.h"
#include "browse/windows/tperformermemberfr.h"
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
#include <QSplitter>
#include <QVBoxLayout>

namespace vintora::browse {

using shell::TBASEDataDM;

namespace {
// Passed unchanged to keyListPicture for the role grid's Icon column.
const QStringList roleKeys = {QStringLiteral("-1"), QStringLiteral("-1"), QStringLiteral("-1"),
                              QStringLiteral("-1"), QStringLiteral("2"),  QStringLiteral("-1"),
                              QStringLiteral("3"),  QStringLiteral("1"),  QStringLiteral("-1")};

// Reads the number after the first character: "T42" gives 42 with ok true. "T" or "Tx" gives 0
// with ok false.
int numberAfterFirst(const QString& text, bool* ok)
{
    return text.mid(1).toInt(ok);
}
} // namespace

TAlbumDetailFR::TAlbumDetailFR(TDetailFM* owner)
    : TDetailFR(owner)
{
    // AlbumName joins performer, year and title with " • ". A null RecordYear makes " • " || NULL
    // null, so COALESCE drops the year part. A null title shows as "...". For example: "X • 1999 •
    // ...", or "X • Title" when there is no year.
    taData->setSql(QStringLiteral("SELECT Album.ID, Performer.NameFull || COALESCE(' • ' || Album.RecordYear, '') || ' • ' || "
                                  "COALESCE(Album.Title, '...') AS AlbumName, Album.Notes, Album.Picture, Album.Performer, Album.Title, "
                                  "EditMaster, Album.\"Key\" FROM Album INNER JOIN Performer ON Album.Performer = Performer.ID "
                                  "WHERE (Album.ID = :ID)"),
                   QStringLiteral("Album"));
    taTrack = routineDataSet(this, "taTrack", "ListAlbumTrack");
    taRole = routineDataSet(this, "taRole", "ListAlbumRole");
    taIssue = routineDataSet(this, "taIssue", "GridAlbumRelease");

    auto* layout = static_cast<QVBoxLayout*>(pnBase->layout());
    spMain = new QSplitter(Qt::Vertical, pnBase);
    spMain->setObjectName(QStringLiteral("spMain"));
    layout->addWidget(spMain);
    // The panes of spMain are the band (0), spMiddle (1) and grRole (2). saveLayout and loadLayout
    // rely on indexes 1 and 2, and FitPicture finds the band through this splitter.
    spMain->addWidget(buildPictureNote(spMain, QStringLiteral("Picture"), QStringLiteral("Notes"), false));
    spMiddle = new QSplitter(Qt::Horizontal, spMain);
    spMiddle->setObjectName(QStringLiteral("spMiddle"));
    grTrack = makeGrid(spMiddle, "grTrack", new ui::DataSource(taTrack, this));
    grIssue = makeGrid(spMiddle, "grIssue", new ui::DataSource(taIssue, this));
    spMiddle->addWidget(grTrack);
    spMiddle->addWidget(grIssue);
    // Tracks and issues share the width 3:2. Below, the middle pane and the credits share spare
    // height 3:1.
    spMiddle->setStretchFactor(0, 3);
    spMiddle->setStretchFactor(1, 2);
    spMain->addWidget(spMiddle);
    grRole = makeGrid(spMain, "grRole", new ui::DataSource(taRole, this));
    spMain->addWidget(grRole);
    spMain->setStretchFactor(1, 3);
    spMain->setStretchFactor(2, 1);

    ui::GridColumn number(QStringLiteral("Number"), QStringLiteral("№"), 36);
    number.alignment = Qt::AlignCenter;
    number.fixedWidth = true;
    ui::GridColumn length(QStringLiteral("Length"), QStringLiteral("Время"), 50);
    length.alignment = Qt::AlignRight | Qt::AlignVCenter;
    length.fixedWidth = true;
    grTrack->setColumns({number, ui::GridColumn(QStringLiteral("Title"), QStringLiteral("Произведение")), length,
                         flagPicture(QStringLiteral("IsLyrics"), QStringLiteral(" "), TBASEDataDM::picture(TBASEDataDM::List::Publ, 0)),
                         flagPicture(QStringLiteral("IsVideo"), QStringLiteral(" "), TBASEDataDM::picture(TBASEDataDM::List::Publ, 3))});
    ui::GridColumn kind(QStringLiteral("Kind"), QStringLiteral("Вид"), 44);
    kind.alignment = Qt::AlignCenter;
    kind.fixedWidth = true;
    grIssue->setColumns({ui::GridColumn(QStringLiteral("Number"), QStringLiteral("Издание")), kind});
    // The issue column is drawn as three pieces: year, number and firm name. Only the number piece
    // has its flag set.
    grIssue->setItemDelegateForColumn(0, new TextPieceDelegate(
                                             [this](int row) {
                                                 auto v = [this, row](const char* f) { return rowField(taIssue, row, f).toString(); };
                                                 return QList<TextPiece>{{v("Year") + QLatin1Char(' '), false},
                                                                         {v("Number") + QLatin1Char(' '), true},
                                                                         {v("FirmName"), false}};
                                             },
                                             grIssue));
    grRole->setColumns({keyListPicture(QStringLiteral("Icon"), TBASEDataDM::List::Album, roleKeys),
                        ui::GridColumn(QStringLiteral("PerformerRole"), QStringLiteral("Участники"))});
    grRole->setItemDelegateForColumn(1, new TextPieceDelegate(
                                            [this](int row) {
                                                auto v = [this, row](const char* f) { return rowField(taRole, row, f); };
                                                // Other rows: the grid's own text.
                                                if (v("Bold").toInt() != 1)
                                                    return QList<TextPiece>{};
                                                return QList<TextPiece>{{v("PerformerName").toString(), true},
                                                                        {QStringLiteral(": ") + v("AlbumRoleName").toString(), false}};
                                            },
                                            grRole));

    // The position follows the cursor of the grid that has the focus.
    for (auto [grid, set] : {std::pair{grTrack, taTrack}, std::pair{grIssue, taIssue}, std::pair{grRole, taRole}}) {
        // Position changes on a scroll only while that grid has focus, so reopening a list that is
        // not focused leaves Position alone.
        connect(set, &db::DataSet::afterScroll, this, [this, grid = grid] {
            if (hasFocusIn(grid))
                followCursor(grid);
        });
    }
    // Focus arriving on a grid takes its current row into Position. The connection to qApp is kept
    // so the destructor can break it before the base destructors delete the child widgets.
    m_focusLink = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        for (QWidget* g : {static_cast<QWidget*>(grTrack), static_cast<QWidget*>(grIssue), static_cast<QWidget*>(grRole)})
            if (now == g)
                followCursor(g);
    });
    // Each activation opens the linked detail, passing "A" plus this album's id as the position.
    onRowActivated(grTrack, [this] {
        if (taTrack->isActive() && !taTrack->isEmpty())
            ShowDetail(QStringLiteral("T"), taTrack->integer(QStringLiteral("ID")), QStringLiteral("A") + QString::number(m_album), true);
    });
    onRowActivated(grRole, [this] {
        if (taRole->isActive() && !taRole->isEmpty())
            ShowDetail(QStringLiteral("P"), taRole->integer(QStringLiteral("Performer")), QStringLiteral("A") + QString::number(m_album),
                       true);
    });
    onRowActivated(grIssue, [this] { issueActivated(); });

    auto base = [this] { return baseRule(); };
    // Builds a rule that needs focus inside w and an open, non-empty d.
    auto in = [this](QWidget* w, db::DataSet* d) { return [this, w, d] { return hasFocusIn(w) && d->isActive() && !d->isEmpty(); }; };
    acDataObject->setText(QStringLiteral("Альбом"));
    alMain->setEnabledRule(acDataObject, base);
    connect(acDataObject, &QAction::triggered, this,
            [this] { OpenAlbumEdit(this->owner(), m_album, [this](const QVariant&) { acDataRefresh->trigger(); }); });
    // Search is always enabled.
    alMain->setEnabledRule(imFind, [] { return true; });
    connect(imFind, &QAction::triggered, this, [this] {
        // The search starts from the album's Title. The chosen album opens with position "*".
        OpenAlbumFind(this->owner(), true, taData->text(QStringLiteral("Title")),
                      [](const QVariant& id) { ShowDetail(QStringLiteral("A"), id.toInt(), QStringLiteral("*"), true); });
    });
    imFind->setToolTip(QStringLiteral("Поиск."));
    acPerformerShow = addAction("acPerformerShow", QStringLiteral("Исполнитель"), TBASEDataDM::ToolPerformer,
                                [this] { return baseRule(); }, [this] {
                                    ShowDetail(QStringLiteral("P"), taData->integer(QStringLiteral("Performer")),
                                               QStringLiteral("A") + QString::number(m_album), true);
                                });
    // The performer action goes on the tool bar just before imExit.
    tbMain->insertAction(imExit, acPerformerShow);

    acTrackInsert = addAbsent("acTrackInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert);
    acTrackInsertText = addAbsent("acTrackInsertText", QStringLiteral("Добавить из текста"));
    acTrackInsertText->setToolTip(QStringLiteral("Добавить список произведений\nиз текста (с возможным переформатированием)."));
    acTrackEdit = addAbsent("acTrackEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit);
    acTrackDelete = addAction("acTrackDelete", QStringLiteral("Удаление"), TBASEDataDM::ToolDelete, in(grTrack, taTrack), [this] {
        deleteCurrent(taTrack, QStringLiteral("Track"));
        // After a deletion the track list is reopened from scratch.
        RefreshTracks(-1);
    });
    acReleaseInsert = addAbsent("acReleaseInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert);
    acIssueReissueInsert = addAbsent("acIssueReissueInsert", QStringLiteral("Издание"));
    acReleaseEdit = addAbsent("acReleaseEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit);
    // Enabled only for issue rows whose KindKey is "I".
    acReleaseMain = addAction("acReleaseMain", QStringLiteral("Основное"), -1,
                              [this] {
                                  return hasFocusIn(grIssue) && taIssue->isActive() && !taIssue->isEmpty() &&
                                         taIssue->text(QStringLiteral("KindKey")) == QLatin1String("I");
                              },
                              [this] {
                                  // The routine receives the issue's ID. The list is then reopened
                                  // on the same Key.
                                  db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExecIssueMain"),
                                                  {{QStringLiteral("IS"), taIssue->value(QStringLiteral("ID"))}});
                                  RefreshIssues(QStringLiteral("*"));
                              });
    acReleaseMain->setToolTip(QStringLiteral("Установить основное издание."));
    acReleaseDelete = addAction("acReleaseDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete,
                                [this] {
                                    return hasFocusIn(grIssue) && taIssue->isActive() && !taIssue->isEmpty() &&
                                           taIssue->integer(QStringLiteral("CanDelete")) == 1;
                                },
                                [this] {
                                    const QString kindKey = taIssue->text(QStringLiteral("KindKey"));
                                    // KindKey picks the table to delete from: "I" AlbumIssue, "M"
                                    // Medium, "U" AlbumReissue. Any other kind deletes nothing and
                                    // only steps the cursor back.
                                    const QString table = kindKey == QLatin1String("I")   ? QStringLiteral("AlbumIssue")
                                                          : kindKey == QLatin1String("M") ? QStringLiteral("Medium")
                                                          : kindKey == QLatin1String("U") ? QStringLiteral("AlbumReissue")
                                                                                          : QString();
                                    if (!table.isEmpty())
                                        deleteCurrent(taIssue, table);
                                    else
                                        taIssue->prior();
                                    RefreshIssues(QStringLiteral("*"));
                                });
    acRoleInsert = addAction("acRoleInsert", QStringLiteral("Добавить"), TBASEDataDM::ToolInsert,
                             [this] { return hasFocusIn(grRole) && baseRule(); }, [this] {
                                 // A new credit passes -1 where editing passes the credit's ID.
                                 // The editor's returned id is then found again in the role list.
                                 OpenCreditEdit(this->owner(), QString(), m_album, -1,
                                                [this](const QVariant& id) { RefreshRoles(id.toInt()); });
                             });
    acRoleInsertText = addAbsent("acRoleInsertText", QStringLiteral("Добавление из текста"));
    // Edit, delete and group actions need a role row with a non-null ID.
    auto credit = [this] { return hasFocusIn(grRole) && taRole->isActive() && !taRole->isEmpty() && !taRole->isNull(QStringLiteral("ID")); };
    acRoleEdit = addAction("acRoleEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, credit, [this] {
        OpenCreditEdit(this->owner(), QString(), m_album, taRole->integer(QStringLiteral("ID")),
                       [this](const QVariant& id) { RefreshRoles(id.toInt()); });
    });
    acRoleDelete = addAction("acRoleDelete", QStringLiteral("Удаление"), TBASEDataDM::ToolDelete, credit, [this] {
        deleteCurrent(taRole, QStringLiteral("AlbumRole"));
        RefreshRoles(-1);
    });
    acRoleMember = addAction("acRoleMember", QStringLiteral("Группа"), -1, credit, [this] {
        // Uses the album's performer and the selected role's performer. All lists are reloaded
        // afterwards.
        OpenMemberCredits(this->owner(), taData->integer(QStringLiteral("Performer")), taRole->integer(QStringLiteral("Performer")),
                          [this] { RefreshAll(); });
    });

    // Each list has four slots, and nullptr leaves a slot empty.
    bindContext(pictureNote.image, {pictureNote.acPictureLoad, pictureNote.acPictureExport, nullptr, pictureNote.acPictureClear});
    bindContext(pictureNote.note, {pictureNote.acNoteLoad, pictureNote.acNoteClear, nullptr, nullptr});
    bindContext(grTrack, {acTrackInsert, acTrackEdit, nullptr, acTrackDelete});
    bindContext(grIssue, {acReleaseInsert, acReleaseEdit, acReleaseMain, acReleaseDelete});
    bindContext(grRole, {acRoleInsert, acRoleEdit, acRoleMember, acRoleDelete});
    // The note paste stays on the tool bar.
    pictureNote.acNoteClipboard->setVisible(true);

    acAlbumIssue = addAbsent("acAlbumIssue", QStringLiteral("Издания"));
    acAlbumIssue->setToolTip(QStringLiteral("Список изданий альбома."));
    acAlbumPlay = addAbsent("acAlbumPlay", QStringLiteral("Воспроизвести"));
    acAlbumToList = addAction("acAlbumToList", QStringLiteral("Переход в список"), TBASEDataDM::ToolPerformer, base, [this] {
        ShowPerformerListAt(taData->integer(QStringLiteral("Performer")), m_album);
    });
    acAlbumPlayFull = addAbsent("acAlbumPlayFull", QStringLiteral("Список воспроизведений"));
    acAlbumURL = addAction("acAlbumURL", QStringLiteral("Internet-сылки"), -1, base, [this] { OpenURLList(this->owner(), m_album); });
    acAlbumPage = addAbsent("acAlbumPage", QStringLiteral("Страница сайта"));
    acAlbumTask = addAction("acAlbumTask", QStringLiteral("Задание"), TBASEDataDM::ToolTask, base,
                            [this] { OpenObjectTasks(this->owner(), taData->text(QStringLiteral("Key"))); });
    acAlbumClon = addAction("acAlbumClon", QStringLiteral("Клонирование"), -1, base, [this] {
        catalogue::TdmComming::instance()->CloneAlbum(m_album);
        RefreshIssues(QStringLiteral("*"));
    });
    acAlbumClon->setToolTip(QStringLiteral("Клонировать альбом, например, для разделения на различные редакции."));
    acAlbumCopyMaster = addAction("acAlbumCopyMaster", QStringLiteral("Копировать данные"), -1,
                                  [this] { return taData->isActive() && !taData->isEmpty() && !taData->isNull(QStringLiteral("EditMaster")); },
                                  [this] {
                                      catalogue::TdmComming::instance()->CopyAlbumFromMaster(m_album);
                                      acDataRefresh->trigger();
                                  });
    acAlbumSynonym = addAction("acAlbumSynonym", QStringLiteral("Удаление синонимов"), -1, base,
                               [this] { catalogue::TdmComming::instance()->DeleteSynonyms(m_album, QStringLiteral("A")); });
    acAlbumAuthors = addAction("acAlbumAuthors", QStringLiteral("Удаление авторов произведений"), -1, base, [this] {
        HourGlass wait;
        db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExecAlbumClearTrackAuthors"),
                        {{QStringLiteral("AL"), m_album}});
        RefreshTracks(-1);
    });
    // Each nullptr in this list becomes a menu separator.
    for (QAction* a : {acAlbumIssue, (QAction*)nullptr, acAlbumPlay, (QAction*)nullptr, acAlbumToList, acAlbumPlayFull, acAlbumURL,
                       (QAction*)nullptr, acAlbumPage, (QAction*)nullptr, acAlbumTask, (QAction*)nullptr, acAlbumClon,
                       acAlbumCopyMaster, (QAction*)nullptr, acAlbumSynonym, acAlbumAuthors})
        a ? void(doMenu->addAction(a)) : void(doMenu->addSeparator());
    // These five actions also record themselves through setDoAction when triggered.
    for (QAction* a : {acAlbumIssue, acAlbumPlay, acAlbumPlayFull, acAlbumURL, acAlbumTask})
        connect(a, &QAction::triggered, this, [this, a] { setDoAction(a); });

    // Reopens the album row by m_album, takes the title from the new AlbumName and reloads all
    // lists.
    connect(acDataRefresh, &QAction::triggered, this, [this] {
        taData->close();
        taData->setParam(QStringLiteral("ID"), m_album);
        taData->open();
        if (!taData->isEmpty())
            setTitle(taData->text(QStringLiteral("AlbumName"))); // a title edited since
        RefreshAll();
    });
    grTrack->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grTrack, {acTrackInsert, acTrackInsertText, nullptr, acTrackEdit, nullptr, acTrackDelete});
    grRole->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grRole, {acRoleInsert, acRoleInsertText, nullptr, acRoleEdit, nullptr, acRoleDelete, nullptr, acRoleMember});
    grIssue->setContextMenuPolicy(Qt::ActionsContextMenu);
    fillMenu(grIssue, {acReleaseInsert, acIssueReissueInsert, nullptr, acReleaseEdit, nullptr, acReleaseMain, nullptr, acReleaseDelete});
}

TAlbumDetailFR::~TAlbumDetailFR()
{
    // Done here, while the derived members still exist, so focus changes raised by widget teardown
    // do not reach the lambda.
    disconnect(m_focusLink);
}

TDetailFR* TAlbumDetailFR::OpenAlbumDetail(TDetailFM* window, const QString& position, int id)
{
    HourGlass wait;
    // The frame is looked up in the window under 'A'.
    auto* f = window->frame<TAlbumDetailFR>(u'A');
    db::openRow(*f->taData, id);
    f->m_album = id;
    // An unknown album closes all three lists, so no rows of an earlier album stay in view. The
    // identity is set with an empty title and no positioning is done.
    if (f->taData->isEmpty()) {
        for (db::DataSet* d : {f->taTrack, f->taIssue, f->taRole})
            d->close();
        f->SetDetailIdentity(QStringLiteral("A"), id, QString(), position);
        return f;
    }
    // Each list is closed before its parameter is set, then reopened.
    f->taTrack->close();
    f->taTrack->setParam(QStringLiteral("ALB"), id);
    f->taTrack->open();
    f->taIssue->close();
    f->taIssue->setParam(QStringLiteral("AL"), id);
    f->taIssue->open();
    f->taRole->close();
    f->taRole->setParam(QStringLiteral("ALB"), id);
    f->taRole->open();
    f->ShowClient();
    f->PositionAlbum(position);
    f->SetDetailIdentity(QStringLiteral("A"), id, f->taData->text(QStringLiteral("AlbumName")), position);
    f->FitPicture();
    return f;
}

void TAlbumDetailFR::PositionAlbum(const QString& position)
{
    // Only the first character is upper-cased, so "t42" behaves like "T42". 'A' or 'M' passes the
    // whole string as an issue Key. "P17" or "R17" finds performer 17 among the credits and
    // focuses that grid only when the performer is found.
    const QChar first = position.isEmpty() ? QChar() : position.at(0).toUpper();
    bool ok = false;
    if (first == u'A' || first == u'M') {
        RefreshIssues(position);
        grIssue->setFocus();
    } else if (first == u'P' || first == u'R') {
        const int performer = numberAfterFirst(position, &ok);
        taRole->close();
        // Reopened without setting a parameter, so it keeps the ALB value already set.
        taRole->open();
        if (ok && locateKey(taRole, QStringLiteral("Performer"), performer))
            grRole->setFocus();
    } else if (first == u'T') {
        const int track = numberAfterFirst(position, &ok);
        // A number that cannot be read reopens the tracks without selecting a track.
        RefreshTracks(ok ? track : -1);
        grTrack->setFocus();
    }
}

void TAlbumDetailFR::followCursor(QWidget* grid)
{
    // Position is written only when the grid's list is open on a row. For example, track 42 gives
    // "T42", and a credit for performer 17 gives "R17".
    if (grid == grTrack && taTrack->isActive() && !taTrack->isEmpty())
        Position = QStringLiteral("T") + taTrack->text(QStringLiteral("ID"));
    else if (grid == grIssue && taIssue->isActive() && !taIssue->isEmpty())
        Position = taIssue->text(QStringLiteral("Key"));
    else if (grid == grRole && taRole->isActive() && !taRole->isEmpty())
        Position = QStringLiteral("R") + taRole->text(QStringLiteral("Performer"));
}

void TAlbumDetailFR::RefreshTracks(int key)
{
    reopenAt(taTrack, QStringLiteral("ID"), key, -1);
}

void TAlbumDetailFR::RefreshRoles(int key)
{
    reopenAt(taRole, QStringLiteral("ID"), key, -1);
}

void TAlbumDetailFR::RefreshIssues(const QString& key)
{
    QString k = key;
    // "*" means the Key of the current issue row. If the list is closed or empty, "*" itself is
    // passed on to locateKey.
    if (k == QLatin1String("*") && taIssue->isActive() && !taIssue->isEmpty())
        k = taIssue->text(QStringLiteral("Key"));
    taIssue->close();
    taIssue->setParam(QStringLiteral("AL"), m_album);
    taIssue->open();
    locateKey(taIssue, QStringLiteral("Key"), k);
}

void TAlbumDetailFR::RefreshAll()
{
    // The wait cursor covers all three reopenings.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RefreshTracks(-1);
    RefreshIssues(QStringLiteral("*"));
    RefreshRoles(-1);
    QApplication::restoreOverrideCursor();
}

void TAlbumDetailFR::issueActivated()
{
    if (!taIssue->isActive() || taIssue->isEmpty())
        return;
    const QString key = taIssue->text(QStringLiteral("Key"));
    // A key such as "A57" opens album 57, with the key as the position. A key whose number cannot
    // be read opens nothing. Other rows open the firm, but only when FirmID is set.
    if (key.startsWith(QLatin1Char('A'))) {
        bool ok = false;
        const int id = numberAfterFirst(key, &ok);
        if (ok)
            ShowDetail(QStringLiteral("A"), id, key, true);
        return;
    }
    if (!taIssue->isNull(QStringLiteral("FirmID")))
        ShowDetail(QStringLiteral("S"), taIssue->integer(QStringLiteral("FirmID")), key, true);
}

void TAlbumDetailFR::saveLayout(QVariantMap& values) const
{
    TDetailFR::saveLayout(values);
    // value(1) and value(2) give 0 when the splitter has fewer panes.
    values.insert(QStringLiteral("IssueWidth"), spMiddle->sizes().value(1));
    values.insert(QStringLiteral("RoleHeight"), spMain->sizes().value(2));
}

void TAlbumDetailFR::loadLayout(const QVariantMap& values)
{
    TDetailFR::loadLayout(values);
    // Each size is restored only when it was saved, so a missing entry keeps the stretch-based
    // split.
    if (values.contains(QStringLiteral("IssueWidth")))
        ui::PaneSizes::setPane(spMiddle, 1, values.value(QStringLiteral("IssueWidth")).toInt());
    if (values.contains(QStringLiteral("RoleHeight")))
        ui::PaneSizes::setPane(spMain, 2, values.value(QStringLiteral("RoleHeight")).toInt());
}

} // namespace vintora::browse
