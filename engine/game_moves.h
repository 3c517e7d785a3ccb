// Playing, recording and taking back game moves on the game board.
#pragma once

#include "engine/game_state.h"

namespace torvex {

// Called after every played move while soundOn is set; the engine itself
// plays nothing, the application installs the sound.
using MoveSoundHook = void (*)();
void setMoveSoundHook(MoveSoundHook hook);

// Plays and records a move (sides are not switched). Returns true if it
// captured a king, or if from or to is -1 (then nothing changes).
bool playMove(GameState& state, Square from, Square to, bool timed);

// Exchanges the sides to move and flips turnStatus (switchedTurn).
void switchSides(GameState& state);

// Takes the last recorded move back and switches sides; returns false when
// the record is empty.
bool takeBack(GameState& state, Square& from, Square& to);

}  // namespace torvex
