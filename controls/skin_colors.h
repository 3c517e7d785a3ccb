// The colour the skinned controls are drawn on.
#pragma once

#include "platform/geometry.h"

namespace torvex {

// Background of the skinned list, its header and its vertical bar.
inline constexpr platform::Color SkinBackground = platform::rgb(173, 80, 96);

// A selected row: the list's light text on the dark maroon of the bars'
// rails, so the row a player picks stands out in either skin.
inline constexpr platform::Color SkinSelectedBackground = platform::rgb(92, 30, 38);
inline constexpr platform::Color SkinSelectedText = platform::rgb(222, 222, 222);

}  // namespace torvex
