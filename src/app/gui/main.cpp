// The catalogue's desktop program; the start-up sequence lives in the shell, the windows of the
// other subsystems join it here.
#include "browse/windows/browsewindows.h"
#include "firms_genres/windows/firmgenrewindows.h"
#include "shell/app/tvintorastartup.h"

int main(int argc, char* argv[])
{
    return vintora::shell::TVintoraStartup::run(argc, argv, [] {
        vintora::browse::registerBrowseWindows();
        vintora::firms_genres::registerFirmGenreWindows();
    });
}
