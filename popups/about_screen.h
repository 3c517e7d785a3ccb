// The About screen: product line, version, the two kings, the logo, "Close".
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace torvex {

std::intptr_t AboutProc(platform::Window& dialog, const platform::Message& message);

inline constexpr int AboutCloseButtonId = 1031;
inline constexpr int AboutLogoPictureId = 1032;

}  // namespace torvex
