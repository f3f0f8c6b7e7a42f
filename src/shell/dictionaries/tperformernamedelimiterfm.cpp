/*
 * Builds and shows a one-window editor for the DelimiterName table, whose only column is
 * Delimiter. The constructor fits the inherited grid and edit panel to that column, binds the
 * edit, opens the table and disables the window's own command. ShowDelimiterNameList creates the
 * window once and brings it to the front, and instance returns it while it exists.
 */
#include "shell/dictionaries/tperformernamedelimiterfm.h"

#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/fields/dbfield.h"

#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>

namespace vintora::shell {

namespace {
// Becomes null by itself when the window is destroyed, so the next show builds a new one.
QPointer<TPerformerNameDelimiterFM> g_window;
}

TPerformerNameDelimiterFM::TPerformerNameDelimiterFM(QWidget* parent)
    : TBASETableEditFM(parent)
{
    setWindowTitle(QStringLiteral("Разделитель"));
    laCaption->setText(QStringLiteral("Разделитель"));
    taTable->setTableName(QStringLiteral("DelimiterName"));
    grTable->setColumns({{QStringLiteral("Delimiter"), QString(), 100}});
    grTable->horizontalHeader()->hide();
    edDelimiter = dbField<TcoDBEdit>(pnEdit, dsTable, "edDelimiter", "Delimiter");
    editFields->addRow(QStringLiteral("Символ"), edDelimiter);
    openTable();
    if (auto* a = TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acDelimiterPerformerName")));
}

TPerformerNameDelimiterFM* TPerformerNameDelimiterFM::instance()
{
    return g_window.data();
}

void ShowDelimiterNameList()
{
    if (!g_window)
        g_window = new TPerformerNameDelimiterFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::shell
