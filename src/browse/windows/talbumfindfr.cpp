/*
 * Sets up the album search frame: a choice grid with one Name column, filled through the
 * GridAlbumFind search routine. Append, edit and delete are hidden, so the frame can only be used
 * to choose an album. OpenAlbumFind picks the frame name by the topLeft flag and seeds the search
 * text. It stores the chooser callback so that it runs after the frame closes.
 */
#include "browse/windows/talbumfindfr.h"

#include "browse/windows/frametools.h"
#include "browse/windows/gridhelpers.h"

#include "catalogue/tdmcombo.h"
#include "catalogue/tdmcomming.h"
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

TAlbumFindFR::TAlbumFindFR(QWidget* owner, bool topLeft)
    : TBASEChoiceDBGridEditFR(owner, 0, topLeft)
{
    laTitle->setText(QStringLiteral("Альбом"));
    setSearchRoutine(QStringLiteral("GridAlbumFind"), QStringLiteral("TL"));
    grChoice->setColumns({ui::GridColumn(QStringLiteral("Name"), QStringLiteral("Альбом"))});
    btAppend->hide();
    btEdit->hide();
    btDelete->hide();
}

TAlbumFindFR* OpenAlbumFind(QWidget* owner, bool topLeft, const QString& text, Saved onChoose)
{
    // The topLeft flag decides both the frame name used and the constructor argument.
    auto* f = frameOf<TAlbumFindFR>(owner, topLeft ? "AlbumFindFRTop" : "AlbumFindFR", topLeft);
    // What the choice leads to comes once the frame has closed and its owner is enabled again.
    f->onAfterClose = std::move(onChoose);
    // With no text given, the search starts from whatever text is on the clipboard.
    f->setInitialText(text.isEmpty() ? ui::GetClipboardText() : text);
    f->OpenFrame();
    f->edFind->setFocus();
    return f;
}

} // namespace vintora::browse
