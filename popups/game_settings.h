// The game settings dialog: difficulty and game mode, then a game starts (or,
// from setup's "Save", the set-up position is only checked and recorded).
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace torvex {

inline constexpr int DifficultyBoxId = 1052;
inline constexpr int GameModeBoxId = 1053;

std::intptr_t GameSettingsProc(platform::Window& dialog, const platform::Message& message);

// Applies the dialog's choices: level is the difficulty index (0..3, -1 or
// any other value keeps searchDepth), mode a GameMode, standardStart 1 for a
// new game from the starting position, 0 for the position set up on the
// board. Answers 1 when play begins, 0 when the position was refused (after
// "Illegal king's position" was shown, with nothing of the game changed).
int applySettings(int level, int mode, int standardStart);

// Registers template 346 (unless one is registered) and the procedure.
void registerGameSettings();

}  // namespace torvex
