// The game: the screen at its zoom, the application object, the main loop.
#include <QApplication>
#include <csignal>
#include <cstdio>

#include "app/command_line.h"
#include "app/game_file_commands.h"
#include "app/setup_mode.h"
#include "app/torvex_app.h"
#include "app/torvex_view.h"
#include "engine/search_random.h"
#include "platform/device_files.h"
#include "platform/display_check.h"
#include "platform/screen.h"
#include "platform/sound.h"
#include "popups/popup_screens.h"
#include "res/resources.h"

namespace {

// The load and save commands and setup's "Save" use the view's one browser.
void installFileCommands(torvex::CTORVEXView& view)
{
    torvex::registerGameFileCommands(view.fileDialog);
    torvex::setSetupSaveBrowser([](torvex::CTORVEXView& v, int saveMode) {
        v.fileDialog.saveMode = saveMode;
        return v.fileDialog.DoModal();
    });
}

}  // namespace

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
    torvex::installSetupMode();
    // The computer's random choices differ from game to game.
    torvex::setSearchSeedSource(&torvex::millisecondTicks);

    theApp.SetRememberSettings(true);
    if (!theApp.InitInstance()) return 1;
    installFileCommands(*theApp.View());
    const int exitCode = theApp.Run();
    theApp.ExitInstance();
    platform::finishLoadingSounds();
    return exitCode;
}
