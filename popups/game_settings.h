// The game settings dialog: difficulty and game mode, then a game starts (or,
// from setup's "Save", the set-up position is only checked and recorded).
#pragma once

#include <cstdint>

#include "app/torvex_view.h"
#include "platform/window.h"

namespace torvex {

inline constexpr int DifficultyBoxId = 1052;
inline constexpr int GameModeBoxId = 1053;

std::intptr_t GameSettingsProc(platform::Window& dialog, const platform::Message& message);

// Applies the dialog's choices through the view's StartGame: level is the
// difficulty index (0 for "Easiest"; -1 or any other value keeps
// searchDepth), fromStartingPosition false for the position set up on the
// board. True when play begins, false when the position was refused (after
// "Illegal king's position" was shown, with nothing of the game changed).
bool applySettings(int level, GameMode mode, bool fromStartingPosition);

// Registers template 346 (unless one is registered) and the procedure.
void registerGameSettings();

}  // namespace torvex
