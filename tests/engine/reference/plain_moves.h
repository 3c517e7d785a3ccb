// The move generator stated plainly: piece movement read directly from the
// rules, in rows and files, with legality left to the engine's make-and-test
// check. It lists the moves in the order and with the scores the engine's
// generator must give.
#pragma once

#include <vector>

#include "engine/game_state.h"

namespace torvex::plain {

struct Move {
    int from;
    int to;
    int score;
    bool operator==(const Move&) const = default;
};

// The legal moves of the side to move on the search board.
std::vector<Move> referenceMoves(GameState& state);

}  // namespace torvex::plain
