/*
 * Implements the performer frames: editing a performer, searching for one, editing a performer's
 * link to another performer, and editing a performer's genre row. Each Open function reuses one
 * named frame over its owner through frameOf. It replaces the frame's callback, refreshes the
 * lookup lists and combos, then loads the row with the given ID, or appends a new row when none is
 * found, before showing the frame. The search and genre frames chain into one another: inserting
 * from the search opens the editor, and the genre frame opens the genre finder held in this file's
 * own slot.
 */
#include "browse/windows/performerframes.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/tcobutton.h"
#include "shell/tcodbcheckbox.h"
#include "shell/tcodbedit.h"
#include "shell/tcodbgrideh.h"
#include "shell/tcodblookupcombo.h"
#include "shell/tcoedit.h"
#include "text/stringhelpers.h"
#include "text/textrules.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>

namespace vintora::browse {

namespace {

// This slot belongs to this file, being a static inside an anonymous namespace; it is filled only
// through this file's setGenreFinder.
GenreFinder& genreFinder()
{
    static GenreFinder finder;
    return finder;
}

shell::TcoDBLookupCombo* performerCombo(QWidget* parent, ui::DataSource* data, const char* field, const QString& empty)
{
    auto* combo = catalogue::TdmCombo::instance();
    // With no TdmCombo instance, the combo gets a null list, so it has no performers to offer.
    return lookupCombo(parent, data, field, combo ? lookupSource(combo->taPerformer) : nullptr, "NameOrder", empty);
}

QString headerName(int performer)
{
    // The full name is read with one scalar query on the shared connection, by the performer's ID.
    return catalogue::TdmComming::instance()
        ->cnVintora()
        .scalar(QStringLiteral("SELECT NameFull FROM Performer WHERE ID = :ID"), {{QStringLiteral("ID"), performer}})
        .toString();
}

// The selection of a name box replaced through its field.
void replaceSelection(db::DataSet* data, shell::TcoDBEdit* box, const QString& field, const std::function<QString(const QString&)>& change)
{
    // With nothing selected, the field is left untouched.
    if (!box->hasSelectedText())
        return;
    // The box's selection start is used as an offset into the field's text, so the box must show
    // that text unchanged; for example, with "The Doors" and "Doors" selected at 4, characters 4
    // to 8 are replaced by change's result.
    const int start = box->selectionStart();
    QString text = data->text(field);
    const QString selected = box->selectedText();
    text.replace(start, selected.size(), change(selected));
    // The whole field is written back through the data set, so the box and the stored value stay
    // in step.
    data->setValue(field, text);
}

} // namespace

void setGenreFinder(GenreFinder finder)
{
    // The new finder replaces any earlier one; this frame's key filter checks the same slot.
    genreFinder() = std::move(finder);
}

shell::TBASEChoiceDBGridFR* openGenreFinder(QWidget* owner, const QString& text, Saved onChoose)
{
    // No finder set gives nullptr and opens nothing.
    return genreFinder() ? genreFinder()(owner, text, std::move(onChoose)) : nullptr;
}

TPerformerEditFR::TPerformerEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    // The editor is built once per owner, since frameOf reuses it; the field edits are bound to
    // dsData, so they follow whatever row is later loaded into taData.
    resize(460, 210);
    laTitle->setText(QStringLiteral("Исполнитель"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edFirstName = formEdit(this, form, "FirstName", QStringLiteral("Имя"));
    edLastName = formEdit(this, form, "LastName", QStringLiteral("Фамилия / Название"));
    edAddOn = formEdit(this, form, "AddOn", QStringLiteral("Дополнение"));
    // Main is chosen among the performers themselves; the empty text is what the combo shows when
    // the field has no value.
    cbMain = performerCombo(this, dsData, "Main", QStringLiteral("<основная запись>"));
    form->addRow(QStringLiteral("Основная запись"), cbMain);
    auto button = [this](const char* name, const QString& caption, const QString& hint, std::function<void()> run) {
        auto* b = new shell::TcoButton(caption, -1, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Each new button goes in ahead of the last two items of the button row, keeping them at
        // the end.
        blButton->insertWidget(blButton->count() - 2, b);
        connect(b, &QAbstractButton::clicked, this, [this, run = std::move(run)] {
            // Editing is started before the action runs, so the setValue calls inside it act on a
            // row in edit mode.
            db::ensureEditing(*taData);
            run();
        });
        return b;
    };
    // Normalizes FirstName and LastName through the text rules, skipping null fields, so a missing
    // name stays null instead of becoming text.
    btCase = button("btCase", QStringLiteral("Регистор"), QStringLiteral("Все первые буквы слов большие,\nостальные маленькие."), [this] {
        text::TextRules rules(*catalogue::TdmComming::instance());
        for (const char* f : {"FirstName", "LastName"}) {
            const QString field = QString::fromLatin1(f);
            if (!taData->isNull(field))
                taData->setValue(field, rules.NormalizePerformerName(taData->text(field)));
        }
        const QString addOn = taData->text(QStringLiteral("AddOn"));
        // An AddOn shorter than four characters is taken as an abbreviation and upper-cased, so
        // "uk" becomes "UK"; a longer AddOn is title-cased word by word.
        if (!addOn.isEmpty())
            taData->setValue(QStringLiteral("AddOn"), addOn.size() < 4 ? addOn.toUpper() : text::TitleCase(addOn));
    });
    btName = button("btName", QStringLiteral("Имя"), QStringLiteral("Отделить имя от фамилии."), [this] {
        QString first = taData->text(QStringLiteral("FirstName")), last = taData->text(QStringLiteral("LastName"));
        // The split works on local copies, which are then written back to both fields.
        splitName(&first, &last);
        taData->setValue(QStringLiteral("FirstName"), first);
        taData->setValue(QStringLiteral("LastName"), last);
    });
    btQuote = button("btQuote", QStringLiteral("Кавычки"), QString(), [this] {
        // The selection of each of the three name boxes is wrapped in guillemets; a box with no
        // selection is skipped by replaceSelection.
        for (auto [box, field] : {std::pair{edFirstName, "FirstName"}, std::pair{edLastName, "LastName"}, std::pair{edAddOn, "AddOn"}})
            replaceSelection(taData, box, QString::fromLatin1(field), [](const QString& s) { return text::QuoteGuillemets(s); });
    });
    btSwap = button("btSwap", QStringLiteral("Обмен"), QStringLiteral("Поменять имя и фамилию местами."), [this] {
        // The values are swapped as QVariants, so a null name moves to the other field as null.
        const QVariant first = taData->value(QStringLiteral("FirstName"));
        taData->setValue(QStringLiteral("FirstName"), taData->value(QStringLiteral("LastName")));
        taData->setValue(QStringLiteral("LastName"), first);
    });
}

void TPerformerEditFR::splitName(QString* first, QString* last)
{
    // Only the first blank in the surname counts; with no blank, both names are left unchanged.
    const int blank = int(last->indexOf(QLatin1Char(' ')));
    if (blank < 0)
        return;
    *first = text::JoinNonEmpty(*first, text::TitleCase(last->left(blank + 1).trimmed()), QStringLiteral(" "));
    *last = text::TitleCase(last->mid(blank).trimmed()).left(200);
}

TPerformerEditFR* OpenPerformerEdit(QWidget* owner, bool nameResult, const QString& name, int id, Saved onSaved)
{
    // One editor per owner is reused, so each call replaces its SQL, callback and row.
    auto* f = frameOf<TPerformerEditFR>(owner, "PerformerEditFR");
    // The first field is what the caller gets back: the surname or the key.
    f->taData->setSql(nameResult ? QStringLiteral("SELECT LastName, ID, FirstName, AddOn, Main, Genre, PlayQuery FROM Performer WHERE ID = :ID")
                                 : QStringLiteral("SELECT ID, FirstName, LastName, AddOn, Main, Genre, PlayQuery FROM Performer WHERE ID = :ID"),
                      QStringLiteral("Performer"));
    // The callback is replaced on every call, so a save reports only to the latest caller.
    f->onSavedKey = std::move(onSaved);
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taPerformer);
    f->cbMain->reload();
    // Closing before setting the parameter makes the open re-run the query for the new ID.
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), id);
    f->taData->open();
    // An ID that finds no row, such as -1, starts a new performer instead.
    if (f->taData->isEmpty()) {
        f->taData->append();
        // The new row's key comes from GetEmptyID("P"); the given name, trimmed, becomes its
        // surname, and PlayQuery starts on.
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("P")));
        f->taData->setValue(QStringLiteral("LastName"), name.trimmed());
        f->taData->setValue(QStringLiteral("PlayQuery"), true);
    }
    f->OpenFrame();
    f->edFirstName->setFocus();
    return f;
}

