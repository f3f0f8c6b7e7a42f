/*
 * Album, medium and album-search frames; each Open function fetches its frame through frameOf
 * under a fixed name, stores the callback and fills the frame before opening it. The edit frame
 * loads one Album row and adds the record years and the main issue's name to the shared album
 * fields. The insert frame appends an album, its main AlbumIssue and an optional AlbumIssueLabel,
 * and its Save writes all three in one transaction through INSERT statements of its own. The
 * medium frame edits or appends a Medium row under an album; the find frame picks an album through
 * a search routine.
 */
#include "browse/windows/albumframes.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "platform/utf8.h"
#include "shell/tcobutton.h"
#include "shell/tcodbcheckbox.h"
#include "shell/tcodbcombobox.h"
#include "shell/tcodbedit.h"
#include "shell/tcodbgrideh.h"
#include "shell/tcodblookupcombo.h"
#include "shell/tcoedit.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::browse {

namespace {

FirmFinder& firmFinder()
{
    // Empty until setFirmFinder stores one; the insert frame tests it before each call.
    static FirmFinder finder;
    return finder;
}

FirmListChooser& firmListChooser()
{
    static FirmListChooser chooser;
    return chooser;
}

db::Connection& connection()
{
    return catalogue::TdmComming::instance()->cnVintora();
}

// The album fields both album frames show, laid out in form.
void buildAlbumFields(shell::TBASEEditFR* frame, QFormLayout* form, AlbumFields& f)
{
    auto* combo = catalogue::TdmCombo::instance();
    // Title and Kind take rows 0 and 1; both frames insert their year row at index 2, before the
    // master.
    f.edTitle = dbEdit(frame, frame->dsData, "Title");
    form->addRow(QStringLiteral("Альбом"), f.edTitle);
    // Without a TdmCombo instance the kind list has no source.
    f.cbKind = lookupCombo(frame, frame->dsData, "Kind", combo ? lookupSource(combo->taAlbumKind) : nullptr, "DisplayName", QString());
    f.cbKind->setEmptyValue(0);
    form->addRow(QStringLiteral("Тип"), f.cbKind);
    // Master and performer lists each get a routine data set of their own, opened later by
    // refreshMasters and openPerformers.
    f.taMaster = routineDataSet(frame, "taMaster", "LookupAlbumMaster");
    f.cbEditMaster = lookupCombo(frame, frame->dsData, "EditMaster", new ui::DataSource(f.taMaster, frame), "TitleFull",
                            QStringLiteral("<основная редакция>"));
    form->addRow(QStringLiteral("Основная"), f.cbEditMaster);
    f.edEditDescription = dbEdit(frame, frame->dsData, "EditDescription");
    form->addRow(QStringLiteral("Редакция"), f.edEditDescription);
    f.taPerformer = routineDataSet(frame, "taPerformer", "LookupAlbumPerformer");
    f.cbPerformer = lookupCombo(frame, frame->dsData, "Performer", new ui::DataSource(f.taPerformer, frame), "Name", QString());
    f.cbPerformer->setEmptyValue(0);
    form->addRow(QStringLiteral("Исполнитель"), f.cbPerformer);
    // The two flags share one unlabelled row, kept left by the stretch.
    auto* flags = new QHBoxLayout;
    f.cbNeed = new shell::TcoDBCheckBox(QStringLiteral("Нужно"), frame);
    f.cbNeed->setObjectName(QStringLiteral("cbNeed"));
    f.cbNeed->bind(frame->dsData, QStringLiteral("Need"));
    f.cbNotPlay = new shell::TcoDBCheckBox(QStringLiteral("Не воспроизводить"), frame);
    f.cbNotPlay->setObjectName(QStringLiteral("cbNotPlay"));
    f.cbNotPlay->bind(frame->dsData, QStringLiteral("NotPlay"));
    flags->addWidget(f.cbNeed);
    flags->addWidget(f.cbNotPlay);
    flags->addStretch();
    form->addRow(QString(), flags);
    // Its items and values come from fillCompound on each opening.
    f.cbCompound = new shell::TcoDBComboBox(frame);
    f.cbCompound->setObjectName(QStringLiteral("cbCompound"));
    f.cbCompound->bind(frame->dsData, QStringLiteral("Compound"));
    form->addRow(QStringLiteral("Соединение"), f.cbCompound);
}

// The joining kinds, read afresh each time a frame opens: the first column shown, the second stored.
void fillCompound(shell::TcoDBComboBox* box)
{
    const db::RowSet r = db::callRoutine(connection(), S("LookupAlbumСompound"));
    QStringList items, values;
    for (const QVariantList& row : r.rows) {
        items << row.value(0).toString();
        // With one column the shown text is also stored: ("B") shows and stores B, ("A","a") shows
        // A and stores a.
        values << row.value(row.size() > 1 ? 1 : 0).toString();
    }
    box->setItemsAndValues(items, values);
}

void refreshMasters(db::DataSet* data, AlbumFields& f)
{
    // Close, set, open: the parameters apply only on reopening; PL and KD come from the row's
    // Performer and Kind.
    f.taMaster->close();
    f.taMaster->setParam(QStringLiteral("PL"), data->value(QStringLiteral("Performer")));
    f.taMaster->setParam(QStringLiteral("KD"), data->value(QStringLiteral("Kind")));
    f.taMaster->open();
    f.cbEditMaster->reload();
}

void openPerformers(AlbumFields& f, int performer, int album)
{
    // Same close-set-open order; the edit frame passes -1 as performer, the insert frame -1 as
    // album.
    f.taPerformer->close();
    f.taPerformer->setParam(QStringLiteral("PL"), performer);
    f.taPerformer->setParam(QStringLiteral("AL"), album);
    f.taPerformer->open();
    f.cbPerformer->reload();
}

// "Регистор": the title as titles are written, the edition in lower case.
void normalizeAlbum(db::DataSet* data)
{
    // The row enters editing first; an empty title or edition is skipped.
    db::ensureEditing(*data);
    text::TextRules rules(*catalogue::TdmComming::instance());
    if (!data->text(QStringLiteral("Title")).isEmpty())
        data->setValue(QStringLiteral("Title"), rules.NormalizeTitle(data->text(QStringLiteral("Title"))));
    if (!data->text(QStringLiteral("EditDescription")).isEmpty())
        data->setValue(QStringLiteral("EditDescription"), data->text(QStringLiteral("EditDescription")).toLower());
}

// "Кавычки": a selection of the title, then of the edition, without its quotes.
void quoteAlbum(db::DataSet* data, AlbumFields& f)
{
    db::ensureEditing(*data);
    for (auto [box, field] : {std::pair{f.edTitle, "Title"}, std::pair{f.edEditDescription, "EditDescription"}}) {
        if (!box->hasSelectedText())
            continue;
        QString text = data->text(QString::fromLatin1(field));
        // Offsets of the selection index into the stored field text, so the quoted selection
        // replaces exactly that span.
        text.replace(box->selectionStart(), box->selectedText().size(), text::QuoteGuillemets(box->selectedText()));
        data->setValue(QString::fromLatin1(field), text);
    }
}

shell::TcoButton* bottomButton(shell::TBASEEditFR* frame, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new shell::TcoButton(caption, -1, frame);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Each new button goes to the front: the later btQuote ends up left of btCase.
    frame->blButton->insertWidget(0, b);
    return b;
}

// The values of a row being inserted, written by a statement of its own (the caller holds the
// transaction): the columns it has values for.
void insertRow(db::DataSet* data, const QString& table)
{
    QStringList columns, markers;
    db::Params params;
    // Read-only, null or invalid values are left out, so the statement names only columns with
    // something to store.
    for (int i = 0; i < data->fieldCount(); ++i) {
        const db::FieldDef& f = data->fieldDef(i);
        const QVariant v = data->value(i);
        if (f.readOnly || v.isNull() || !v.isValid())
            continue;
        if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
            continue; // an empty text is stored as none
        // Parameter names follow the field index, so skipped fields leave harmless gaps: ID at 0
        // and Title at 2 with 1 skipped give INSERT INTO Album ("ID", "Title") VALUES (:p0, :p2).
        columns << QStringLiteral("\"") + f.name + QStringLiteral("\"");
        markers << QStringLiteral(":p") + QString::number(i);
        params << db::Param{QStringLiteral("p") + QString::number(i), v};
    }
    connection().execute(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, columns.join(QStringLiteral(", ")),
                                                                              markers.join(QStringLiteral(", "))),
                         params);
}

} // namespace

