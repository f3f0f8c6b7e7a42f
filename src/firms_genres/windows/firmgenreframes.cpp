/*
 * Builds the small frames that edit and search firms and genres and that edit a firm's founder,
 * together with the Open functions that set them up and show them. Each Open function gets its
 * frame from browse::frameOf by name and stores the caller's callback in onSavedKey. It then
 * reopens taData with the ID parameter and, when no row matches, appends a new row filled with
 * defaults. The two search frames start through start(). Their insert action opens the matching
 * edit frame, whose callback puts the result into the search box and searches again.
 */
#include "firms_genres/windows/firmgenreframes.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/tcobutton.h"
#include "shell/tcodbedit.h"
#include "shell/tcodbgrideh.h"
#include "shell/tcodblookupcombo.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::firms_genres {

TFirmEditFR::TFirmEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(380, 170);
    laTitle->setText(QStringLiteral("Фирма"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edName = browse::formEdit(this, form, "Name", QStringLiteral("Название"));
    edShortName = browse::formEdit(this, form, "ShortName", QStringLiteral("Кратко"));
    edLabelCode = browse::formEdit(this, form, "LabelCode", QStringLiteral("LC"));
}

TFirmEditFR* OpenFirmEdit(QWidget* owner, bool returnName, const QString& name, int id, Saved onSaved)
{
    // The SQL is set on every call because returnName chooses between two column orders for the
    // same table.
    auto* f = browse::frameOf<TFirmEditFR>(owner, "FirmEditFR");
    // The first field is what the caller gets back: the name or the key.
    f->taData->setSql(returnName ? QStringLiteral("SELECT Name, ID, ShortName, LabelCode FROM Firm WHERE ID = :ID")
                                 : QStringLiteral("SELECT ID, Name, ShortName, LabelCode FROM Firm WHERE ID = :ID"),
                      QStringLiteral("Firm"));
    f->onSavedKey = std::move(onSaved);
    // The data set is closed before the parameter changes so that open() runs the query with the
    // new ID.
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), id);
    f->taData->open();
    // An ID that matches nothing, such as the -1 the search frame passes, starts a new firm. Its
    // key comes from GetEmptyID("F"), and the trimmed, title-cased name fills both Name and
    // ShortName.
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("F")));
        const QString title = text::TitleCase(name.trimmed());
        f->taData->setValue(QStringLiteral("Name"), title);
        f->taData->setValue(QStringLiteral("ShortName"), title);
    }
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

// The prefix "S|" goes to the synonym search base. Edit and delete are hidden, so insert is the
// only change this frame offers.
TFirmFindFR::TFirmFindFR(QWidget* owner, bool topLeft)
    : TSynonymSearchFR(owner, topLeft, QStringLiteral("S|"))
{
    laTitle->setText(QStringLiteral("Фирма"));
    setSearchRoutine(QStringLiteral("GridFirmFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Фирма"))});
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        // returnName is true, so the callback receives the saved Name rather than the key. The
        // name goes back into the search box and search() runs again, which lets the new firm show
        // up in the grid.
        OpenFirmEdit(parentWidget(), true, edFind->text().trimmed(), -1, [this](const QVariant& name) {
            edFind->setText(name.toString());
            search();
        });
    });
}

TFirmFindFR* OpenFirmFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    // topLeft picks the frame name and is also passed on to the constructor.
    auto* f = browse::frameOf<TFirmFindFR>(owner, topLeft ? "FirmFindFRTop" : "FirmFindFR", topLeft);
    f->start(rememberSynonym, text, std::move(onChoose));
    return f;
}

TFirmParentEditFR::TFirmParentEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(380, 130);
    laTitle->setText(QStringLiteral("Учредитель"));
    taData->setSql(QStringLiteral("SELECT * FROM FirmParent WHERE ID = :ID"), QStringLiteral("FirmParent"));
    auto* row = new QHBoxLayout;
    btFirm = new shell::TcoButton(QStringLiteral("Фирма"), -1, this);
    btFirm->setObjectName(QStringLiteral("btFirm"));
    auto* combo = catalogue::TdmCombo::instance();
    // When TdmCombo has no instance, the combo gets no lookup source.
    cbParent = browse::lookupCombo(this, dsData, "Parent", combo ? browse::lookupSource(combo->taFirm) : nullptr, "Name",
                                   QStringLiteral("<неизвестно>"));
    row->addWidget(btFirm);
    row->addWidget(cbParent, 1);
    content->addLayout(row);
    content->addStretch(1);
    connect(btFirm, &QAbstractButton::clicked, this, [this] {
        OpenFirmFind(parentWidget(), true, false, QString(), [this](const QVariant& id) {
            // The row is put into editing before Parent is written, because the value from the
            // firm search arrives outside the frame's own editing.
            db::ensureEditing(*taData);
            taData->setValue(QStringLiteral("Parent"), id);
        });
    });
}

