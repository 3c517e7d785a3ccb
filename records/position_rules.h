// Whether a position is one the game itself accepts: what a set-up board can
// hold and a game can start from. The tool's commands refuse any other.
#pragma once

#include <string>

#include "engine/game_state.h"

namespace torvex::interop {

// Empty when the game board of `state`, with its side to move, is one the
// game accepts; otherwise the rule it breaks, naming the point where there is
// one, as "pawn on a point pawns never reach: c3".
std::string positionRuleViolation(const GameState& state);

// Reads `fen` into `state` and checks it as above. Unlike the engine's reader
// it requires the side letter ("w" or "b"). Empty on success, otherwise why
// the position is refused; `state` is then not to be used.
std::string readGamePosition(GameState& state, const std::string& fen);

}  // namespace torvex::interop
