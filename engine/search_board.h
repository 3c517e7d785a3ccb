// The search board: the working copy of the game board on which legality
// tests and the search make and take back their moves.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex {

// Copies the game board and sides to move onto the search board; the search's
// ply list continues after the game's own plies.
void copyToSearchBoard(GameState& state);

// Starts the move lists and the ply list of a new search at ply 0.
void resetMoveLists(GameState& state);

// Sets pieceCount from the search board.
void countPieces(GameState& state);

// Makes a move given as from (low byte) and to (high byte); returns 1 if it
// captured a king.
int makeSearchMove(GameState& state, std::int16_t move);

// Takes back the newest search move.
void unmakeSearchMove(GameState& state);

}  // namespace torvex
