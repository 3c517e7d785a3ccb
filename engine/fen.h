// Positions as text (Xiangqi FEN) and moves as ICCS coordinates, without
// allocating. FEN: Light upper case moving as "w", Dark lower case as "b",
// letters K A B N R C P (E and H are read as B and N), first rank written is
// our top row 0. ICCS: files a-i from Light's left (our file 0), ranks 0-9
// from Light's side (our row 9 is rank 0).
#pragma once

#include "engine/game_state.h"

namespace torvex {

// The starting position with Light to move, as writeFen writes it.
inline constexpr const char* StartFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// Sets the game board and the sides to move and starts the game's history
// afresh (no plies, empty record). Returns false and changes nothing when the
// text is malformed or a side has not exactly one king, in its palace.
bool readFen(GameState& state, const char* fen);

// Writes the game position with its side to move, NUL-terminated; returns the
// length written, or -1 (and an empty string if there is room for one) when
// capacity is too small.
int writeFen(const GameState& state, char* out, int capacity);

// Writes a move as four letters and a NUL, e.g. "h2e2".
void formatIccs(Square from, Square to, char out[5]);

// Reads a move of four ICCS letters (either case) ending the text or followed
// by a space; returns false if the text is not a move between board points.
bool parseIccs(const char* text, Square& from, Square& to);

}  // namespace torvex