// firmId is written only into a new row, that is when rowId matches nothing. An existing founder
// row keeps its own Firm, which is why the detail frame passes -1 for it.
TFirmParentEditFR* OpenFirmParentEdit(QWidget* owner, int firmId, int rowId, Saved onSaved)
{
    auto* f = browse::frameOf<TFirmParentEditFR>(owner, "FirmParentEditFR");
    // taFirm is made sure to be open before cbParent reloads, so the combo lists the current
    // firms.
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::TdmCombo::ensureOpen(combo->taFirm);
    f->cbParent->reload();
    f->onSavedKey = std::move(onSaved);
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), rowId);
    f->taData->open();
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Firm"), firmId);
    }
    f->OpenFrame();
    f->cbParent->setFocus();
    return f;
}

TGenreEditFR::TGenreEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(380, 170);
    laTitle->setText(QStringLiteral("Стиль и жанр"));
    // "Union" is quoted in the SQL because UNION is a reserved word.
    taData->setSql(QStringLiteral("SELECT ID, Name, \"Union\", UnionAddition FROM Genre WHERE ID = :ID"), QStringLiteral("Genre"));
    auto* cat = catalogue::TdmComming::instance();
    // taUnion lists only genres whose Union is null, sorted by name. It feeds both combos through
    // the single data source built below.
    taUnion = new db::DataSet(cat ? &cat->cnVintora() : nullptr, this);
    taUnion->setSql(QStringLiteral("SELECT ID, Name FROM Genre WHERE \"Union\" IS NULL ORDER BY Name"));
    taUnion->setReadOnly(true);
    auto* unions = new ui::DataSource(taUnion, this);
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edName = browse::formEdit(this, form, "Name", QStringLiteral("Стиль"));
    // The lambda builds one lookup combo on a field of dsData and adds it as a labelled row. Both
    // combos share the unions source.
    auto lookup = [this, unions, form](const char* field, const QString& label, const QString& empty) {
        auto* c = browse::lookupCombo(this, dsData, field, unions, "Name", empty);
        form->addRow(label, c);
        return c;
    };
    cbUnion = lookup("Union", QStringLiteral("Жанр"), QStringLiteral("<основной>"));
    cbUnionAddition = lookup("UnionAddition", QStringLiteral("Доп."), QStringLiteral("<отсутствует>"));
}

TGenreEditFR* OpenGenreEdit(QWidget* owner, const QString& name, int id, Saved onSaved)
{
    auto* f = browse::frameOf<TGenreEditFR>(owner, "GenreEditFR");
    f->onSavedKey = std::move(onSaved);
    // taUnion is reopened on each open so that genres added since the last open appear, and then
    // both combos reload from it.
    f->taUnion->close();
    f->taUnion->open();
    f->cbUnion->reload();
    f->cbUnionAddition->reload();
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), id);
    f->taData->open();
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("G")));
        // A name of "*" leaves Name empty on a new genre; any other name is title-cased and used.
        if (name != QLatin1String("*"))
            f->taData->setValue(QStringLiteral("Name"), text::TitleCase(name));
    }
    f->OpenFrame();
    f->edName->setFocus();
    return f;
}

TGenreFindFR::TGenreFindFR(QWidget* owner, bool topLeft)
    : TSynonymSearchFR(owner, topLeft, QStringLiteral("G|"))
{
    laTitle->setText(QStringLiteral("Жанр (стиль)"));
    setSearchRoutine(QStringLiteral("GridGenreFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Жанр, стиль"))});
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        // The insert opens a new genre, since -1 matches no row, with the search text as its name.
        // Once it is saved, the search box is set and the search runs again.
        OpenGenreEdit(parentWidget(), edFind->text().trimmed(), -1, [this](const QVariant& id) {
            edFind->setText(id.toString());
            search();
        });
    });
}

TGenreFindFR* OpenGenreFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    auto* f = browse::frameOf<TGenreFindFR>(owner, topLeft ? "GenreFindFRTop" : "GenreFindFR", topLeft);
    f->start(rememberSynonym, text, std::move(onChoose));
    return f;
}

} // namespace vintora::firms_genres
