/*
 * Creates a new album together with its first issue and that issue's label. The album row lives in
 * the base taData, while taIssue and taLabel are opened on queries that return no rows, so they
 * hold only the rows appended to them. OpenAlbumInsert appends all three rows, assigns IDs through
 * GetEmptyID and fills the starting values. The save button is rewired to saveAll, which copies
 * the years into the album and writes the rows in one transaction through the local insertRow. It
 * then discards the data sets' pending rows, closes the frame and reports the new album ID.
 */
#include "browse/windows/talbuminsertfr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/fielddefaults.h"
#include "platform/db/routines.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "platform/utf8.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbcombobox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "shell/fields/dbfield.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::browse {

namespace {

// The values of a row being inserted, written by a statement of its own (the caller holds the
// transaction): the columns it has values for.
void insertRow(db::DataSet* data, const QString& table)
{
    // Builds one column name, one marker and one parameter per field that is kept. Names come from
    // the field's index; for example, field 3 with value 1994 adds "Field", :p3 and p3=1994.
    QStringList columns, markers;
    db::Params params;
    for (int i = 0; i < data->fieldCount(); ++i) {
        const db::FieldDef& f = data->fieldDef(i);
        const QVariant v = data->value(i);
        // Read-only fields and null or invalid values are left out of the INSERT entirely.
        if (f.readOnly || v.isNull() || !v.isValid())
            continue;
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            continue; // an empty text is stored as none
        // Column names are double-quoted, so they are used exactly as the data set spells them.
        columns << QStringLiteral("\"") + f.name + QStringLiteral("\"");
        markers << QStringLiteral(":p") + QString::number(i);
        params << db::Param{QStringLiteral("p") + QString::number(i), v};
    }
    catalogueConnection().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                              markers.join(QStringLiteral(", "))),
                         params);
}

} // namespace

