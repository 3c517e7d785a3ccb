// Registers every popup screen (its dialog template and its procedure) with
// the board screen, which opens them by template number.
#pragma once

namespace torvex {

// Every popup screen of the game; a template registered earlier is kept.
void registerPopupScreens();

}  // namespace torvex
