// The game's two sounds: the move sound and the win sound beside the program.
#pragma once

namespace torvex {

inline constexpr int MoveSoundWave = 158;

// Installs the move sound into the engine's game moves.
void installMoveSound();

// Starts "Win.wav" from the program's folder (an installed copy: its data folder); never waits for its end.
void playWinSoundFile();

}  // namespace torvex
