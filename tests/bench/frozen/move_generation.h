// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
// Legal move generation on the search board for searchSide, into the move
// list of ply searchPly, and the two legality questions the game asks.
#pragma once

#include "engine/game_state.h"

namespace torvex::frozen {

// All legal moves; returns whether the list is not empty.
bool generateMoves(GameState& state);

// Legal captures only; returns whether the list is not empty.
bool generateCaptures(GameState& state);

// The same, also telling whether searchSide is in check (as isInCheck would),
// which the generator finds out on the way.
bool generateCaptures(GameState& state, bool& inCheck);

// Appends the move with its ordering score if it is legal.
void addMove(GameState& state, Square from, Square to);

// Whether the move leaves the mover's king safe (and, while the computer is to
// move, completes no forbidden repetition); a king capture is always legal.
bool isLegalMove(GameState& state, Square from, Square to);

// Whether sideToMove has a legal move in the game position.
bool hasLegalMove(GameState& state);

// Whether a tapped move is legal in the game position.
bool isLegalHumanMove(GameState& state, Square from, Square to);

}  // namespace torvex::frozen