TPerformerFindFR::TPerformerFindFR(QWidget* owner, bool topLeft)
    : TSynonymSearchFR(owner, topLeft, QStringLiteral("P|"))
{
    laTitle->setText(QStringLiteral("Исполнитель"));
    // The search runs the routine GridPerformerFind, with the typed text passed as NM.
    setSearchRoutine(QStringLiteral("GridPerformerFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Исполнитель"))});
    acInsert->setToolTip(QStringLiteral("Добавить исполнителя."));
    // This search only chooses or inserts a performer, so the edit and delete buttons are hidden.
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        // The editor opens with nameResult true, so the saved value handed back is the surname;
        // the search box takes that surname and searches again, so the new performer appears in
        // the results.
        OpenPerformerEdit(parentWidget(), true, edFind->text().trimmed(), -1, [this](const QVariant& surname) {
            edFind->setText(surname.toString());
            search();
        });
    });
}

TPerformerFindFR* OpenPerformerFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    // The top-left and ordinary searches use different object names, so each is its own reused
    // frame over the owner.
    auto* f = frameOf<TPerformerFindFR>(owner, topLeft ? "PerformerFindFRTop" : "PerformerFindFR", topLeft);
    f->start(rememberSynonym, text, std::move(onChoose));
    return f;
}

TPerformerLinkEditFR::TPerformerLinkEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    // Built once per owner; the SQL is fixed here because this frame always edits PerformerLink
    // rows.
    resize(460, 170);
    laTitle->setText(QStringLiteral("Ссылка"));
    taData->setSql(QStringLiteral("SELECT Performer, ID, Link, Title FROM PerformerLink WHERE ID = :ID"), QStringLiteral("PerformerLink"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    // The performer being linked from is only shown as a heading, not edited here.
    edPerformer = readOnlyRow(this, form, "edPerformer", QStringLiteral("Исполнитель"));
    auto* row = new QHBoxLayout;
    // The Link combo has no empty text, so it shows nothing when the row has no link.
    cbLink = performerCombo(this, dsData, "Link", QString());
    btFind = new shell::TcoButton(QStringLiteral("…"), -1, this);
    btFind->setObjectName(QStringLiteral("btFind"));
    btFind->setToolTip(QStringLiteral("Поиск исполнителя."));
    row->addWidget(cbLink, 1);
    row->addWidget(btFind);
    form->addRow(QStringLiteral("Ссылка"), row);
    cbTitle = new shell::TcoDBCheckBox(QStringLiteral("Титульный"), this);
    cbTitle->setObjectName(QStringLiteral("cbTitle"));
    cbTitle->bind(dsData, QStringLiteral("Title"));
    form->addRow(QString(), cbTitle);
    connect(btFind, &QAbstractButton::clicked, this, [this] {
        // The search starts from the heading's selected text, and that text may be empty; no
        // synonym is recorded and the frame is not at the top-left.
        OpenPerformerFind(parentWidget(), false, false, edPerformer->selectedText(), [this](const QVariant& id) {
            // The lookup and combo are refreshed before the link is set, so a performer just added
            // through the search can be shown.
            if (auto* combo = catalogue::TdmCombo::instance())
                catalogue::RefreshLookup(combo->taPerformer);
            cbLink->reload();
            // Editing is started before the link is set, because the choice can arrive while the
            // row is not in edit mode.
            db::ensureEditing(*taData);
            taData->setValue(QStringLiteral("Link"), id);
        });
    });
    // Not a title link: stored as none.
    connect(taData, &db::DataSet::beforePost, this, [this] {
        // The value is checked with toBool, so a null Title is also written as 0.
        if (!taData->value(QStringLiteral("Title")).toBool())
            taData->setValue(QStringLiteral("Title"), 0);
    });
}

TPerformerLinkEditFR* OpenLinkEdit(QWidget* owner, int performerId, int linkId, Saved onSaved)
{
    // The callback is replaced on every call, so a save reports only to the latest caller.
    auto* f = frameOf<TPerformerLinkEditFR>(owner, "PerformerLinkEditFR");
    f->onSavedKey = std::move(onSaved);
    // The performer lookup is refreshed and the Link combo reloaded before the row opens, so
    // performers added since the last opening are listed.
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taPerformer);
    f->cbLink->reload();
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), linkId);
    f->taData->open();
    // A link ID that finds no row starts a new link from performerId, marked as a title link.
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Performer"), performerId);
        f->taData->setValue(QStringLiteral("Title"), 1);
    }
    // The heading is read from the row's Performer field, so it shows the right performer for both
    // existing and new links.
    f->edPerformer->setText(headerName(f->taData->integer(QStringLiteral("Performer"))));
    f->OpenFrame();
    f->cbLink->setFocus();
    return f;
}

