// Starting games and the placement rules of a position built by hand.
#pragma once

#include "engine/game_state.h"

namespace torvex {

// Starts a game from the starting position or from the board as set up;
// returns 0 and changes nothing if the two kings stand alone on one file.
int newGame(GameState& state, bool darkFirst, bool standardStart);

// 1 if a piece of this kind and side may be placed on the square.
int canPlace(PieceKind kind, Side side, Square square);

// Empties the game board but for the two kings on their starting points.
void clearBoardForSetup(GameState& state);

}  // namespace torvex
