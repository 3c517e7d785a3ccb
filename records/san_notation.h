// Moves as PGN files write them: ICCS coordinates ("h2e2", also "h2-e2",
// "h2xe2") or the short algebraic form XBoard writes for Xiangqi: a piece
// letter (K A E/B H/N R C, none or P for a pawn), the file or rank of the
// piece when two could go, "x" for a capture, the target point on files a-i
// and ranks 0-9, and "+" or "#" ("Cbc7", "Rxh0", "Ece7", "R9d8+", "Rcxd9#").
#pragma once

#include <string>

#include "engine/game_state.h"
#include "records/engine_position.h"

namespace torvex::interop {

// Finds the legal move of the side to move that text names; false with the
// reason otherwise.
bool findMove(GameState& state, const std::string& text, BoardMove& move, std::string& reason);

// The kind a piece letter names (K A E/B H/N R C P, upper case: a lower-case
// letter is a file); false for any other letter.
bool pieceOfLetter(char letter, PieceKind& kind);

}  // namespace torvex::interop