void setFirmFinder(FirmFinder finder)
{
    firmFinder() = std::move(finder);
}

void setFirmListChooser(FirmListChooser chooser)
{
    firmListChooser() = std::move(chooser);
}

TAlbumEditFR::TAlbumEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(520, 360);
    laTitle->setText(QStringLiteral("Альбом"));
    // One Album row by key; OpenAlbumEdit sets :ID before opening.
    taData->setSql(QStringLiteral("SELECT * FROM Album WHERE ID = :ID"), QStringLiteral("Album"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    buildAlbumFields(this, form, fields);
    auto* years = new QHBoxLayout;
    edYear = dbEdit(this, dsData, "RecordYear");
    edYearAdd = dbEdit(this, dsData, "RecordYearAdd");
    years->addWidget(edYear);
    years->addWidget(edYearAdd);
    // Index 2 puts the years between Тип and Основная, after the two rows buildAlbumFields added
    // first.
    form->insertRow(2, QStringLiteral("Год"), years);
    edMainIssue = new shell::TcoEdit(this);
    edMainIssue->setObjectName(QStringLiteral("edMainIssue"));
    // Shown only: it is not bound to the row, and OpenAlbumEdit sets its text from the main issue.
    edMainIssue->setReadOnly(true);
    form->addRow(QStringLiteral("Издание"), edMainIssue);
    btCase = bottomButton(this, "btCase", QStringLiteral("Регистор"), QStringLiteral("Все первые буквы слов большие,\nостальные маленькие."));
    btQuote = bottomButton(this, "btQuote", QStringLiteral("Кавычки"), QString());
    connect(btCase, &QAbstractButton::clicked, this, [this] { normalizeAlbum(taData); });
    connect(btQuote, &QAbstractButton::clicked, this, [this] { quoteAlbum(taData, fields); });
    // The master list depends on the kind, so each kind change reopens it with the new KD.
    connect(fields.cbKind, &shell::TcoDBLookupCombo::keyChanged, this, [this] { RefreshMasters(); });
}

void TAlbumEditFR::RefreshMasters()
{
    refreshMasters(taData, fields);
}

TAlbumEditFR* OpenAlbumEdit(QWidget* owner, int albumId, Saved onSaved)
{
    auto* f = frameOf<TAlbumEditFR>(owner, "AlbumEditFR");
    f->onSavedKey = std::move(onSaved);
    // Closed before the key is set so opening reads the requested album.
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), albumId);
    f->taData->open();
    // Performer -1 and the album's ID go to the performer routine.
    openPerformers(f->fields, -1, albumId);
    const db::RowSet issue = db::callRoutine(connection(), QStringLiteral("LookupAlbumIssueMain"), {{QStringLiteral("AL"), albumId}});
    // No main issue found leaves the line blank.
    f->edMainIssue->setText(issue.isEmpty() ? QString() : issue.value(0, QStringLiteral("IssueName")).toString());
    // Only after taData is open, since PL and KD are read from the loaded row.
    f->RefreshMasters();
    fillCompound(f->fields.cbCompound);
    // Opened once every list is filled; focus then goes to the title.
    f->OpenFrame();
    f->fields.edTitle->setFocus();
    return f;
}

