#include "firms_genres/windows/firmgenrewindows.h"

#include "browse/windows/tdetailfm.h"
#include "firms_genres/firmgenreroutines.h"
#include "firms_genres/windows/tfirmdetailfr.h"
#include "firms_genres/windows/tgenredetailfr.h"

namespace vintora::firms_genres {

void registerFirmGenreWindows()
{
    registerRoutines();
    browse::TDetailFM::registerOpener(u'S', &TFirmDetailFR::OpenFirmDetail);
    browse::TDetailFM::registerOpener(u'G', &TGenreDetailFR::OpenGenreDetail);
}

} // namespace vintora::firms_genres
