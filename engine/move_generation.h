// Legal move generation on the search board for searchSide, into the move
// list of ply searchPly, and the two legality questions the game asks.
#pragma once

#include "engine/game_state.h"
#include "engine/square_set.h"

namespace torvex {

// All legal moves; returns whether the list is not empty.
bool generateMoves(GameState& state);

// Legal captures only; returns whether the list is not empty.
bool generateCaptures(GameState& state);

// The same, also telling whether searchSide is in check (as isInCheck would),
// which the generator finds out on the way.
bool generateCaptures(GameState& state, bool& inCheck);

// The same three, given the points each side holds on the search board
// (heldSquares of it), which a search keeps up to date instead of scanning.
bool generateMoves(GameState& state, const HeldSquares& held);
bool generateCaptures(GameState& state, bool& inCheck, const HeldSquares& held);

// Appends the move with its ordering score if it is legal.
void addMove(GameState& state, Square from, Square to);

// Whether the move leaves the mover's king safe (and, while the computer is to
// move, completes no forbidden repetition); a king capture is always legal.
bool isLegalMove(GameState& state, Square from, Square to);

// Whether sideToMove has a legal move in the game position.
bool hasLegalMove(GameState& state);

// Whether a tapped move is legal in the game position.
bool isLegalHumanMove(GameState& state, Square from, Square to);

}  // namespace torvex
