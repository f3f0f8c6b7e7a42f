/*
 * Provides the performer editing form: name fields, a main-entry combo, and four buttons that
 * rewrite the names in place. OpenPerformerEdit picks the select so that the first column is the
 * surname or the ID, which is what the save callback hands back, then opens an existing row or
 * appends a new one with a fresh ID. Every button first puts the row into editing and then changes
 * field values, which the bound boxes show. A beforePost handler rejects a row with no name part
 * or one that is its own main entry, by throwing a database error.
 */
#include "browse/windows/tperformereditfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dberror.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbcheckbox.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "shell/fields/dbfield.h"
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

// The selection of a name box replaced through its field.
void replaceSelection(db::DataSet* data, shell::TcoDBEdit* box, const QString& field, const std::function<QString(const QString&)>& change)
{
    // With no selection nothing changes. The box's selection start is used as an index into the
    // field's text, so the two texts must match.
    if (!box->hasSelectedText())
        return;
    const int start = box->selectionStart();
    QString text = data->text(field);
    const QString selected = box->selectedText();
    text.replace(start, selected.size(), change(selected));
    data->setValue(field, text);
}

} // namespace

TPerformerEditFR::TPerformerEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Исполнитель"), 460, 210);
    edFirstName = formEdit(this, form, "FirstName", QStringLiteral("Имя"));
    edLastName = formEdit(this, form, "LastName", QStringLiteral("Фамилия / Название"));
    edAddOn = formEdit(this, form, "AddOn", QStringLiteral("Дополнение"));
    cbMain = performerCombo(this, dsData, "Main", QStringLiteral("<основная запись>"));
    form->addRow(QStringLiteral("Основная запись"), cbMain);
    // A performer without a name is a blank row at the top of every list; one that is its own
    // main entry drops out of them.
    connect(taData, &db::DataSet::beforePost, this, [this] {
        bool named = false;
        for (const char* f : {"FirstName", "LastName", "AddOn"})
            named = named || !taData->text(QString::fromLatin1(f)).trimmed().isEmpty();
        if (!named)
            throw db::DbError(QStringLiteral("Введите имя, фамилию или название исполнителя."));
        const QVariant main = taData->value(QStringLiteral("Main"));
        // A null Main is allowed; IDs are compared as 64-bit integers so that differing QVariant
        // types still compare equal.
        if (!main.isNull() && main.toLongLong() == taData->value(QStringLiteral("ID")).toLongLong())
            throw db::DbError(QStringLiteral("Исполнитель не может быть основной записью самого себя."));
    });
    auto button = [this](const char* name, const QString& caption, const QString& hint, std::function<void()> run) {
        auto* b = new shell::TcoButton(caption, -1, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setToolTip(hint);
        // Each new button is inserted before the last two widgets of the button bar, so the
        // buttons keep their creation order ahead of them.
        blButton->insertWidget(blButton->count() - 2, b);
        connect(b, &QAbstractButton::clicked, this, [this, run = std::move(run)] {
            // The edit mode is entered first, so setValue in run always writes into an edited row.
            db::ensureEditing(*taData);
            run();
        });
        return b;
    };
    btCase = button("btCase", QStringLiteral("Регистор"), QStringLiteral("Все первые буквы слов большие,\nостальные маленькие."), [this] {
        text::TextRules rules(*catalogue::TdmComming::instance());
        for (const char* f : {"FirstName", "LastName"}) {
            const QString field = QString::fromLatin1(f);
            // Null name fields stay null instead of becoming empty strings.
            if (!taData->isNull(field))
                taData->setValue(field, rules.NormalizePerformerName(taData->text(field)));
        }
        const QString addOn = taData->text(QStringLiteral("AddOn"));
        if (!addOn.isEmpty())
            taData->setValue(QStringLiteral("AddOn"), addOn.size() < 4 ? addOn.toUpper() : text::TitleCase(addOn));
    });
    btName = button("btName", QStringLiteral("Имя"), QStringLiteral("Отделить имя от фамилии."), [this] {
        QString first = taData->text(QStringLiteral("FirstName")), last = taData->text(QStringLiteral("LastName"));
        splitName(&first, &last);
        taData->setValue(QStringLiteral("FirstName"), first);
        taData->setValue(QStringLiteral("LastName"), last);
    });
    btQuote = button("btQuote", QStringLiteral("Кавычки"), QString(), [this] {
        for (auto [box, field] : {std::pair{edFirstName, "FirstName"}, std::pair{edLastName, "LastName"}, std::pair{edAddOn, "AddOn"}})
            replaceSelection(taData, box, QString::fromLatin1(field), [](const QString& s) { return text::QuoteGuillemets(s); });
    });
    btSwap = button("btSwap", QStringLiteral("Обмен"), QStringLiteral("Поменять имя и фамилию местами."), [this] {
        // The values are swapped as QVariants, so a null name moves across as null.
        const QVariant first = taData->value(QStringLiteral("FirstName"));
        taData->setValue(QStringLiteral("FirstName"), taData->value(QStringLiteral("LastName")));
        taData->setValue(QStringLiteral("LastName"), first);
    });
}

void TPerformerEditFR::splitName(QString* first, QString* last)
{
    // With no blank in the surname nothing changes.
    const int blank = int(last->indexOf(QLatin1Char(' ')));
    if (blank < 0)
        return;
    *first = text::JoinNonEmpty(*first, text::TitleCase(last->left(blank + 1).trimmed()), QStringLiteral(" "));
    *last = text::TitleCase(last->mid(blank).trimmed()).left(200);
}

TPerformerEditFR* OpenPerformerEdit(QWidget* owner, bool nameResult, const QString& name, int id, Saved onSaved)
{
    auto* f = frameOf<TPerformerEditFR>(owner, "PerformerEditFR");
    // The first field is what the caller gets back: the surname or the key.
    f->taData->setSql(nameResult ? QStringLiteral("SELECT LastName, ID, FirstName, AddOn, Main, Genre, PlayQuery FROM Performer WHERE ID = :ID")
                                 : QStringLiteral("SELECT ID, FirstName, LastName, AddOn, Main, Genre, PlayQuery FROM Performer WHERE ID = :ID"),
                      QStringLiteral("Performer"));
    f->onSavedKey = std::move(onSaved);
    // The performer lookup list is refreshed before the combo reloads, so performers added
    // elsewhere can be chosen as the main entry.
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taPerformer);
    f->cbMain->reload();
    // When no row has this ID, for example -1, a new row is appended with a fresh "P" ID, the
    // trimmed name as surname, and PlayQuery switched on.
    if (!f->openRow(id)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("ID"), catalogue::TdmComming::instance()->GetEmptyID(QStringLiteral("P")));
        f->taData->setValue(QStringLiteral("LastName"), name.trimmed());
        f->taData->setValue(QStringLiteral("PlayQuery"), true);
    }
    f->OpenFrame();
    f->edFirstName->setFocus();
    return f;
}

} // namespace vintora::browse