TAlbumInsertFR::TAlbumInsertFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    taIssue = new db::DataSet(&catalogueConnection(), this);
    // The always-false condition opens the data set with the table's columns but no rows, ready
    // for a single append.
    taIssue->setSql(QStringLiteral("SELECT * FROM AlbumIssue WHERE (0 = 1)"), QStringLiteral("AlbumIssue"));
    taLabel = new db::DataSet(&catalogueConnection(), this);
    taLabel->setSql(QStringLiteral("SELECT * FROM AlbumIssueLabel WHERE (0 = 1)"), QStringLiteral("AlbumIssueLabel"));
    auto* issue = new ui::DataSource(taIssue, this);
    auto* label = new ui::DataSource(taLabel, this);
    auto* form = setUpRows(QStringLiteral("Альбом"), 560, 470, QStringLiteral("Album"));
    buildAlbumFields(this, form, fields);
    auto* combo = catalogue::TdmCombo::instance();
    auto* years = new QHBoxLayout;
    edIssueYear = dbEdit(this, issue, "IssueYear");
    edIssueAdd = dbEdit(this, issue, "IssueAdd");
    years->addWidget(edIssueYear);
    years->addWidget(edIssueAdd);
    form->insertRow(2, QStringLiteral("Год"), years);
    auto* labelRow = new QHBoxLayout;
    btLabel = new shell::TcoButton(QStringLiteral("Издание"), -1, this);
    btLabel->setObjectName(QStringLiteral("btLabel"));
    cbLabel = lookupCombo(this, label, "Label", combo ? lookupSource(combo->taFirm) : nullptr, "Name", QStringLiteral("<нет>"));
    labelRow->addWidget(btLabel);
    labelRow->addWidget(cbLabel, 1);
    form->addRow(QString(), labelRow);
    edCatalogNumber = dbEdit(this, label, "CatalogNumber");
    form->addRow(QStringLiteral("№ каталога"), edCatalogNumber);
    edRemark = dbEdit(this, issue, "Remark");
    form->addRow(QStringLiteral("Примечание"), edRemark);
    cbIssueKind = lookupCombo(this, issue, "Kind", combo ? lookupSource(combo->taIssueKind) : nullptr, "DisplayName", QString());
    form->addRow(QStringLiteral("Тип носителя"), cbIssueKind);
    btCase = bottomButton(this, "btCase", QStringLiteral("Регистор"), QStringLiteral("Все первые буквы слов большие,\nостальные маленькие."));
    btQuote = bottomButton(this, "btQuote", QStringLiteral("Кавычки"), QString());
    connect(btCase, &QAbstractButton::clicked, this, [this] {
        normalizeAlbum(taData);
        // The case button also upper-cases the catalogue number. An empty number is left
        // untouched, so the label row gains no value from it.
        if (!taLabel->text(QStringLiteral("CatalogNumber")).isEmpty())
            taLabel->setValue(QStringLiteral("CatalogNumber"), taLabel->text(QStringLiteral("CatalogNumber")).toUpper());
    });
    connect(btQuote, &QAbstractButton::clicked, this, [this] { quoteAlbum(taData, fields); });
    connect(btLabel, &QAbstractButton::clicked, this, [this] {
        if (firmFinder())
            firmFinder()(parentWidget(), true, QString(), [this](const QVariant& id) { taLabel->setValue(QStringLiteral("Label"), id); });
    });
    connect(fields.cbKind, &shell::TcoDBLookupCombo::keyChanged, this, [this] { RefreshMasters(); });
    // The issue kind follows the year typed.
    connect(taIssue, &db::DataSet::fieldChanged, this, [this](int field) {
        // This only reacts while editing and only to IssueYear, compared without case. Setting
        // Kind fires fieldChanged again, but for Kind, which doesn't match, so it does not loop.
        if (taIssue->isEditing() && taIssue->fieldDef(field).name.compare(QLatin1String("IssueYear"), Qt::CaseInsensitive) == 0)
            taIssue->setValue(QStringLiteral("Kind"), issueKindOfYear(taIssue->text(QStringLiteral("IssueYear"))));
    });
    // The whole of it is saved here, not by the album's post alone.
    disconnect(btSave, &QToolButton::clicked, this, &TBASEEditFR::save);
    connect(btSave, &QToolButton::clicked, this, &TAlbumInsertFR::saveAll);
    // Whenever the issue's state changes, the save button follows whether the album row is being
    // edited.
    connect(taIssue, &db::DataSet::stateChanged, this, [this] { btSave->setEnabled(taData->isEditing()); });
    // On cancel, any pending issue or label row is dropped and both sets are closed, so the next
    // open starts from an empty query.
    onAfterCancel = [this] {
        for (db::DataSet* d : {taLabel, taIssue}) {
            if (d->isEditing())
                d->cancel();
            d->close();
        }
    };
}

QString TAlbumInsertFR::issueKindOfYear(const QString& year)
{
    bool ok = false;
    const int y = year.trimmed().toInt(&ok);
    // Worked values: "" gives info, "abc" gives info, "0" gives info, " 1990 " gives LP, and
    // "1991" gives CD.
    if (!ok || y == 0)
        return QStringLiteral("info");
    return y <= 1990 ? QStringLiteral("LP") : QStringLiteral("CD");
}

void TAlbumInsertFR::RefreshMasters()
{
    refreshMasters(taData, fields);
}

