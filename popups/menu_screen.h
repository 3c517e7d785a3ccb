// The menu screen: eight painted items over the paused game, and the resume
// step that ends the pause from the menu snapshot.
#pragma once

#include <cstdint>

#include "app/menu_commands.h"
#include "platform/window.h"

namespace torvex {

class CTORVEXView;

std::intptr_t MenuScreenProc(platform::Window& dialog, const platform::Message& message);

// Where item i lies in a menu window whose client area is w x h.
platform::Rect menuItemRect(int item, int w, int h);

// Ends the pause: play mode, clocks running, the board, the sides to move and
// the state of play back from the menu snapshot, and the computer thinking
// again when it was its turn.
void resumeGame(CTORVEXView& view);

// Registers the menu screen, the game settings dialog and the skin and sound
// dialog (templates 332, 346 and 376 and their procedures) with the board
// screen. A template registered earlier is kept.
void registerMenuScreens();

}  // namespace torvex
