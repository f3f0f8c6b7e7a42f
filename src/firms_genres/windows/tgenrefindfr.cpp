/*
 * Sets up the genre search on the shared synonym-search frame, with synonyms kept under the "G|"
 * prefix. Typed text runs the GridGenreFind routine. Insert opens a new genre frame seeded with
 * the trimmed typed text, then searches again when that frame saves.
 */
#include "firms_genres/windows/tgenrefindfr.h"
#include "firms_genres/windows/tgenreeditfr.h"

#include "browse/windows/frametools.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
#include "platform/db/dbhelpers.h"
#include "platform/db/routines.h"
#include "platform/ui/datasource.h"
#include "shell/controls/tcobutton.h"
#include "shell/controls/tcodbedit.h"
#include "shell/controls/tcodbgrideh.h"
#include "shell/controls/tcodblookupcombo.h"
#include "text/stringhelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

namespace vintora::firms_genres {

TGenreFindFR::TGenreFindFR(QWidget* owner, bool topLeft)
    : TSynonymSearchFR(owner, topLeft, QStringLiteral("G|"))
{
    laTitle->setText(QStringLiteral("Жанр (стиль)"));
    setSearchRoutine(QStringLiteral("GridGenreFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Жанр, стиль"))});
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        // Key -1 asks for a new genre. Edit and delete are hidden, so inserting is the only change
        // this search offers.
        OpenGenreEdit(parentWidget(), edFind->text().trimmed(), -1, [this](const QVariant& id) {
            edFind->setText(id.toString());
            search();
        });
    });
}

TGenreFindFR* OpenGenreFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    // The frame name passed to frameOf differs between the top-left placement and the normal one.
    auto* f = browse::frameOf<TGenreFindFR>(owner, topLeft ? "GenreFindFRTop" : "GenreFindFR", topLeft);
    f->start(rememberSynonym, text, std::move(onChoose));
    return f;
}

} // namespace vintora::firms_genres
