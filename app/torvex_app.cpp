#include "app/torvex_app.h"

#include <cstdio>
#include <optional>

#include "app/board_screen_globals.h"
#include "app/game_sounds.h"
#include "app/hosted_engine.h"
#include "app/input_panel.h"
#include "app/main_frame.h"
#include "app/player_settings.h"
#include "app/player_state.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "platform/message_loop.h"
#include "platform/screen.h"

namespace torvex {

CTORVEXApp::CTORVEXApp() = default;

CTORVEXApp::~CTORVEXApp()
{
    ExitInstance();
}

void CTORVEXApp::ExitInstance()
{
    if (keepGameAcrossRuns && view) {
        // The board is the game's once no search runs and no replay holds a move back.
        view->StopThinking();
        view->FinishHeldBackReplay();
        if (!keepGame(*view))
            std::fprintf(stderr, "torvex: cannot keep the game in %s\n", qPrintable(keptGameFile()));
    }
    // The game itself is unharmed when the file cannot be written; the player is told where.
    if (rememberSettings && view && !writePlayerSettings(currentPlayerSettings(*view)))
        std::fprintf(stderr, "torvex: cannot save the settings in %s\n", qPrintable(playerSettingsFile()));
    setRememberingSettings(false);
    setKeepingGame(false);
    if (frame && frame->exists()) frame->destroy();
    view.reset();
    frame.reset();
    document.reset();
    theView = nullptr;
    theDocument = nullptr;
    mainFrameWindow = nullptr;
}

bool CTORVEXApp::InitInstance()
{
    // The input panel down to the screen's lower edge.
    moveInputPanel(InputPanelDownBottom);
    installMoveSound();
    platform::initializePlatform();
    // The desktop window's close button ends the program like "Exit".
    platform::Screen::instance().setCloseHandler([] { platform::quitMainLoop(); });
    // Document, frame and view, and the first new game.
    if (!ProcessShellCommand()) return false;
    // The engine the player named, if any; whether a hosted engine answers is
    // found out meanwhile on its own thread.
    if (rememberSettings)
        if (std::optional<uci::EngineSettings> named = readEngineSettings())
            HostedEngine::instance().configure(*named);
    HostedEngine::instance().checkInBackground();
    setRememberingSettings(rememberSettings);
    setKeepingGame(keepGameAcrossRuns);
    // The player's last choices, so the first frame already shows them.
    if (rememberSettings) applyPlayerSettings(readPlayerSettings(), *view);
    // Then the game the last run left, exactly as it was.
    if (keepGameAcrossRuns) restoreKeptGame(*view);
    // The frame and the screen shown and painted once.
    frame->ActivateFrame();
    platform::Screen::instance().show();
    frame->updateNow();
    // A remembered "Comp - Humn", or a kept game with the computer to move,
    // goes on with the computer's move.
    if (document->game.turnStatus == TurnStatus::ComputerToMove) view->post(platform::WM_START_THINKING);
    return true;
}

bool CTORVEXApp::ProcessShellCommand()
{
    document = std::make_unique<CTORVEXDoc>();
    frame = std::make_unique<CMainFrame>();
    if (!frame->Create()) return false;
    view = std::make_unique<CTORVEXView>(*document);
    if (!view->create(frame.get(), frame->clientRect(), true)) return false;
    return document->OnNewDocument();
}

int CTORVEXApp::Run()
{
    return platform::runMainLoop();
}

}  // namespace torvex
