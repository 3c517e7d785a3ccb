// Attack and check detection on the search board.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex {

// 1 if the side opposite to `side` attacks q, judging q as if it held a piece
// of `side`.
int isAttacked(GameState& state, Square q, std::int16_t side);

// 1 if the king of `side` is attacked.
int isInCheck(GameState& state, std::int16_t side);

}  // namespace torvex
