// Positions as text (Xiangqi FEN) and moves as ICCS coordinates, without
// allocating. FEN: Light upper case moving as "w", Dark lower case as "b",
// letters K A B N R C P, first rank written is our top row 0. ICCS: files a-i
// from Light's left (our file 0), ranks 0-9 from Light's side (our row 9).
#pragma once

#include "engine/game_state.h"

namespace torvex {

// Sets the game board and the sides to move; returns false and changes
// nothing when the text is malformed.
bool readFen(GameState& state, const char* fen);

// Writes the game position with its side to move, NUL-terminated; returns the
// length written, or -1 if capacity is too small.
int writeFen(const GameState& state, char* out, int capacity);

// Writes a move as four letters and a NUL, e.g. "h2e2".
void formatIccs(Square from, Square to, char out[5]);

// Reads four ICCS letters; returns false if they are not a move on the board.
bool parseIccs(const char* text, Square& from, Square& to);

}  // namespace torvex
