/*
 * Lays out the album fields shared by the album edit and insert frames on a form bound to the
 * frame's dsData, and supplies the helpers those frames call: the row check run before each post,
 * the reopening of the master and performer lookup lists, the joining kinds, and the title and
 * edition rewrites. buildAlbumFields creates the master and performer data sets and stores them in
 * AlbumFields, so refreshMasters and openPerformers need it to have run on the same struct first.
 * The firm finder and firm list chooser are function-local statics, empty until their setters
 * store one.
 */
#include "browse/windows/albumfields.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dberror.h"
#include "platform/db/dbhelpers.h"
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

db::Connection& catalogueConnection()
{
    return catalogue::TdmComming::instance()->cnVintora();
}

FirmFinder& firmFinder()
{
    static FirmFinder finder;
    return finder;
}

FirmListChooser& firmListChooser()
{
    static FirmListChooser chooser;
    return chooser;
}

// The album fields both album frames show, laid out in form.
void checkAlbumRow(const db::DataSet& data)
{
    // Whitespace counts as no title: "  " trims to empty and is refused.
    if (data.text(QStringLiteral("Title")).trimmed().isEmpty())
        throw db::DbError(QStringLiteral("Введите название альбома."));
    const QVariant master = data.value(QStringLiteral("EditMaster"));
    // A null master passes; otherwise both values are compared as integers, so an album with ID 42
    // and EditMaster 42 is refused.
    if (!master.isNull() && master.toLongLong() == data.value(QStringLiteral("ID")).toLongLong())
        throw db::DbError(QStringLiteral("Альбом не может быть основным изданием самого себя."));
}

void buildAlbumFields(shell::TBASEEditFR* frame, QFormLayout* form, AlbumFields& f)
{
    auto* combo = catalogue::TdmCombo::instance();
    frame->taData->setFieldDefault(QStringLiteral("Kind"), QStringLiteral("1"));
    // The lambda holds the data set pointer, so checkAlbumRow runs before each post of taData.
    QObject::connect(frame->taData, &db::DataSet::beforePost, frame, [data = frame->taData] { checkAlbumRow(*data); });
    // Title is row 0 and Kind row 1; the frames later insert their year row at index 2, ahead of
    // the master.
    f.edTitle = dbEdit(frame, frame->dsData, "Title");
    form->addRow(QStringLiteral("Альбом"), f.edTitle);
    // Without a TdmCombo instance the kind combo has no list source; 0 is set as its empty value.
    f.cbKind = lookupCombo(frame, frame->dsData, "Kind", combo ? lookupSource(combo->taAlbumKind) : nullptr, "DisplayName", QString());
    f.cbKind->setEmptyValue(0);
    form->addRow(QStringLiteral("Тип"), f.cbKind);
    // The master list has its own routine data set, opened only by refreshMasters.
    f.taMaster = routineDataSet(frame, "taMaster", "LookupAlbumMaster");
    f.cbEditMaster = lookupCombo(frame, frame->dsData, "EditMaster", new ui::DataSource(f.taMaster, frame), "TitleFull",
                            QStringLiteral("<основная редакция>"));
    form->addRow(QStringLiteral("Основная"), f.cbEditMaster);
    f.edEditDescription = dbEdit(frame, frame->dsData, "EditDescription");
    form->addRow(QStringLiteral("Редакция"), f.edEditDescription);
    // The performer list likewise stays closed until openPerformers gives it PL and AL.
    f.taPerformer = routineDataSet(frame, "taPerformer", "LookupAlbumPerformer");
    f.cbPerformer = lookupCombo(frame, frame->dsData, "Performer", new ui::DataSource(f.taPerformer, frame), "Name", QString());
    f.cbPerformer->setEmptyValue(0);
    form->addRow(QStringLiteral("Исполнитель"), f.cbPerformer);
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
    f.cbCompound = new shell::TcoDBComboBox(frame);
    f.cbCompound->setObjectName(QStringLiteral("cbCompound"));
    f.cbCompound->bind(frame->dsData, QStringLiteral("Compound"));
    form->addRow(QStringLiteral("Соединение"), f.cbCompound);
}

// The joining kinds, read afresh each time a frame opens: the first column shown, the second stored.
void fillCompound(shell::TcoDBComboBox* box)
{
    const db::RowSet r = db::callRoutine(catalogueConnection(), S("LookupAlbumСompound"));
    QStringList items, values;
    for (const QVariantList& row : r.rows) {
        items << row.value(0).toString();
        // A one-column row stores what it shows: ("A","a") shows A and stores a, while ("B") shows
        // and stores B.
        values << row.value(row.size() > 1 ? 1 : 0).toString();
    }
    box->setItemsAndValues(items, values);
}

void refreshMasters(db::DataSet* data, AlbumFields& f)
{
    // Closed first so the new parameters take effect on open; PL and KD take the row's current
    // Performer and Kind.
    f.taMaster->close();
    f.taMaster->setParam(QStringLiteral("PL"), data->value(QStringLiteral("Performer")));
    f.taMaster->setParam(QStringLiteral("KD"), data->value(QStringLiteral("Kind")));
    f.taMaster->open();
    f.cbEditMaster->reload();
}

void openPerformers(AlbumFields& f, int performer, int album)
{
    f.taPerformer->close();
    f.taPerformer->setParam(QStringLiteral("PL"), performer);
    f.taPerformer->setParam(QStringLiteral("AL"), album);
    f.taPerformer->open();
    f.cbPerformer->reload();
}

// "Регистор": the title as titles are written, the edition in lower case.
void normalizeAlbum(db::DataSet* data)
{
    // Puts the row into editing before any setValue; an empty title or edition is left as it is.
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
    // Title first, then edition; a box without a selection leaves its field alone, so both fields
    // can change in one click.
    for (auto [box, field] : {std::pair{f.edTitle, "Title"}, std::pair{f.edEditDescription, "EditDescription"}}) {
        if (!box->hasSelectedText())
            continue;
        QString text = data->text(QString::fromLatin1(field));
        // Start and length of the selection index into the field's stored text: with "Best Of" and
        // "Best" selected, characters 0 to 3 become QuoteGuillemets("Best").
        text.replace(box->selectionStart(), box->selectedText().size(), text::QuoteGuillemets(box->selectedText()));
        data->setValue(QString::fromLatin1(field), text);
    }
}

shell::TcoButton* bottomButton(shell::TBASEEditFR* frame, const char* name, const QString& caption, const QString& hint)
{
    auto* b = new shell::TcoButton(caption, -1, frame);
    b->setObjectName(QString::fromLatin1(name));
    b->setToolTip(hint);
    // Inserting at 0 puts each button before those already there: btCase then btQuote leaves
    // Кавычки left of Регистор.
    frame->blButton->insertWidget(0, b);
    return b;
}

void setFirmFinder(FirmFinder finder)
{
    firmFinder() = std::move(finder);
}

void setFirmListChooser(FirmListChooser chooser)
{
    firmListChooser() = std::move(chooser);
}

} // namespace vintora::browse
