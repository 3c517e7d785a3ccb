// The question asked before a difficulty command resets the game.
#pragma once

#include "platform/window.h"

namespace torvex {

// "You have to reset the game" with OK and Cancel; true for OK.
bool askToResetGame(platform::Window& owner);

}  // namespace torvex
