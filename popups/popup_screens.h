// Registers every popup screen (its dialog template and its procedure) with
// the board screen, which opens them by template number.
#pragma once

namespace torvex {

void registerPopupScreens();

}  // namespace torvex
