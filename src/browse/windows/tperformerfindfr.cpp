/*
 * Provides the performer search frame on top of the synonym search frame, with the "P|" prefix and
 * the GridPerformerFind routine searched by its NM parameter. Editing and deleting are hidden.
 * Adding opens the performer editor so that the saved surname comes back into the search box and
 * the search runs again.
 */
#include "browse/windows/tperformerfindfr.h"

#include "browse/windows/tperformereditfr.h"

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

TPerformerFindFR::TPerformerFindFR(QWidget* owner, bool topLeft)
    : TSynonymSearchFR(owner, topLeft, QStringLiteral("P|"))
{
    laTitle->setText(QStringLiteral("Исполнитель"));
    setSearchRoutine(QStringLiteral("GridPerformerFind"), QStringLiteral("NM"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Исполнитель"))});
    acInsert->setToolTip(QStringLiteral("Добавить исполнителя."));
    btEdit->hide();
    btDelete->hide();
    connect(acInsert, &QAction::triggered, this, [this] {
        // nameResult true makes the editor return the surname, which then becomes the search text.
        OpenPerformerEdit(parentWidget(), true, edFind->text().trimmed(), -1, [this](const QVariant& surname) {
            edFind->setText(surname.toString());
            search();
        });
    });
}

TPerformerFindFR* OpenPerformerFind(QWidget* owner, bool rememberSynonym, bool topLeft, const QString& text, Saved onChoose)
{
    // Distinct object names keep the top-left frame and the ordinary frame as separate instances
    // of the same owner.
    auto* f = frameOf<TPerformerFindFR>(owner, topLeft ? "PerformerFindFRTop" : "PerformerFindFR", topLeft);
    f->start(rememberSynonym, text, std::move(onChoose));
    return f;
}

} // namespace vintora::browse
