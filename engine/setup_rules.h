// Starting games and the placement rules of a position built by hand.
#pragma once

#include "engine/game_state.h"

namespace torvex {

// Starts a game from the starting position or from the board as set up;
// returns false and changes nothing if the two kings stand alone on one file.
bool newGame(GameState& state, bool darkFirst, bool standardStart);

// Whether a piece of this kind and side may be placed on the square.
bool canPlace(PieceKind kind, Side side, Square square);

// Empties the game board but for the two kings on their starting points.
void clearBoardForSetup(GameState& state);

}  // namespace torvex