TAlbumInsertFR::TAlbumInsertFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(560, 470);
    laTitle->setText(QStringLiteral("Альбом"));
    taData->setSql(QStringLiteral("SELECT * FROM Album WHERE ID = :ID"), QStringLiteral("Album"));
    taIssue = new db::DataSet(&connection(), this);
    // 0 = 1 returns no rows: the data set only supplies columns for the row OpenAlbumInsert
    // appends; taLabel below works the same way.
    taIssue->setSql(QStringLiteral("SELECT * FROM AlbumIssue WHERE (0 = 1)"), QStringLiteral("AlbumIssue"));
    taLabel = new db::DataSet(&connection(), this);
    taLabel->setSql(QStringLiteral("SELECT * FROM AlbumIssueLabel WHERE (0 = 1)"), QStringLiteral("AlbumIssueLabel"));
    auto* issue = new ui::DataSource(taIssue, this);
    auto* label = new ui::DataSource(taLabel, this);
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    buildAlbumFields(this, form, fields);
    auto* combo = catalogue::TdmCombo::instance();
    auto* years = new QHBoxLayout;
    // Year and its addition are bound to the issue, not the album; saveAll copies them into the
    // album row.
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
    // Besides the shared normalization, a non-empty catalogue number is put in upper case.
    connect(btCase, &QAbstractButton::clicked, this, [this] {
        normalizeAlbum(taData);
        if (!taLabel->text(QStringLiteral("CatalogNumber")).isEmpty())
            taLabel->setValue(QStringLiteral("CatalogNumber"), taLabel->text(QStringLiteral("CatalogNumber")).toUpper());
    });
    connect(btQuote, &QAbstractButton::clicked, this, [this] { quoteAlbum(taData, fields); });
    connect(btLabel, &QAbstractButton::clicked, this, [this] {
        // No finder set means the button does nothing; otherwise the search starts with no text
        // and rememberSynonym true, and the chosen ID goes into the label's Label field.
        if (firmFinder())
            firmFinder()(parentWidget(), true, QString(), [this](const QVariant& id) { taLabel->setValue(QStringLiteral("Label"), id); });
    });
    connect(fields.cbKind, &shell::TcoDBLookupCombo::keyChanged, this, [this] { RefreshMasters(); });
    // The issue kind follows the year typed.
    connect(taIssue, &db::DataSet::fieldChanged, this, [this](int field) {
        // Only while the issue row is being edited; the field name is matched without regard to
        // case.
        if (taIssue->isEditing() && taIssue->fieldDef(field).name.compare(QLatin1String("IssueYear"), Qt::CaseInsensitive) == 0)
            taIssue->setValue(QStringLiteral("Kind"), issueKindOfYear(taIssue->text(QStringLiteral("IssueYear"))));
    });
    // The whole of it is saved here, not by the album's post alone.
    disconnect(btSave, &QToolButton::clicked, this, &TBASEEditFR::save);
    // With the base save disconnected just above, a click runs saveAll alone.
    connect(btSave, &QToolButton::clicked, this, &TAlbumInsertFR::saveAll);
    // Each state change of the issue ties Save's enabled state to whether taData is editing.
    connect(taIssue, &db::DataSet::stateChanged, this, [this] { btSave->setEnabled(taData->isEditing()); });
    // Cancelling drops pending label and issue rows and closes both sets, so the next
    // OpenAlbumInsert appends afresh.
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
    // Trimmed before parsing: "1985" and "1990" give LP, "1991" gives CD, and "", "abc" or "0"
    // give info.
    const int y = year.trimmed().toInt(&ok);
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
    // A blank issue year or addition leaves the album's own value, such as the year given to
    // OpenAlbumInsert.
    if (!year.isEmpty())
        taData->setValue(QStringLiteral("RecordYear"), year);
    const QString add = taIssue->text(QStringLiteral("IssueAdd")).trimmed();
    if (!add.isEmpty())
        taData->setValue(QStringLiteral("RecordYearAdd"), add);
    // Read before the transaction; this ID is what the callback gets.
    const QVariant album = taData->value(QStringLiteral("ID"));
    // A label row is written only with a firm or a catalogue number; otherwise the issue stands
    // alone.
    const bool withLabel = !taLabel->isNull(QStringLiteral("Label")) || !taLabel->text(QStringLiteral("CatalogNumber")).isEmpty();
    {
        db::Transaction t(connection());
        // Album, issue, label in that order, each later row referring to the one written before
        // it.
        insertRow(taData, QStringLiteral("Album"));
        taIssue->setValue(QStringLiteral("Album"), album);
        taIssue->setValue(QStringLiteral("Main"), true);
        insertRow(taIssue, QStringLiteral("AlbumIssue"));
        if (withLabel) {
            // The issue ID was set by OpenAlbumInsert from GetEmptyID, so it is known without
            // reading back.
            taLabel->setValue(QStringLiteral("Issue"), taIssue->value(QStringLiteral("ID")));
            taLabel->setValue(QStringLiteral("Main"), true);
            insertRow(taLabel, QStringLiteral("AlbumIssueLabel"));
        }
        t.commit(); // a refusal above unwinds here: nothing written, the frame as it was
    }
    // The rows already exist by INSERT, so the data sets' pending appends are cancelled rather
    // than posted, then closed.
    for (db::DataSet* d : {taLabel, taIssue, taData}) {
        d->cancel();
        d->close();
    }
    CloseFrame();
    // The callback comes after the frame closes, with the new album's ID.
    if (onSavedKey)
        onSavedKey(album);
}

