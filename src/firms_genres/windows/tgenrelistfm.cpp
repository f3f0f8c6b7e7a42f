/*
 * Runs the single genre-list window: an editable table of Genre rows, each with a name and two
 * lookups over the main genres held in taUnion. Posts are checked by checkGenreRow, and new rows
 * take the next free genre key. Every save or refresh reloads taUnion and both combos. Deleting a
 * genre that is in use reports how many performers have it and asks first. ShowGenreList builds
 * the window on demand, reloads the main genres and can point the window at a caller's field.
 */
#include "firms_genres/windows/tgenrelistfm.h"
#include "firms_genres/windows/tgenreeditfr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/textpieces.h"
#include "catalogue/tdmcomming.h"
#include "shell/app/tdmcommingactions.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/fields/dbfield.h"

#include <QFormLayout>
#include <QLabel>
#include <QPointer>

namespace vintora::firms_genres {

namespace {
// This pointer becomes null once the window is destroyed, so ShowGenreList then builds a new one.
QPointer<TGenreListFM> g_window;
}

TGenreListFM::TGenreListFM(QWidget* parent)
    : TBASETableEditFM(parent)
{
    setWindowTitle(QStringLiteral("Жанр"));
    laCaption->setText(QStringLiteral("Стиль и жанр"));
    auto* cat = catalogue::TdmComming::instance();
    taUnion = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taUnion->setSql(QStringLiteral("SELECT ID, Name FROM Genre WHERE \"Union\" IS NULL ORDER BY NameFold, Name"));
    taUnion->setReadOnly(true);
    auto* unionSource = new ui::DataSource(taUnion, this);
    taTable->setTableName(QStringLiteral("Genre"), {}, QStringLiteral("NameFold, Name")); // the catalogue's alphabet, not the server's bytes
    // This narrow, fixed, centred column shows UnionIcon through the delegate that is set after
    // the table opens.
    ui::GridColumn mark(QStringLiteral("UnionIcon"), QStringLiteral(" "), 30);
    mark.fixedWidth = true;
    mark.alignment = Qt::AlignCenter;
    grTable->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Наименование"), 200), mark});
    edName = shell::dbField<shell::TcoDBEdit>(pnEdit, dsTable, "edName", "Name");
    auto lookup = [this, unionSource](const char* field, const QString& empty) {
        return browse::lookupCombo(pnEdit, dsTable, field, unionSource, "Name", empty);
    };
    cbUnion = lookup("Union", QStringLiteral("<основной>"));
    cbUnionAddition = lookup("UnionAddition", QStringLiteral("<отсутсвует>"));
    editFields->addRow(QStringLiteral("Стиль"), edName);
    editFields->addRow(QStringLiteral("Жанр"), cbUnion);
    editFields->addRow(QStringLiteral("Дополнение"), cbUnionAddition);
    connect(taTable, &db::DataSet::beforePost, this, [this] { checkGenreRow(*taTable); });
    // A genre in use goes from every performer that has it: said and asked first.
    beforeDelete = [this] {
        // This counts performers that have the genre in their genre list or as their main genre;
        // UNION counts a performer that has it both ways only once.
        const int performers = usesOfCurrent(QStringLiteral("SELECT COUNT(*) FROM (SELECT Performer FROM PerformerGenre "
                                                            "WHERE Genre = :ID UNION SELECT ID FROM Performer WHERE Genre = :ID) p"));
        // An unused genre is deleted without asking.
        if (performers == 0)
            return true;
        // The second count only feeds the message, for example "указан у исполнителей: 5 (основной
        // жанр у 2)"; the user's answer decides whether the delete goes ahead.
        const int main = usesOfCurrent(QStringLiteral("SELECT COUNT(*) FROM Performer WHERE Genre = :ID"));
        return askUser(QStringLiteral("Жанр «%1» указан у исполнителей: %2 (основной жанр у %3). Удалить его у всех?")
                           .arg(taTable->text(QStringLiteral("Name")))
                           .arg(performers)
                           .arg(main));
    };
    connect(taTable, &db::DataSet::afterInsert, this,
            [this] { taTable->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("G"))); });
    // A genre just made main is offered at once.
    connect(taTable, &db::DataSet::afterPost, this, &TGenreListFM::reloadUnion);
    connect(acRefresh, &QAction::triggered, this, &TGenreListFM::reloadUnion);
    browse::onRowActivated(grTable, [this] {
        if (taTable->isActive() && !taTable->isEmpty() && !editing())
            browse::ShowDetail(QStringLiteral("G"), taTable->integer(QStringLiteral("ID")), QStringLiteral("*"), true);
    });
    setReturnedValue([this] { return QVariant(taTable->value(QStringLiteral("ID"))); });
    // The main genres are opened before the table so the lookups can show names from the first
    // rows on.
    taUnion->open();
    openTable();
    // The mark as its pick list shows it: 0 nothing, 1 "«", 2 "!", 3 "««".
    grTable->setItemDelegateForColumn(1, new browse::TextPieceDelegate(
                                             [this](int row) {
                                                 // UnionIcon values outside 0 to 3 are drawn as an
                                                 // empty piece.
                                                 static const char* const marks[] = {"", "«", "!", "««"};
                                                 const int v = taTable->rowValue(row, taTable->fieldIndex(QStringLiteral("UnionIcon"))).toInt();
                                                 return QList<browse::TextPiece>{
                                                     {QString::fromUtf8(v >= 0 && v <= 3 ? marks[v] : ""), true}};
                                             },
                                             grTable));
    if (auto* a = shell::TdmCommingActions::instance())
        DisableOwnCommand(a->action(QStringLiteral("acGenre")));
}

void TGenreListFM::reloadUnion()
{
    // Closing and reopening rereads the main genres; the combos reload afterwards so they list the
    // new rows.
    taUnion->close();
    taUnion->open();
    cbUnion->reload();
    cbUnionAddition->reload();
}

TGenreListFM* TGenreListFM::instance()
{
    return g_window.data();
}

void ShowGenreList(QWidget* caller, const shell::TBASERootFM::FieldRef& field)
{
    if (!g_window)
        g_window = new TGenreListFM;
    // The main genres are reloaded on every show so the combos match the table's current main
    // genres.
    g_window->reloadUnion();
    g_window->SetReturnTarget(caller, field);
    // The window moves to the caller's genre before it is shown; without a set field it keeps its
    // current row.
    if (field.isSet())
        browse::locateKey(g_window->taTable, QStringLiteral("ID"), field.dataSet->value(field.field));
    g_window->show();
    g_window->raise();
    g_window->activateWindow();
}

} // namespace vintora::firms_genres
