// The game's message box: one line of the view's message text and "Close".
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace torvex {

std::intptr_t MessageBoxProc(platform::Window& dialog, const platform::Message& message);

}  // namespace torvex