TAlbumInsertFR* OpenAlbumInsert(QWidget* owner, const QString& studio, const QString& title, const QString& year, int performerId,
                                Saved onSaved)
{
    auto* f = frameOf<TAlbumInsertFR>(owner, "AlbumInsertFR");
    f->onSavedKey = std::move(onSaved);
    auto& dm = *catalogue::TdmComming::instance();
    f->taData->close();
    // Key -1 then append; the album's ID comes from GetEmptyID("A"), the issue's below from
    // GetEmptyID("I").
    f->taData->setParam(QStringLiteral("ID"), -1);
    f->taData->open();
    f->taData->append();
    f->taData->setValue(QStringLiteral("ID"), dm.GetEmptyID(QStringLiteral("A")));
    f->taData->setValue(QStringLiteral("Performer"), performerId);
    // Kind starts at 1 and Added at the connection's date; year and title are taken only when
    // non-blank after trimming.
    f->taData->setValue(QStringLiteral("Kind"), 1);
    f->taData->setValue(QStringLiteral("Added"), dm.cnVintora().getDate());
    if (!year.trimmed().isEmpty())
        f->taData->setValue(QStringLiteral("RecordYear"), year.trimmed());
    if (!title.trimmed().isEmpty())
        f->taData->setValue(QStringLiteral("Title"), title.trimmed());
    f->taIssue->close();
    f->taIssue->open();
    f->taIssue->append();
    f->taIssue->setValue(QStringLiteral("ID"), dm.GetEmptyID(QStringLiteral("I")));
    // Written even when blank, with Main set on the issue from the start.
    f->taIssue->setValue(QStringLiteral("IssueYear"), year.trimmed());
    f->taIssue->setValue(QStringLiteral("Main"), true);
    f->taLabel->close();
    f->taLabel->open();
    f->taLabel->append();
    // Firm and issue-kind lookups are refreshed before their combos reload, so entries added since
    // appear.
    if (auto* combo = catalogue::TdmCombo::instance()) {
        catalogue::RefreshLookup(combo->taIssueKind);
        catalogue::RefreshLookup(combo->taFirm);
    }
    f->cbLabel->reload();
    f->cbIssueKind->reload();
    // Performer given, album -1: the reverse of the edit frame.
    openPerformers(f->fields, performerId, -1);
    // After Performer and Kind are set, since the master list reads both.
    f->RefreshMasters();
    fillCompound(f->fields.cbCompound);
    f->OpenFrame();
    f->fields.edTitle->setFocus();
    // A studio of "*" skips the search; any other text, empty included, opens the finder with
    // rememberSynonym false, and a chosen firm goes into the label row.
    if (studio != QLatin1String("*") && firmFinder())
        firmFinder()(owner, false, studio, [f](const QVariant& id) { f->taLabel->setValue(QStringLiteral("Label"), id); });
    return f;
}

