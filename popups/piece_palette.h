// The piece palette of setup mode: a strip at the right edge showing the
// fourteen pieces of the current skin, Light's on the left and Dark's on the
// right. A tap picks a piece for the view and takes it from the stock.
#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "platform/window.h"

namespace torvex {

std::intptr_t PiecePaletteProc(platform::Window& dialog, const platform::Message& message);

// Hidden buttons whose places hold the pictures: Light's pawn to king, then
// Dark's; the palette index is the control number less the first.
inline constexpr int FirstPalettePieceId = 1014;
inline constexpr int PalettePieceCount = 14;

// Template 180: 39 x 101 dialog units, two columns of seven places.
platform::DialogTemplate piecePaletteTemplate();

// Registers template 180, unless one is registered already, and the
// palette's procedure with the board screen.
void registerPiecePalette();

}  // namespace torvex
