// The repetition rule: a side with attacking material may not close a cycle
// of moves that brings the position back, unless it saves an attacked piece.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex {

// 1 if the newest ply of the ply list, made by `mover`, completes a forbidden
// repetition.
int isForbiddenRepetition(GameState& state, std::int16_t mover);

// False when playing from -> to for searchSide (not made yet) certainly
// completes no forbidden repetition; true when the rule must look at the
// position after it. Cheap: it never touches the board.
bool mayCompleteRepetition(GameState& state, Square from, Square to);

}  // namespace torvex