TAlbumFindFR::TAlbumFindFR(QWidget* owner, bool topLeft)
    : TBASEChoiceDBGridEditFR(owner, 0, topLeft)
{
    laTitle->setText(QStringLiteral("Альбом"));
    // Searches through GridAlbumFind, with TL as its parameter name.
    setSearchRoutine(QStringLiteral("GridAlbumFind"), QStringLiteral("TL"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Альбом"))});
    // No append, edit or delete: the frame only picks.
    btAppend->hide();
    btEdit->hide();
    btDelete->hide();
}

TAlbumFindFR* OpenAlbumFind(QWidget* owner, bool topLeft, const QString& text, Saved onChoose)
{
    // Top-left and normal placements use separate frame names.
    auto* f = frameOf<TAlbumFindFR>(owner, topLeft ? "AlbumFindFRTop" : "AlbumFindFR", topLeft);
    f->onChosenKey = std::move(onChoose);
    // With no text given, the clipboard's text seeds the search.
    f->setInitialText(text.isEmpty() ? ui::GetClipboardText() : text);
    f->OpenFrame();
    f->edFind->setFocus();
    return f;
}

TMediumEditFR::TMediumEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(460, 260);
    laTitle->setText(QStringLiteral("Носитель"));
    taData->setSql(QStringLiteral("SELECT * FROM Medium WHERE ID = :ID"), QStringLiteral("Medium"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    // Performer, year and album are display-only, filled by OpenMediumEdit from the album.
    edPerformer = readOnlyRow(this, form, "edPerformer", QStringLiteral("Исполнитель"));
    edAlbumYear = readOnlyRow(this, form, "edAlbumYear", QStringLiteral("Год"));
    edAlbum = readOnlyRow(this, form, "edAlbum", QStringLiteral("Альбом"));
    cbKind = new shell::TcoDBComboBox(this);
    cbKind->setObjectName(QStringLiteral("cbKind"));
    // Shown text pairs each code with its name; the two-letter code is what Kind stores.
    cbKind->setItemsAndValues({S("CD • Компакт-диск"), S("MC • Компакт-кассета"), S("LP • Виниловый диск"), S("GR • Виниловый диск (гранд)"),
                               S("MN • Виниловый диск (миньон)"), S("FL • Гибкая пластинка"), S("PH • Магнитофонная лента"),
                               S("MD • Файл (MIDI)"), S("VD • Файл (Video)")},
                              {S("CD"), S("MC"), S("LP"), S("GR"), S("MN"), S("FL"), S("PH"), S("MD"), S("VD")});
    cbKind->bind(dsData, QStringLiteral("Kind"));
    form->addRow(QStringLiteral("Тип"), cbKind);
    edNumber = dbEdit(this, dsData, "Number");
    form->addRow(QStringLiteral("Номер"), edNumber);
    edYear = dbEdit(this, dsData, "Year");
    form->addRow(QStringLiteral("Год"), edYear);
    auto* combo = catalogue::TdmCombo::instance();
    // Without a TdmCombo instance the maker combo has no firm list.
    cbFabricator = lookupCombo(this, dsData, "Fabricator", combo ? lookupSource(combo->taFirm) : nullptr, "Name", QStringLiteral("<нет>"));
    btFabricator = new shell::TcoButton(QStringLiteral("Издатель"), -1, this);
    btFabricator->setObjectName(QStringLiteral("btFabricator"));
    form->addRow(btFabricator, cbFabricator);
    // The firm list, to pick the maker into the field.
    connect(btFabricator, &QAbstractButton::clicked, this, [this] {
        // With no chooser set the button does nothing; otherwise the firm list writes its pick
        // into taData's Fabricator, with this window as caller.
        if (firmListChooser())
            firmListChooser()(window(), taData, QStringLiteral("Fabricator"));
    });
    cbSelf = new shell::TcoDBCheckBox(QStringLiteral("в коллекции"), this);
    cbSelf->setObjectName(QStringLiteral("cbSelf"));
    cbSelf->bind(dsData, QStringLiteral("Self"));
    form->addRow(QString(), cbSelf);
}

TMediumEditFR* OpenMediumEdit(QWidget* owner, int albumId, int mediumId, Saved onSaved)
{
    auto* f = frameOf<TMediumEditFR>(owner, "MediumEditFR");
    f->onSavedKey = std::move(onSaved);
    // Header by album ID, joined to the performer for its full name; columns 1 to 3 of the first
    // row hold year, title and performer name.
    const db::RowSet head = connection().select(
        QStringLiteral("SELECT Album.ID, Album.RecordYear, Album.Title, NameFull AS PerforName FROM Performer INNER JOIN Album "
                       "ON Performer.ID = Album.Performer WHERE (Album.ID = :ID)"),
        {{QStringLiteral("ID"), albumId}});
    // An unknown album leaves all three blank.
    f->edAlbumYear->setText(head.isEmpty() ? QString() : head.rows[0][1].toString());
    f->edAlbum->setText(head.isEmpty() ? QString() : head.rows[0][2].toString());
    f->edPerformer->setText(head.isEmpty() ? QString() : head.rows[0][3].toString());
    // Firms are refreshed before the maker combo reloads.
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taFirm);
    f->cbFabricator->reload();
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), mediumId);
    f->taData->open();
    // A medium ID with no row turns the frame into an insert under the album: mediumId -1, for
    // one, gives a new medium of albumId.
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Album"), albumId);
    }
    f->OpenFrame();
    f->cbKind->setFocus();
    return f;
}

} // namespace vintora::browse
