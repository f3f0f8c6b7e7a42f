/*
 * Holds the performer helpers the frames share, plus the slot for a genre search that other
 * windows fill. The combo and heading functions read the performer lookup and the Performer table
 * through the catalogue singletons. The genre finder is one function object: setGenreFinder
 * replaces it, hasGenreFinder tests it, and openGenreFinder calls it. Until it is set, opening the
 * genre search does nothing and returns null.
 */
#include "browse/windows/performerfields.h"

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

namespace {

GenreFinder& genreFinder()
{
    // The function-local static is created on first use and stays empty until setGenreFinder
    // stores a finder, so every caller in this file sees the same slot.
    static GenreFinder finder;
    return finder;
}

} // namespace

shell::TcoDBLookupCombo* performerCombo(QWidget* parent, ui::DataSource* data, const char* field, const QString& empty)
{
    auto* combo = catalogue::TdmCombo::instance();
    // With no TdmCombo instance, the combo is built with a null list and has no items to offer.
    return lookupCombo(parent, data, field, combo ? lookupSource(combo->taPerformer) : nullptr, "NameOrder", empty);
}

QString headerName(int performer)
{
    // The connection is taken from TdmComming::instance() without a null check, so that instance
    // has to exist before a heading is asked for.
    return catalogue::TdmComming::instance()
        ->cnVintora()
        .scalar(QStringLiteral("SELECT NameFull FROM Performer WHERE ID = :ID"), {{QStringLiteral("ID"), performer}})
        .toString();
}

void setGenreFinder(GenreFinder finder)
{
    // A new finder replaces the old one; passing an empty function makes hasGenreFinder false
    // again.
    genreFinder() = std::move(finder);
}

bool hasGenreFinder()
{
    return bool(genreFinder());
}

shell::TBASEChoiceDBGridFR* openGenreFinder(QWidget* owner, bool rememberSynonym, const QString& text, Saved onChoose)
{
    // The finder is called only when it is set; otherwise nullptr comes back and no frame opens.
    return genreFinder() ? genreFinder()(owner, rememberSynonym, text, std::move(onChoose)) : nullptr;
}

} // namespace vintora::browse
