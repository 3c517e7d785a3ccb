// How a save or a load of a ".gam" file ended, and the message the player sees.
#pragma once

#include <string_view>

namespace torvex {

enum class GameFileResult {
    CantCreate,  // the save could not be written in full; the old file is untouched
    Saved,
    CantOpen,     // the file to load could not be opened or read
    InvalidType,  // the file is not a playable saved game; the game is unchanged
    Loaded,
};

// The message box text for a result. A successful load is reported by the
// board itself, so it has no message: the text is empty.
std::string_view gameFileMessage(GameFileResult result);

}  // namespace torvex
