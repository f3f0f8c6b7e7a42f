/*
 * Connects the firm and genre frames to the rest of the program. It registers the firm and genre
 * routines and the detail openers for kinds 'S' and 'G'. It also installs the firm list chooser
 * and the firm and genre finders that other modules call through browse. Finally, it adds menu
 * openers for acFirm and acGenre.
 */
#include "firms_genres/windows/firmgenrewindows.h"

#include "browse/windows/albumframes.h"
#include "browse/windows/performerframes.h"
#include "browse/windows/tdetailfm.h"
#include "firms_genres/firmgenreroutines.h"
#include "firms_genres/windows/firmgenreframes.h"
#include "firms_genres/windows/tfirmdetailfr.h"
#include "firms_genres/windows/tfirmlistfm.h"
#include "firms_genres/windows/tgenredetailfr.h"
#include "firms_genres/windows/tgenrelistfm.h"
#include "shell/app/tdmcommingactions.h"

namespace vintora::firms_genres {

void registerFirmGenreWindows()
{
    // The routines are registered before anything that can open a frame, because the frames run
    // routines such as DataFirm by name.
    registerRoutines();
    browse::TDetailFM::registerOpener(u'S', &TFirmDetailFR::OpenFirmDetail);
    browse::TDetailFM::registerOpener(u'G', &TGenreDetailFR::OpenGenreDetail);
    browse::setFirmListChooser([](QWidget* caller, db::DataSet* dataSet, const QString& field) {
        ShowFirmListFor(caller, {dataSet, field});
    });
    // The album insert looks for its label here.
    browse::setFirmFinder([](QWidget* owner, bool rememberSynonym, const QString& text, browse::Saved onChoose) {
        // Both finders always open the ordinary frame, never the top-left one.
        OpenFirmFind(owner, rememberSynonym, false, text, std::move(onChoose));
    });
    // The performer's genre frame and the import window search genres here.
    browse::setGenreFinder([](QWidget* owner, bool rememberSynonym, const QString& text,
                              browse::Saved onChoose) -> shell::TBASEChoiceDBGridFR* {
        return OpenGenreFind(owner, rememberSynonym, false, text, std::move(onChoose));
    });
    // Without the command catalogue instance, the two menu openers are not set.
    if (auto* a = shell::TdmCommingActions::instance()) {
        a->setOpener(QStringLiteral("acFirm"), [] { ShowFirmList(); });
        a->setOpener(QStringLiteral("acGenre"), [] { ShowGenreList(); });
    }
}

} // namespace vintora::firms_genres
