/*
 * Sets up the firm search on the shared synonym-search frame. Typed text runs the GridFirmFind
 * routine, and choosing a row goes through the callback handed to start. Insert creates a firm
 * from the typed text and then searches again for its name.
 */
#include "firms_genres/windows/tfirmfindfr.h"
#include "firms_genres/windows/tfirmeditfr.h"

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

TFirmFindFR::TFirmFindFR(QWidget* owner, bool topLeft)
    : TSynonymSearchFR(owner, topLeft, QStringLiteral("S|"))
{
    laTitle->setText(QStringLiteral("Фирма"));
    setSearchRoutine(QStringLiteral("GridFirmFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Фирма"))});
    btEdit->hide();
    btDelete->hide();
    // The new firm's frame opens on the parent widget with returnName true, so the callback gets
    // the saved name. Writing that name into the find box and searching again puts the new firm in
    // the choice grid.
    connect(acInsert, &QAction::triggered, this, [this] {
        OpenFirmEdit(parentWidget(), true, edFind->text().trimmed(), -1, [this](const QVariant& name) {
            edFind->setText(name.toString());
            search();
        });
    });
}

TFirmFindFR* OpenFirmFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    auto* f = browse::frameOf<TFirmFindFR>(owner, topLeft ? "FirmFindFRTop" : "FirmFindFR", topLeft);
    f->start(rememberSynonym, text, std::move(onChoose));
    return f;
}

} // namespace vintora::firms_genres
