/*
 * Builds and opens the edit frame for one performer–genre row. The frame shows the performer's
 * name read-only, with a genre lookup combo and a "…" search button below it. Typing a letter or
 * digit in the combo, or pressing the button, goes through searchGenre, which opens the genre
 * finder and writes the chosen key into the row's Genre field. OpenPerformerGenreEdit gets the
 * owner's frame from frameOf and refreshes the genre lookup. It then loads the row or appends one
 * tied to the performer, and may start a search right away.
 */
#include "browse/windows/tperformergenreeditfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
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

TPerformerGenreEditFR::TPerformerGenreEditFR(QWidget* owner)
    : TBASEEditFR(owner)
{
    auto* form = setUpRows(QStringLiteral("Жанр, стиль"), 420, 140, QStringLiteral("PerformerGenre"));
    edPerformer = readOnlyRow(this, form, "edPerformer", QStringLiteral("Исполнитель"));
    auto* row = new QHBoxLayout;
    auto* combo = catalogue::TdmCombo::instance();
    // Without the combo data module the lookup gets a null source rather than the Genre table.
    cbGenre = lookupCombo(this, dsData, "Genre", combo ? lookupSource(combo->taGenre) : nullptr, "Name", QString());
    btFind = new shell::TcoButton(QStringLiteral("…"), -1, this);
    btFind->setObjectName(QStringLiteral("btFind"));
    row->addWidget(cbGenre, 1);
    row->addWidget(btFind);
    form->addRow(QStringLiteral("Жанр"), row);
    // The frame filters the combo's own key presses, so eventFilter below sees them before the
    // combo does.
    cbGenre->installEventFilter(this);
    connect(btFind, &QAbstractButton::clicked, this, [this] { searchGenre(cbGenre->currentText()); });
}

void TPerformerGenreEditFR::searchGenre(const QString& text)
{
    // The genre chosen becomes the row's; the row is edited only when it changes.
    openGenreFinder(parentWidget(), true, text, [this](const QVariant& id) {
        if (id == taData->value(QStringLiteral("Genre")))
            return;
        // The data set is put into editing only after the early return above, so choosing the same
        // genre leaves the row untouched.
        db::ensureEditing(*taData);
        taData->setValue(QStringLiteral("Genre"), id);
    });
}

bool TPerformerGenreEditFR::eventFilter(QObject* watched, QEvent* event)
{
    // A character typed in the genre box opens the genre search started with it.
    if (watched == cbGenre && event->type() == QEvent::KeyPress && hasGenreFinder()) {
        const QString text = static_cast<QKeyEvent*>(event)->text();
        // Arrows, Tab, Enter and the like have empty or non-alphanumeric text, so they fall
        // through to the base filter and still work in the combo.
        if (!text.isEmpty() && text.at(0).isLetterOrNumber()) {
            searchGenre(text);
            // Consuming the key keeps the character from also being typed into the combo.
            return true;
        }
    }
    return TBASEEditFR::eventFilter(watched, event);
}

TPerformerGenreEditFR* OpenPerformerGenreEdit(QWidget* owner, const QString& genreText, int performerId, int rowId, Saved onSaved)
{
    auto* f = frameOf<TPerformerGenreEditFR>(owner, "PerformerGenreEditFR");
    f->onSavedKey = std::move(onSaved);
    if (auto* combo = catalogue::TdmCombo::instance())
        catalogue::RefreshLookup(combo->taGenre);
    // Reloading after the refresh lets genres added since the last open show up in the combo.
    f->cbGenre->reload();
    f->edPerformer->setText(headerName(performerId));
    // When openRow finds no row for rowId, a new row is appended and bound to performerId.
    if (!f->openRow(rowId)) {
        f->taData->append();
        f->taData->setValue(QStringLiteral("Performer"), performerId);
    }
    f->OpenFrame();
    f->cbGenre->setFocus();
    // "*" opens the frame without a search; any other text, an empty one included, opens the genre
    // finder at once.
    if (genreText != QLatin1String("*"))
        f->searchGenre(genreText);
    return f;
}

} // namespace vintora::browse
