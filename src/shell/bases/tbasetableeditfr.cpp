/*
 * Builds a frame that lists a data set's rows in a grid under a title, with insert, edit and
 * delete buttons driven by actions whose enabled state follows the data set. The data set uses the
 * catalogue's connection when a catalogue instance exists, and the data source links it to the
 * grid. Its data and state changes re-run the action rules. Cancel drops any open edit, closes the
 * data set, runs onCancel and closes the frame, and after each resize and show the frame gives up
 * the grid's partial last row from its top.
 */
#include "shell/bases/tbasetableeditfr.h"

#include "catalogue/tdmcomming.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbasedatadm.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbgrideh.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QVBoxLayout>

namespace vintora::shell {

TBASETableEditFR::TBASETableEditFR(QWidget* owner) : TBASERootFR(owner)
{
    resize(630, 345);
    setAnchors(Qt::BottomEdge | Qt::LeftEdge);
    auto* cat = catalogue::TdmComming::instance();
    // With no catalogue instance the data set is made with a null connection.
    taData = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taData->setObjectName(QStringLiteral("taData"));
    dsData = new ui::DataSource(taData, this);

    laTitle = makeTitle(QStringLiteral("Заголовок"));
    content->addWidget(laTitle);
    grData = new TcoDBGridEh(this);
    grData->setObjectName(QStringLiteral("grData"));
    grData->setDataSource(dsData);
    content->addWidget(grData, 1);

    alData = new ui::ActionList(this);
    acInsert = alData->add(QStringLiteral("acInsert"), QStringLiteral("Добавить"));
    acEdit = alData->add(QStringLiteral("acEdit"), QStringLiteral("Изменить"));
    acDelete = alData->add(QStringLiteral("acDelete"), QStringLiteral("Удалить"));
    alData->setEnabledRule(acInsert, [this] { return taData->isActive(); });
    // Edit and delete also need recNo() above zero, so on an open set at recNo() 0 only insert is
    // enabled.
    alData->setEnabledRule(acEdit, [this] { return taData->isActive() && taData->recNo() > 0; });
    alData->setEnabledRule(acDelete, [this] { return taData->isActive() && taData->recNo() > 0; });
    // Both signals re-run the enabled rules, so the buttons follow row moves as well as the set
    // opening, closing and entering edit state.
    connect(dsData, &ui::DataSource::dataChanged, alData, &ui::ActionList::update);
    connect(dsData, &ui::DataSource::stateChanged, alData, &ui::ActionList::update);

    auto bound = [this](QAction* a, int icon, const char* name) {
        // The icon lives on the action: a bound button takes the action's look on every change.
        a->setIcon(TBASEDataDM::toolIcon(icon));
        auto* b = new TcoButton(this);
        b->setDefaultAction(a);
        b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        // This connection makes the button follow the action's visibility on each change, so
        // hiding an action hides its button too.
        connect(a, &QAction::changed, b, [a, b] { b->setVisible(a->isVisible()); });
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    btInsert = bound(acInsert, TBASEDataDM::ToolInsert, "btInsert");
    btEdit = bound(acEdit, TBASEDataDM::ToolEdit, "btEdit");
    btDelete = bound(acDelete, TBASEDataDM::ToolDelete, "btDelete");
    // The three buttons go before whatever blButton already holds, in insert, edit, delete order.
    blButton->insertWidget(0, btInsert);
    blButton->insertWidget(1, btEdit);
    blButton->insertWidget(2, btDelete);
}

void TBASETableEditFR::cancelClicked()
{
    // An open edit is cancelled before the close, so the close never meets a row in edit state.
    if (taData->isEditing())
        taData->cancel();
    taData->close();
    // onCancel may be empty; when set, it runs after the data set is closed and before the frame
    // closes.
    if (onCancel)
        onCancel();
    CloseFrame();
}

void TBASETableEditFR::resizeEvent(QResizeEvent* event)
{
    TBASERootFR::resizeEvent(event);
    fitWholeRows();
}

void TBASETableEditFR::showEvent(QShowEvent* event)
{
    // While hidden, resizes skip fitting, so the fit is done here once the frame is shown.
    TBASERootFR::showEvent(event);
    fitWholeRows();
}

void TBASETableEditFR::fitWholeRows()
{
    // m_fitting stops the resize caused by setGeometry below from fitting a second time; a hidden
    // frame is not fitted because its layout has no real size.
    if (m_fitting || !isVisible())
        return;
    // Whole rows only: the pixels below the last whole row are given up at the top, so a
    // frame anchored at the bottom keeps its bottom edge.
    layout()->activate();
    const int extra = grData->emptyRow();
    if (extra <= 0)
        return;
    m_fitting = true;
    // With 12 whole rows and 7 pixels below them, extra is 7: the top moves down 7 and the height
    // shrinks by 7, so the bottom edge stays put.
    setGeometry(x(), y() + extra, width(), height() - extra);
    m_fitting = false;
}

} // namespace vintora::shell
