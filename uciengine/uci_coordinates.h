// Moves between the game's squares and an engine's coordinate text: files a-i
// from Light's left, ranks counted from Light's side starting at 0 (ICCS, as
// most Xiangqi engines write them) or at 1 (as Fairy-Stockfish writes them,
// "h3e3" for the central cannon).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/game_state.h"

namespace torvex::uci {

enum class RankNumbering : std::uint8_t { FromZero, FromOne };

std::string engineMoveText(Square from, Square to, RankNumbering ranks);

// Reads exactly one move (no promotion letter, nothing after it); false if
// the text is not a move between two board points.
bool parseEngineMove(std::string_view text, RankNumbering ranks, Square& from, Square& to);

}  // namespace torvex::uci
