/*
 * Builds the data-aware controls the browsing frames share and a search frame that can record a
 * synonym. Each control gets an object name made from a prefix and its field, is bound to a data
 * source, and is returned to the caller for placement. Lookup combos draw their items from a data
 * source kept as a named child of the lookup data set, so each list has one source.
 * TSynonymSearchFR wraps the choice grid frame: start seeds the search text, records the synonym
 * on choice, and defers the caller's callback until the frame has closed.
 */
#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/routines.h"
#include "platform/ui/clipboard.h"
#include "platform/ui/datasource.h"
#include "shell/bases/tbaseeditfr.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodblookupcombo.h"
#include "shell/controls/tcoedit.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLineEdit>

namespace vintora::browse {

shell::TcoDBEdit* dbEdit(QWidget* parent, ui::DataSource* data, const char* field)
{
    // The object name is "ed" plus the field, so a field of "LastName" gives an edit named
    // "edLastName".
    auto* e = new shell::TcoDBEdit(parent);
    e->setObjectName(QStringLiteral("ed") + QString::fromLatin1(field));
    e->bind(data, QString::fromLatin1(field));
    return e;
}

shell::TcoDBEdit* formEdit(shell::TBASEEditFR* frame, QFormLayout* form, const char* field, const QString& label)
{
    // The edit is bound to the frame's own dsData, so a frame's rows always edit that frame's
    // data.
    auto* e = dbEdit(frame, frame->dsData, field);
    form->addRow(label, e);
    return e;
}

shell::TcoEdit* readOnlyRow(QWidget* parent, QFormLayout* form, const char* name, const QString& label)
{
    auto* e = new shell::TcoEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true);
    form->addRow(label, e);
    return e;
}

shell::TcoDBLookupCombo* lookupCombo(QWidget* parent, ui::DataSource* data, const char* field, ui::DataSource* list,
                                    const char* display, const QString& empty)
{
    // The combo stores the lookup list's ID as the field's value and shows the display column; the
    // empty text is shown when the field has no value.
    auto* c = new shell::TcoDBLookupCombo(parent);
    c->setObjectName(QStringLiteral("cb") + QString::fromLatin1(field));
    c->setLookupSource(list);
    c->setLookupField(QStringLiteral("ID"));
    c->setLookupDisplay(QString::fromLatin1(display));
    c->setDisplayEmpty(empty);
    c->bind(data, QString::fromLatin1(field));
    return c;
}

// The source is found by its object name among the data set's children, so the first call creates
// it and every later call returns the same object.
ui::DataSource* lookupSource(db::DataSet& lookup)
{
    // The lookup is opened first if it is closed, so the source never wraps a closed list.
    catalogue::TdmCombo::ensureOpen(lookup);
    auto* source = lookup.findChild<ui::DataSource*>(QStringLiteral("lookupSource"));
    if (!source) {
        // The data set is both what the source wraps and its parent, so the source lives as long
        // as the list does.
        source = new ui::DataSource(&lookup, &lookup);
        source->setObjectName(QStringLiteral("lookupSource"));
    }
    return source;
}

TSynonymSearchFR::TSynonymSearchFR(QWidget* owner, bool topLeft, const QString& synonymPrefix)
    : TBASEChoiceDBGridEditFR(owner, 0, topLeft), m_prefix(synonymPrefix)
{
    // A performer, firm or genre the search does not find can be made from its text.
    alChoice->setRule(acInsert, [this](QAction* a) {
        // The insert action is always shown but is enabled only while taChoice is active, because
        // a new row is made from the search's text.
        a->setVisible(true);
        a->setEnabled(taChoice->isActive());
    });
    acInsert->setVisible(true);
}

void TSynonymSearchFR::start(bool remember, const QString& text, std::function<void(const QVariant&)> onChoose)
{
    rememberSynonym = remember;
    // An empty text falls back to the clipboard's text, which then also becomes the synonym's
    // text.
    openingText = text.isEmpty() ? ui::GetClipboardText() : text;
    // A synonym is recorded only when remembering was asked for, the opening text is not empty and
    // a key was chosen; for example, the prefix "P|" and text "Beatles" store VAL "P|Beatles" for
    // that key through ExecSetSynonym.
    onChosenKey = [this](const QVariant& key) {
        if (rememberSynonym && !openingText.isEmpty() && !key.isNull())
            db::callRoutine(catalogue::TdmComming::instance()->cnVintora(), QStringLiteral("ExecSetSynonym"),
                            {{QStringLiteral("VAL"), m_prefix + openingText}, {QStringLiteral("OBJ"), key}});
    };
    // What the choice leads to comes once the frame has closed and its owner is enabled again.
    onAfterClose = std::move(onChoose);
    // The initial text is set before the frame opens, so the first search runs with it.
    setInitialText(openingText);
    OpenFrame();
    // Focus goes to the search box, and the selection is cleared with the cursor moved to the end,
    // so typing extends the text instead of replacing it.
    edFind->setFocus();
    edFind->deselect();
    edFind->end(false);
}

} // namespace vintora::browse
