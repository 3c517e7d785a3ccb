// The game: the screen at its zoom, the application object, the main loop.
#include <QApplication>

#include "app/torvex_app.h"
#include "engine/search_random.h"
#include "platform/device_files.h"
#include "platform/screen.h"
#include "popups/popup_screens.h"
#include "res/resources.h"

torvex::CTORVEXApp theApp;

int main(int argc, char** argv)
{
    platform::prepareScreenZoom(argc, argv);
    QApplication application(argc, argv);
    platform::initializePlatform();
    torvexInitResources();
    platform::ensureDeviceRoot();
    torvex::registerPopupScreens();
    // The computer's random choices differ from game to game.
    torvex::setSearchSeedSource(&torvex::millisecondTicks);

    if (!theApp.InitInstance()) return 1;
    const int exitCode = theApp.Run();
    theApp.ExitInstance();
    return exitCode;
}
