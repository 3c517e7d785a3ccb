// The colour the skinned controls are drawn on.
#pragma once

#include "palette/palette.h"
#include "platform/geometry.h"

namespace torvex {

// Background of the skinned list, its header and its vertical bar.
inline constexpr platform::Color SkinBackground = palette::ListMaroon.as<platform::Color>();

// A selected row: the list's light text on the dark maroon of the bars'
// rails, so the row a player picks stands out in either skin.
inline constexpr platform::Color SkinSelectedBackground =
    palette::SelectedRowBackground.as<platform::Color>();
inline constexpr platform::Color SkinSelectedText = palette::ListText.as<platform::Color>();

}  // namespace torvex
