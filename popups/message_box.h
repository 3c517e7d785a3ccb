// The game's message box: one line of the view's message text and "Close";
// a text too long for the line widens the box and wraps in it.
// The box takes the text at its first paint and empties messageText there;
// it keeps its own copy for every later paint.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace torvex {

std::intptr_t MessageBoxProc(platform::Window& dialog, const platform::Message& message);

}  // namespace torvex
