/*
 * Builds the substitution dictionary window from a Kind, which names its table, caption,
 * first-column label and opening command, so one class serves titles and roles. The constructor
 * sets up the table and two bound edits, hooks the post event, opens the table and sets the grid's
 * sort marker. ShowSubstituteList keeps one titles window alive and brings it forward.
 */
#include "shell/dictionaries/tsubstitutelistfm.h"

#include "catalogue/tdmcomming.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/fields/dbfield.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

namespace vintora::shell {

namespace {
// Holds only the titles window; the role window keeps its own pointer, so both can be open at
// once.
QPointer<TSubstituteListFM> g_window;
}

const TSubstituteListFM::Kind& TSubstituteListFM::titles()
{
    static const Kind kind{QStringLiteral("Substitute"), QStringLiteral("Замена в названиях"), QStringLiteral("Слово"),
                           QStringLiteral("acSubstitute")};
    return kind;
}

TSubstituteListFM::TSubstituteListFM(const Kind& kind, QWidget* parent)
    : TBASETableEditFM(parent)
{
    setWindowTitle(kind.caption);
    laCaption->setText(kind.caption);
    taTable->setTableName(kind.table, {}, QStringLiteral("Old"));
    grTable->setColumns({{QStringLiteral("Old"), kind.wordLabel, 100}, {QStringLiteral("New"), QStringLiteral("Замена"), 100}});
    edOld = dbField<TcoDBEdit>(pnEdit, dsTable, "edOld", "Old");
    edNew = dbField<TcoDBEdit>(pnEdit, dsTable, "edNew", "New");
    editFields->addRow(kind.wordLabel, edOld);
    editFields->addRow(QStringLiteral("Замена"), edNew);
    // The text rules keep this table open; a saved change must reach them.
    connect(taTable, &db::DataSet::afterPost, this, [] {
        if (auto* d = catalogue::TdmComming::instance())
            d->closeRuleTables();
    });
    openTable();
    grTable->setSortMarkers({{0, false}});
    // The command is disabled only when the action registry exists; a null instance leaves it
    // enabled.
    if (auto* a = TdmCommingActions::instance())
        DisableOwnCommand(a->action(kind.action));
}

TSubstituteListFM::~TSubstituteListFM() = default;

TSubstituteListFM* TSubstituteListFM::instance()
{
    return g_window.data();
}

void ShowSubstituteList()
{
    if (!g_window)
        g_window = new TSubstituteListFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::shell
