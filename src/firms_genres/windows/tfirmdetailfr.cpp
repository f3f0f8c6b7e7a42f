/*
 * Shows one firm in the detail window. taData, filled by routine DataFirm, gives the firm's Name,
 * YearMin and YearMax. taNumber, from GridFirmList, fills the upper grid of numbers, and taLink,
 * from GridFirmLink, fills the lower grid of links. OpenFirmDetail loads all three with parameter
 * FR and positions the numbers by Key, and scrolling keeps Position on the current Key. Each
 * action is enabled by a rule on focus and data. The edit frames it opens get callbacks that
 * reopen the affected data set at the saved row.
 */
#include "firms_genres/windows/tfirmdetailfr.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/talbumissueeditlabelfr.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/textpieces.h"
#include "browse/windows/tinterneteditfr.h"
#include "catalogue/tdmcomming.h"
#include "firms_genres/windows/firmgenreframes.h"
#include "platform/db/dataset.h"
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

TFirmDetailFR::TFirmDetailFR(browse::TDetailFM* owner)
    : TDetailFR(owner)
{
    auto* cat = catalogue::TdmComming::instance();
    // Without a TdmComming instance, the data sets are created with no connection.
    db::Connection* cn = cat ? &cat->cnVintora() : nullptr;
    taData->setRoutine(QStringLiteral("DataFirm"));
    taData->setReadOnly(true);
    taNumber = new db::DataSet(cn, this);
    taNumber->setRoutine(QStringLiteral("GridFirmList"));
    taNumber->setReadOnly(true);
    taLink = new db::DataSet(cn, this);
    taLink->setRoutine(QStringLiteral("GridFirmLink"));
    taLink->setReadOnly(true);

    spMain = new QSplitter(Qt::Vertical, pnBase);
    spMain->setObjectName(QStringLiteral("spMain"));
    pnBase->layout()->addWidget(spMain);
    grNumber = browse::makeGrid(spMain, "grNumber", new ui::DataSource(taNumber, this));
    grLink = browse::makeGrid(spMain, "grLink", new ui::DataSource(taLink, this));
    spMain->addWidget(grNumber);
    spMain->addWidget(grLink);
    // The numbers grid gets four parts of the height for each part the links grid gets.
    spMain->setStretchFactor(0, 4);
    spMain->setStretchFactor(1, 1);

    ui::GridColumn year(QStringLiteral("OrderYear"), QStringLiteral("Год"), 50);
    year.fixedWidth = true;
    year.alignment = Qt::AlignCenter;
    ui::GridColumn kind(QStringLiteral("Kind"), QStringLiteral(" "), 44);
    kind.fixedWidth = true;
    grNumber->setColumns({year, ui::GridColumn(QStringLiteral("Number"), QStringLiteral("Номер"), 120),
                          ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Альбом"), 360), kind});
    // boldWhen(text, flag) gives a per-row function that draws the text field, bold when the flag
    // field is true. For example, Number is bold on rows whose Main is true, and Kind is bold when
    // Self is true.
    auto boldWhen = [this](const char* text, const char* flag) {
        return [this, text, flag](int row) {
            auto v = [this, row](const char* f) { return browse::rowField(taNumber, row, f); };
            return QList<browse::TextPiece>{{v(text).toString(), v(flag).toBool()}};
        };
    };
    grNumber->setItemDelegateForColumn(1, new browse::TextPieceDelegate(boldWhen("Number", "Main"), grNumber));
    grNumber->setItemDelegateForColumn(3, new browse::TextPieceDelegate(boldWhen("Kind", "Self"), grNumber));
    // The Icon column draws a picture from the Album key list for the values 1, 2 and 3.
    grLink->setColumns({browse::keyListPicture(QStringLiteral("Icon"), TBASEDataDM::List::Album,
                                               {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}),
                        ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Ссылки"))});
    grLink->setItemDelegateForColumn(1, new browse::TextPieceDelegate(
                                            [this](int row) {
                                                auto v = [this, row](const char* f) { return browse::rowField(taLink, row, f).toString(); };
                                                // A link is drawn as its Name in bold, then a space,
                                                // then its URL in plain text.
                                                return QList<browse::TextPiece>{{v("Name") + QLatin1Char(' '), true}, {v("URL"), false}};
                                            },
                                            grLink));
    connect(taNumber, &db::DataSet::afterScroll, this, [this] {
        // OpenFirmDetail sets ObjectID to -1 before reopening the data sets, so scrolls caused by
        // loading do not overwrite Position while ObjectID is not above zero.
        if (ObjectID > 0 && taNumber->isActive() && !taNumber->isEmpty())
            Position = taNumber->text(QStringLiteral("Key"));
    });

    auto numbers = [this] { return taNumber->isActive() && !taNumber->isEmpty(); };
    auto inNumbers = [this, numbers] { return hasFocusIn(grNumber) && numbers(); };
    auto orderYear = [this] { return taNumber->text(QStringLiteral("OrderYear")); };
    // First and last reopen taNumber before moving, so they also read the numbers again.
    acDataFirst = addAction("acDataFirst", QStringLiteral("Первая запись"), TBASEDataDM::ToolFirst, inNumbers, [this] {
        taNumber->close();
        taNumber->open();
        taNumber->first();
    });
    acPriorYear = addAction("acPriorYear", QStringLiteral("Предыдущий год"), TBASEDataDM::ToolPrior,
                            [this, inNumbers, orderYear] { return inNumbers() && orderYear() > taData->text(QStringLiteral("YearMin")); },
                            [this] { stepYear(-1); });
    acNextYear = addAction("acNextYear", QStringLiteral("Следующий год"), TBASEDataDM::ToolNext,
                           [this, inNumbers, orderYear] { return inNumbers() && orderYear() < taData->text(QStringLiteral("YearMax")); },
                           [this] { stepYear(1); });
    acDataLast = addAction("acDataLast", QStringLiteral("Последняя запись"), TBASEDataDM::ToolLast, inNumbers, [this] {
        taNumber->close();
        taNumber->open();
        taNumber->last();
    });
    // The firm's own number of a row it labels as the main label; saved, the numbers are read
    // again and stay on the row.
    acIssueEdit = addAction("acIssueEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit,
                            [this, inNumbers] {
                                // Only a row with Main set that has a NumberEdit can be edited.
                                // After saving, the numbers are reopened at the same Key.
                                return inNumbers() && taNumber->value(QStringLiteral("Main")).toBool() &&
                                       !taNumber->isNull(QStringLiteral("NumberEdit"));
                            },
                            [this] {
                                const QString key = taNumber->text(QStringLiteral("Key"));
                                browse::OpenLabelEdit(this->owner(), false, taNumber->integer(QStringLiteral("ID")),
                                                      taNumber->integer(QStringLiteral("NumberEdit")), [this, key](const QVariant&) {
                                                          browse::reopenAt(taNumber, QStringLiteral("Key"), key, key);
                                                      });
                            });
    acMainLabel = addAction("acMainLabel", QStringLiteral("Номер"), -1,
                            [this, inNumbers] {
                                // On a row the firm does not label as main, but which has a
                                // LabelMain, this opens the detail of that main-label firm at the
                                // same number key.
                                return inNumbers() && !taNumber->value(QStringLiteral("Main")).toBool() &&
                                       !taNumber->isNull(QStringLiteral("LabelMain"));
                            },
                            [this] {
                                ShowDetail(QStringLiteral("S"), taNumber->integer(QStringLiteral("LabelMain")), taNumber->text(QStringLiteral("Key")),
                                           true);
                            });
    auto showAlbum = [this, numbers] {
        if (numbers())
            ShowDetail(QStringLiteral("A"), taNumber->integer(QStringLiteral("Album")), taNumber->text(QStringLiteral("Key")), true);
    };
    acAlbumRun = addAction("acAlbumRun", QStringLiteral("Альбом"), TBASEDataDM::ToolDetail, numbers, showAlbum);
    // Each toolbar action goes in just before imExit, so the bar reads acAlbumRun, acDataFirst,
    // acPriorYear, acNextYear, acDataLast, then imExit.
    tbMain->insertAction(imExit, acAlbumRun);
    browse::onRowActivated(grNumber, showAlbum);
    // The year steps stay on the tool bar; the number's own commands follow the focus.
    for (QAction* a : {acDataFirst, acPriorYear, acNextYear, acDataLast})
        tbMain->insertAction(imExit, a);
    bindContext(grNumber, {acIssueEdit, acMainLabel});

    auto links = [this] { return hasFocusIn(grLink) && taLink->isActive() && !taLink->isEmpty(); };
    // Insert needs only focus and baseRule, not rows, so links can be added to a firm that has
    // none.
    auto linksFocused = [this] { return hasFocusIn(grLink) && baseRule(); };
    // Every link editor reports its saved ID here, and the links are reopened at that row.
    auto linkSaved = [this](const QVariant& id) { RefreshLinks(id.toInt()); };
    acURLInsert = addAction("acURLInsert", QStringLiteral("Интернет"), TBASEDataDM::ToolInsert, linksFocused,
                            [this, linkSaved] { browse::OpenInternetEdit(this->owner(), QStringLiteral("S"), ObjectID, -1, linkSaved); });
    acURLParent = addAction("acURLParent", QStringLiteral("Учредитель"), -1, linksFocused,
                            [this, linkSaved] { OpenFirmParentEdit(this->owner(), ObjectID, -1, linkSaved); });
    acURLEdit = addAction("acURLEdit", QStringLiteral("Изменить"), TBASEDataDM::ToolEdit, links, [this, linkSaved] {
        // Icon 1 marks a web address. Other rows are founder rows only when IID is set, and rows
        // with neither do nothing on edit.
        if (taLink->integer(QStringLiteral("Icon")) == 1)
            browse::OpenInternetEdit(this->owner(), QStringLiteral("S"), ObjectID, taLink->integer(QStringLiteral("ID")), linkSaved);
        else if (!taLink->isNull(QStringLiteral("IID")))
            OpenFirmParentEdit(this->owner(), -1, taLink->integer(QStringLiteral("ID")), linkSaved);
    });
    // Delete picks the table by the same rule as edit. A row that is neither kind is not deleted;
    // the cursor only moves back one row. In every case the links are then reopened.
    acURLDelete = addAction("acURLDelete", QStringLiteral("Удалить"), TBASEDataDM::ToolDelete, links, [this] {
        if (taLink->integer(QStringLiteral("Icon")) == 1)
            browse::deleteCurrent(taLink, QStringLiteral("Internet"));
        else if (!taLink->isNull(QStringLiteral("IID")))
            browse::deleteCurrent(taLink, QStringLiteral("FirmParent"));
        else
            taLink->prior();
        RefreshLinks(-1);
    });
    bindContext(grLink, {acURLInsert, acURLEdit, acURLParent, acURLDelete});
    browse::onRowActivated(grLink, [this] {
        if (!taLink->isActive() || taLink->isEmpty())
            return;
        if (taLink->integer(QStringLiteral("Icon")) == 1)
            QDesktopServices::openUrl(QUrl::fromUserInput(taLink->text(QStringLiteral("URL"))));
        else if (!taLink->isNull(QStringLiteral("IID")))
            ShowDetail(QStringLiteral("S"), taLink->integer(QStringLiteral("IID")), taLink->text(QStringLiteral("Key")), true);
    });

    acDataObject->setText(QStringLiteral("Фирма"));
    alMain->setEnabledRule(acDataObject, [this] { return baseRule(); });
    connect(acDataObject, &QAction::triggered, this, [this] {
        // returnName is false, so the callback receives the firm's key. That key reloads taData
        // and the title.
        OpenFirmEdit(this->owner(), false, QStringLiteral("*"), ObjectID, [this](const QVariant& id) {
            taData->close();
            taData->setParam(QStringLiteral("FR"), id);
            taData->open();
            if (!taData->isEmpty())
                setTitle(taData->text(QStringLiteral("Name")));
        });
    });
    alMain->setEnabledRule(imFind, [] { return true; });
    connect(imFind, &QAction::triggered, this, [this] {
        // The search opens at the top left, prefilled with the current title. The chosen firm
        // opens with position "*".
        OpenFirmFind(this->owner(), false, true, Title,
                     [](const QVariant& id) { ShowDetail(QStringLiteral("S"), id.toInt(), QStringLiteral("*"), true); });
    });
    acClearSynonym = addAction("acClearSynonym", QStringLiteral("Удаление синонимов"), -1, [this] { return baseRule(); },
                               [this] { catalogue::TdmComming::instance()->DeleteSynonyms(ObjectID, QStringLiteral("F")); });
    acWebPage = addAbsent("acWebPage", QStringLiteral("Страница сайта"));
    doMenu->addAction(acClearSynonym);
    doMenu->addAction(acWebPage);
    setDoAction(nullptr);
    // The refresh action is always hidden on this frame.
    alMain->setRule(acDataRefresh, [](QAction* a) { a->setVisible(false); });
    grNumber->setContextMenuPolicy(Qt::ActionsContextMenu);
    grNumber->addActions({acAlbumRun, acMainLabel, acIssueEdit});
    grLink->setContextMenuPolicy(Qt::ActionsContextMenu);
    grLink->addActions({acURLInsert, acURLParent, acURLEdit, acURLDelete});
}

browse::TDetailFR* TFirmDetailFR::OpenFirmDetail(browse::TDetailFM* window, const QString& position, int id)
{
    browse::HourGlass wait;
    auto* f = window->frame<TFirmDetailFR>(u'S');
    f->taData->close();
    f->taData->setParam(QStringLiteral("FR"), id);
    f->taData->open();
    f->ObjectID = -1;
    // The numbers and links get the FR parameter every time, but they are opened only when the
    // firm row exists. For an unknown id they stay closed.
    for (db::DataSet* d : {f->taNumber, f->taLink}) {
        d->close();
        d->setParam(QStringLiteral("FR"), id);
        if (!f->taData->isEmpty())
            d->open();
    }
    if (!f->taData->isEmpty()) {
        f->ShowClient();
        // Moves the numbers to the row whose Key equals position before the grid takes focus.
        browse::locateKey(f->taNumber, QStringLiteral("Key"), position);
        f->grNumber->setFocus();
    }
    // An unknown firm gets an empty name in the window identity.
    f->SetDetailIdentity(QStringLiteral("S"), id, f->taData->isEmpty() ? QString() : f->taData->text(QStringLiteral("Name")), position);
    return f;
}

bool TFirmDetailFR::stepYear(int step)
{
    bool ok = false;
    // A row whose OrderYear is not a number cannot step, so the method returns false without
    // moving.
    const int from = taNumber->text(QStringLiteral("OrderYear")).toInt(&ok);
    if (!ok)
        return false;
    const int last = step > 0 ? taData->text(QStringLiteral("YearMax")).toInt() : taData->text(QStringLiteral("YearMin")).toInt();
    // The loop tries each year up to the limit, and the first year that has a row wins. For
    // example, from 1998 with step 1 and YearMax 2001, it tries 1999, 2000 and 2001 in that order.
    for (int year = from + step; step > 0 ? year <= last : year >= last; year += step)
        if (taNumber->locate(QStringLiteral("OrderYear"), QString::number(year), db::LocateOptions{true, false}))
            return true;
    return false;
}

void TFirmDetailFR::RefreshLinks(int key)
{
    // Reopens the links positioned by ID. The delete action passes -1 here.
    browse::reopenAt(taLink, QStringLiteral("ID"), key, -1);
}

void TFirmDetailFR::saveLayout(QVariantMap& values) const
{
    TDetailFR::saveLayout(values);
    // The splitter sizes are stored under "Split" next to what the base class saves.
    values.insert(QStringLiteral("Split"), ui::PaneSizes::save(spMain));
}

void TFirmDetailFR::loadLayout(const QVariantMap& values)
{
    TDetailFR::loadLayout(values);
    ui::PaneSizes::restore(spMain, values.value(QStringLiteral("Split")));
}

} // namespace vintora::firms_genres