void TAlbumInsertFR::saveAll()
{
    // What the album takes from the issue, and the flags stored as in an edit.
    const QString year = taIssue->text(QStringLiteral("IssueYear")).trimmed();
    // Only a non-blank issue year or addition overrides the album's own fields. A blank one keeps
    // what the opener or the user set.
    if (!year.isEmpty())
        taData->setValue(QStringLiteral("RecordYear"), year);
    const QString add = taIssue->text(QStringLiteral("IssueAdd")).trimmed();
    if (!add.isEmpty())
        taData->setValue(QStringLiteral("RecordYearAdd"), add);
    checkAlbumRow(*taData);
    // The album ID was assigned by the opener. It is read before writing, then used for the
    // issue's Album field and for the callback.
    const QVariant album = taData->value(QStringLiteral("ID"));
    // A label row is written only if it has a firm or a catalogue number; an empty appended label
    // is simply discarded.
    const bool withLabel = !taLabel->isNull(QStringLiteral("Label")) || !taLabel->text(QStringLiteral("CatalogNumber")).isEmpty();
    {
        db::Transaction t(catalogueConnection());
        insertRow(taData, QStringLiteral("Album"));
        taIssue->setValue(QStringLiteral("Album"), album);
        taIssue->setValue(QStringLiteral("Main"), true);
        insertRow(taIssue, QStringLiteral("AlbumIssue"));
        if (withLabel) {
            // The label points at the issue ID that OpenAlbumInsert took from GetEmptyID, so
            // nothing needs to be read back from the database.
            taLabel->setValue(QStringLiteral("Issue"), taIssue->value(QStringLiteral("ID")));
            taLabel->setValue(QStringLiteral("Main"), true);
            insertRow(taLabel, QStringLiteral("AlbumIssueLabel"));
        }
        t.commit(); // a refusal above unwinds here: nothing written, the frame as it was
    }
    // Field defaults are remembered only after the commit has succeeded.
    db::saveFieldDefaults(*taData, db::defaultsValueName(this, taData));
    // The rows were written by insertRow, not posted by the data sets. Cancelling drops each set's
    // pending append before closing it.
    for (db::DataSet* d : {taLabel, taIssue, taData}) {
        d->cancel();
        d->close();
    }
    // The frame is closed before onSavedKey runs, and the callback receives the new album's ID.
    CloseFrame();
    if (onSavedKey)
        onSavedKey(album);
}

TAlbumInsertFR* OpenAlbumInsert(QWidget* owner, const QString& studio, const QString& title, const QString& year, int performerId,
                                Saved onSaved)
{
    auto* f = frameOf<TAlbumInsertFR>(owner, "AlbumInsertFR");
    f->onSavedKey = std::move(onSaved);
    auto& dm = *catalogue::TdmComming::instance();
    f->openRow(-1);
    f->taData->append();
    // IDs are taken before saving: "A" for the album and "I" for the issue. saveAll can then link
    // the rows without querying for generated keys.
    f->taData->setValue(QStringLiteral("ID"), dm.GetEmptyID(QStringLiteral("A")));
    f->taData->setValue(QStringLiteral("Performer"), performerId);
    f->taData->setValue(QStringLiteral("Added"), dm.cnVintora().getDate());
    if (!year.trimmed().isEmpty())
        f->taData->setValue(QStringLiteral("RecordYear"), year.trimmed());
    if (!title.trimmed().isEmpty())
        f->taData->setValue(QStringLiteral("Title"), title.trimmed());
    // Closing and reopening resets the issue and label sets to their empty queries before the new
    // rows are appended.
    f->taIssue->close();
    f->taIssue->open();
    f->taIssue->append();
    f->taIssue->setValue(QStringLiteral("ID"), dm.GetEmptyID(QStringLiteral("I")));
    f->taIssue->setValue(QStringLiteral("IssueYear"), year.trimmed());
    f->taIssue->setValue(QStringLiteral("Main"), true);
    f->taLabel->close();
    f->taLabel->open();
    f->taLabel->append();
    // The issue-kind and firm lookups are refreshed before the two combos reload, so the combos
    // list the current entries.
    if (auto* combo = catalogue::TdmCombo::instance()) {
        catalogue::RefreshLookup(combo->taIssueKind);
        catalogue::RefreshLookup(combo->taFirm);
    }
    f->cbLabel->reload();
    f->cbIssueKind->reload();
    openPerformers(f->fields, performerId, -1);
    f->RefreshMasters();
    fillCompound(f->fields.cbCompound);
    f->OpenFrame();
    f->fields.edTitle->setFocus();
    // A studio of "*" skips the firm search. Any other studio text starts a firm search with that
    // text, and the chosen firm becomes the label's Label.
    if (studio != QLatin1String("*") && firmFinder())
        firmFinder()(owner, false, studio, [f](const QVariant& id) { f->taLabel->setValue(QStringLiteral("Label"), id); });
    return f;
}

} // namespace vintora::browse
