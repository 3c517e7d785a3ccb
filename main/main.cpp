// The game: the screen at its zoom, the application object, the main loop.
#include <QApplication>
#include <csignal>
#include <cstdio>

#include "app/command_line.h"
#include "app/torvex_app.h"
#include "engine/search_random.h"
#include "platform/device_files.h"
#include "platform/display_check.h"
#include "platform/message_loop.h"
#include "platform/quit_signals.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "popups/popup_screens.h"
#include "res/resources.h"

torvex::CTORVEXApp theApp;

int main(int argc, char** argv)
{
    if (const auto exitCode = torvex::answerCommandLine(argc, argv, stdout)) return *exitCode;
    // Without a display Qt would abort with a message of its own.
    if (const QString missing = platform::missingDisplayMessage(); !missing.isEmpty()) {
        std::fprintf(stderr, "torvex: %s\n", qPrintable(missing));
        return 1;
    }
    // A write past a file-size limit must fail like a full disk ("Can't create file"), not end the game.
    std::signal(SIGXFSZ, SIG_IGN);
    platform::prepareScreenZoom(argc, argv);
    QApplication application(argc, argv);
    platform::initializePlatform();
    torvexInitResources();
    platform::ensureDeviceRoot();
    torvex::registerPopupScreens();
    // The computer's random choices differ from game to game.
    torvex::setSearchSeedSource(&torvex::millisecondTicks);

    theApp.SetRememberSettings(true);
    theApp.SetKeepGame(true);
    // A logout or a kill ends the program as the close button does: the game is kept.
    platform::installQuitSignals([] { platform::quitMainLoop(); });
    if (!theApp.InitInstance()) return 1;
    const int exitCode = theApp.Run();
    theApp.ExitInstance();
    platform::finishLoadingSounds();
    return exitCode;
}
