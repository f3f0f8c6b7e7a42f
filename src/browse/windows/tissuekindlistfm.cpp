/*
 * Shows the issue kinds of table IssueKind in one window kept in g_window, created by the first
 * ShowIssueKindList and reused after. The constructor sorts the kinds by Order descending then ID,
 * refreshes the combo lookup after each post, refuses to delete a kind in use and returns the
 * current ID to the caller's field. ShowIssueKindList refreshes the lookup, sets the return
 * target, moves to the field's current value and brings the window forward.
 */
#include "browse/windows/tissuekindlistfm.h"

#include "browse/windows/gridhelpers.h"
#include "catalogue/tdmcombo.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QToolBar>

namespace vintora::browse {

namespace {
// A QPointer reads null once the window is destroyed, so the next call builds a new one.
QPointer<TIssueKindListFM> g_window;
}

TIssueKindListFM::TIssueKindListFM(QWidget* parent)
    : TBASETableEditFM(parent)
{
    setWindowTitle(QStringLiteral("Вид издания"));
    laCaption->setText(QStringLiteral("Вид издания"));
    // Descending Order, shown as "Кол-во", puts the most used kinds first.
    taTable->setTableName(QStringLiteral("IssueKind"), {}, QStringLiteral("\"Order\" DESC, ID"));
    ui::GridColumn code(QStringLiteral("ID"), QStringLiteral("Код"), 60);
    code.alignment = Qt::AlignCenter;
    code.fixedWidth = true;
    ui::GridColumn order(QStringLiteral("Order"), QStringLiteral("Кол-во"), 60);
    order.fixedWidth = true;
    order.alignment = Qt::AlignRight | Qt::AlignVCenter;
    grTable->setColumns({code, ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Название")), order});
    auto* edID = new shell::TcoDBEdit(pnEdit);
    edID->setObjectName(QStringLiteral("edID"));
    edID->bind(dsTable, QStringLiteral("ID"));
    auto* edName = new shell::TcoDBEdit(pnEdit);
    edName->setObjectName(QStringLiteral("edName"));
    edName->bind(dsTable, QStringLiteral("Name"));
    editFields->addRow(QStringLiteral("Код"), edID);
    editFields->addRow(QStringLiteral("Наименование"), edName);
    // No find box here: the tool bar holds it through an action of its own.
    for (QAction* a : tbMain->actions())
        if (tbMain->widgetForAction(a) == edFind)
            a->setVisible(false);
    imPrint->setVisible(false);
    // After each post the combo's taIssueKind lookup is refreshed, so its lists include the
    // change.
    connect(taTable, &db::DataSet::afterPost, this, [] {
        if (auto* combo = catalogue::TdmCombo::instance())
            catalogue::RefreshLookup(combo->taIssueKind);
    });
    // A kind that issues have stays: the catalogue would refuse it anyway, this says how many.
    beforeDelete = [this] {
        // With 3 issues of the current kind the user is told the count and false refuses the
        // delete; with 0 it goes ahead.
        const int issues = usesOfCurrent(QStringLiteral("SELECT COUNT(*) FROM AlbumIssue WHERE Kind = :ID"));
        if (issues > 0)
            tellUser(QStringLiteral("Вид издания «%1» указан у изданий: %2. Удалить его нельзя.")
                         .arg(taTable->text(QStringLiteral("ID")))
                         .arg(issues));
        return issues == 0;
    };
    // The caller's field receives the current ID as text.
    setReturnedValue([this] { return QVariant(taTable->text(QStringLiteral("ID"))); });
    openTable();
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acIssueKind")));
}

TIssueKindListFM* TIssueKindListFM::instance()
{
    return g_window.data();
}

void ShowIssueKindList(QWidget* caller, const shell::TBASERootFM::FieldRef& field)
{
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taIssueKind);
    // Created without a parent, as its own window.
    if (!g_window)
        g_window = new TIssueKindListFM;
    g_window->SetReturnTarget(caller, field);
    // Moves to the field's value only when a field was passed.
    if (field.isSet())
        locateKey(g_window->taTable, QStringLiteral("ID"), field.dataSet->value(field.field));
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::browse
