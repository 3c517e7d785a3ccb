// The colour the skinned controls are drawn on.
#pragma once

#include "platform/geometry.h"

namespace torvex {

// Background of the skinned list, its header and its vertical bar.
inline constexpr platform::Color SkinBackground = platform::rgb(173, 80, 96);

}  // namespace torvex
