// The game with every popup screen registered and the file browser, the load
// and save commands and setup mode installed: for playing the menu through in
// a real window while start-up does not yet register them all itself.
#include <QApplication>

#include "app/game_file_commands.h"
#include "app/setup_mode.h"
#include "app/torvex_app.h"
#include "app/torvex_view.h"
#include "engine/search_random.h"
#include "platform/device_files.h"
#include "platform/screen.h"
#include "popups/menu_screen.h"
#include "popups/piece_palette.h"
#include "popups/popup_screens.h"
#include "popups/record_panel.h"
#include "res/resources.h"

int main(int argc, char** argv)
{
    platform::prepareScreenZoom(argc, argv);
    QApplication application(argc, argv);
    platform::initializePlatform();
    torvexInitResources();
    platform::ensureDeviceRoot();
    torvex::registerPopupScreens();
    torvex::registerMenuScreens();
    torvex::registerRecordPanel();
    torvex::registerPiecePalette();
    torvex::installSetupMode();
    torvex::setSearchSeedSource(&torvex::millisecondTicks);

    torvex::CTORVEXApp app;
    if (!app.InitInstance()) return 1;
    torvex::CTORVEXView& view = *app.View();
    torvex::registerGameFileCommands(view.fileDialog);
    torvex::setSetupSaveBrowser([](torvex::CTORVEXView& v, int saveMode) {
        v.fileDialog.saveMode = saveMode;
        return v.fileDialog.DoModal();
    });
    const int exitCode = app.Run();
    app.ExitInstance();
    return exitCode;
}
