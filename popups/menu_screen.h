// The menu screen: seven painted items over the paused game, and the resume
// step that ends the pause from the menu snapshot.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/window.h"

namespace torvex {

class CTORVEXView;

std::intptr_t MenuScreenProc(platform::Window& dialog, const platform::Message& message);

enum MenuItem : int {
    NewGameItem = 0,
    PostureItem,
    SettingItem,
    LoadGameItem,
    SaveGameItem,
    AboutItem,
    ReturnItem,
    MenuItemCount,
};

// Where item i lies in a menu window whose client area is w x h.
platform::Rect menuItemRect(int item, int w, int h);

// Ends the pause: play mode, clocks running, the board, the sides to move and
// the state of play back from the menu snapshot, and the computer thinking
// again when it was its turn.
void resumeGame(CTORVEXView& view);

// Runs the file browser for "Load game" (saveMode 0) or "Save game" (1) and
// answers 1 when the player chose a file. Without one installed the menu
// runs the view's fileDialog; tests put a stand-in here.
using GameFileBrowser = std::function<int(CTORVEXView& view, int saveMode)>;
void setGameFileBrowser(GameFileBrowser browser);

// "Posture" enters the setup mode of app/setup_mode.h; an entry installed
// here takes its place (tests). An empty entry restores the real one.
using SetupModeEntry = std::function<void(CTORVEXView& view)>;
void setSetupModeEntry(SetupModeEntry entry);

// Registers the menu screen, the game settings dialog and the skin and sound
// dialog (templates 332, 346 and 376 and their procedures) with the board
// screen. A template registered earlier is kept.
void registerMenuScreens();

}  // namespace torvex