TPerformerGenreEditFR::TPerformerGenreEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    resize(420, 140);
    laTitle->setText(QStringLiteral("Жанр, стиль"));
    // All columns of the row are selected; the frame edits only Genre, and sets Performer when it
    // appends a new row.
    taData->setSql(QStringLiteral("SELECT * FROM PerformerGenre WHERE ID = :ID"), QStringLiteral("PerformerGenre"));
    auto* form = new QFormLayout;
    content->addLayout(form);
    content->addStretch(1); // the title band keeps its height
    edPerformer = readOnlyRow(this, form, "edPerformer", QStringLiteral("Исполнитель"));
    auto* row = new QHBoxLayout;
    auto* combo = catalogue::TdmCombo::instance();
    // The genre combo uses the shared lookup source of the genre list when TdmCombo exists, and a
    // null list otherwise.
    cbGenre = lookupCombo(this, dsData, "Genre", combo ? lookupSource(combo->taGenre) : nullptr, "Name", QString());
    btFind = new shell::TcoButton(QStringLiteral("…"), -1, this);
    btFind->setObjectName(QStringLiteral("btFind"));
    row->addWidget(cbGenre, 1);
    row->addWidget(btFind);
    form->addRow(QStringLiteral("Жанр"), row);
    // The frame filters the combo's events itself, so a typed character can start the search (see
    // eventFilter).
    cbGenre->installEventFilter(this);
    // The button searches with the combo's current text, which may be empty.
    connect(btFind, &QAbstractButton::clicked, this, [this] { searchGenre(cbGenre->currentText()); });
}

