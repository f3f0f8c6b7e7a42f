/*
 * Wires the browsing windows into the application at startup. It registers the routines, then the
 * detail window's openers, keyed by one character, then the openers of the shell's command
 * actions. The detail openers are registered before the actions instance is checked, so they exist
 * even when that instance is missing.
 */
#include "browse/windows/browsewindows.h"

#include "browse/browseroutines.h"
#include "browse/windows/talbumdetailfr.h"
#include "browse/windows/talbumneedfm.h"
#include "browse/windows/tdetailfm.h"
#include "browse/windows/tissuekindlistfm.h"
#include "browse/windows/tperformerdetailfr.h"
#include "browse/windows/tperformerlistfm.h"
#include "browse/windows/tsearchfm.h"
#include "browse/windows/ttaskfm.h"
#include "shell/app/tdmcommingactions.h"

namespace vintora::browse {

void registerBrowseWindows()
{
    registerRoutines();
    TDetailFM::registerOpener(u'P', &TPerformerDetailFR::OpenPerformerDetail);
    TDetailFM::registerOpener(u'A', &TAlbumDetailFR::OpenAlbumDetail);
    // With no actions instance, none of the command openers or the back-list restore are set, but
    // the routines and detail openers above stay registered.
    shell::TdmCommingActions* a = shell::TdmCommingActions::instance();
    if (!a)
        return;
    a->setOpener(QStringLiteral("acPerformer"), [] { ShowPerformerList(); });
    a->setOpener(QStringLiteral("acSearch"), [] { ShowSearch(); });
    a->setOpener(QStringLiteral("acAlbumNeed"), [] { ShowAlbumNeed(); });
    a->setOpener(QStringLiteral("acIssueKind"), [] { ShowIssueKindList(); });
    a->setOpener(QStringLiteral("acTask"), [] { ShowTasks(0, QStringLiteral("C0")); });
    // The detail command opens the detail window with the arguments "*", 0, "0" and true, passed
    // to ShowDetail as they stand.
    a->setOpener(QStringLiteral("acDetail"), [] { ShowDetail(QStringLiteral("*"), 0, QStringLiteral("0"), true); });
    a->setRestoreDetailBackList([] { RestoreDetailBackList(); });
}

} // namespace vintora::browse
