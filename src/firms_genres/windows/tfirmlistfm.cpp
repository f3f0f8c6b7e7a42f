/*
 * Runs the single firm-list window: an editable table of Firm rows sorted by folded name, with
 * edit fields bound to the same data source. New rows take the next free firm key. Each save
 * refreshes the shared firm lookup in TdmCombo, and a delete check counts AlbumIssueLabel rows.
 * ShowFirmList creates the window on demand and reuses it afterwards; ShowFirmListFor also points
 * it at a caller's field so the chosen key can be returned.
 */
#include "firms_genres/windows/tfirmlistfm.h"

#include "browse/windows/gridhelpers.h"
#include "browse/windows/tdetailfm.h"
#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

namespace vintora::firms_genres {

namespace {
// This is a guarded pointer: it becomes null once the window is destroyed, so the next
// ShowFirmList builds a new one.
QPointer<TFirmListFM> g_window;
}

TFirmListFM::TFirmListFM(QWidget* parent)
    : TBASETableEditFM(parent)
{
    setWindowTitle(QStringLiteral("Фирма, студия"));
    laCaption->setText(QStringLiteral("Фирма, студия"));
    taTable->setTableName(QStringLiteral("Firm"), {}, QStringLiteral("NameFold, Name")); // the catalogue's alphabet, not the server's bytes
    ui::GridColumn id(QStringLiteral("ID"), QStringLiteral("Код"), 50);
    id.fixedWidth = true;
    grTable->setColumns({id, ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Название"), 200),
                         ui::GridColumn(QStringLiteral("ShortName"), QStringLiteral("Кратко"), 120),
                         ui::GridColumn(QStringLiteral("LabelCode"), QStringLiteral("LC"), 50)});
    // Each edit is named "ed" plus its field, bound to that column of dsTable and added as a
    // labelled row; for example, field("ShortName", ...) yields edShortName.
    auto field = [this](const char* name, const QString& label) {
        auto* e = new shell::TcoDBEdit(pnEdit);
        e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(name));
        e->bind(dsTable, QString::fromLatin1(name));
        editFields->addRow(label, e);
        return e;
    };
    // The key leads the grid; a collector looks a firm up by its name.
    findField = QStringLiteral("Name");
    edName = field("Name", QStringLiteral("Название"));
    edShortName = field("ShortName", QStringLiteral("Кратко"));
    edLabelCode = field("LabelCode", QStringLiteral("LabelCode (LC)"));
    // A new firm takes the first free key.
    connect(taTable, &db::DataSet::afterInsert, this,
            [this] { taTable->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("F"))); });
    connect(taTable, &db::DataSet::afterPost, this, [] {
        if (auto* combo = catalogue::TdmCombo::instance())
            catalogue::RefreshLookup(combo->taFirm);
    });
    // A row activation opens the firm's detail with position "*". It is ignored while a row is
    // being edited or when the table is closed or empty.
    browse::onRowActivated(grTable, [this] {
        if (taTable->isActive() && !taTable->isEmpty() && !editing())
            browse::ShowDetail(QStringLiteral("S"), taTable->integer(QStringLiteral("ID")), QStringLiteral("*"), true);
    });
    // A firm that labels issues stays: the collector is told how many, not shown a refusal.
    beforeDelete = [this] {
        const int labels = usesOfCurrent(QStringLiteral("SELECT COUNT(*) FROM AlbumIssueLabel WHERE Label = :ID"));
        if (labels > 0)
            tellUser(QStringLiteral("Фирма «%1» — лейбл изданий: %2. Удалить её нельзя.")
                         .arg(taTable->text(QStringLiteral("Name")))
                         .arg(labels));
        return labels == 0;
    };
    // Whatever returns a choice to a caller's field gets the current firm's ID.
    setReturnedValue([this] { return QVariant(taTable->value(QStringLiteral("ID"))); });
    openTable();
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acFirm")));
}

TFirmListFM* TFirmListFM::instance()
{
    return g_window.data();
}

void ShowFirmList()
{
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taFirm);
    // A window is created only when none exists; otherwise the same window, still on its current
    // row, is brought forward.
    if (!g_window)
        g_window = new TFirmListFM;
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

void ShowFirmListFor(QWidget* caller, const shell::TBASERootFM::FieldRef& field)
{
    ShowFirmList();
    g_window->SetReturnTarget(caller, field);
    // Without a set field there is no dataset to read the key from, so the list keeps its current
    // row.
    if (field.isSet())
        browse::locateKey(g_window->taTable, QStringLiteral("ID"), field.dataSet->value(field.field));
}

} // namespace vintora::firms_genres