void TPerformerGenreEditFR::searchGenre(const QString& text)
{
    // The genre chosen becomes the row's; the row is edited only when it changes.
    openGenreFinder(parentWidget(), text, [this](const QVariant& id) {
        // The finder is called without a rememberSynonym flag; a finder that is not set means
        // nothing opens.
        if (id == taData->value(QStringLiteral("Genre")))
            return;
        db::ensureEditing(*taData);
        taData->setValue(QStringLiteral("Genre"), id);
    });
}

bool TPerformerGenreEditFR::eventFilter(QObject* watched, QEvent* event)
{
    // A character typed in the genre box opens the genre search started with it.
    if (watched == cbGenre && event->type() == QEvent::KeyPress && genreFinder()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Navigation keys and other keys with no such text go on to the combo as usual.
        if (!text.isEmpty() && text.at(0).isLetterOrNumber()) {
            searchGenre(text);
            // The key is swallowed so the combo does not also act on it; the character starts the
            // search instead.
            return true;
        }
    }
    return TBASEEditFR::eventFilter(watched, event);
}

TPerformerGenreEditFR* OpenPerformerGenreEdit(QWidget* owner, const QString& genreText, int performerId, int rowId, Saved onSaved)
{
    // The callback is replaced on every call, so a save reports only to the latest caller.
    auto* f = frameOf<TPerformerGenreEditFR>(owner, "PerformerGenreEditFR");
    f->onSavedKey = std::move(onSaved);
    // The genre lookup is refreshed and the combo reloaded before the row opens, so genres added
    // since the last opening are listed.
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taGenre);
    f->cbGenre->reload();
    // The heading comes from the performerId argument, not from the loaded row.
    f->edPerformer->setText(headerName(performerId));
    f->taData->close();
    f->taData->setParam(QStringLiteral("ID"), rowId);
    f->taData->open();
    // A row ID that finds no row appends a new row for performerId, with no genre set.
    if (f->taData->isEmpty()) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Performer"), performerId);
    }
    f->OpenFrame();
    f->cbGenre->setFocus();
    // "*" opens the frame without a search; any other text, empty included, starts the genre
    // search right away.
    if (genreText != QLatin1String("*"))
        f->searchGenre(genreText);
    return f;
}

} // namespace vintora::browse
