// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
// Counting the positions reachable in a number of plies: the fingerprint of
// the move rules and the speed measure of the generator.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex::frozen {

// Puts the game position onto the search board at ply 0 with an empty ply
// list and counted pieces, as a search starts.
void preparePerft(GameState& state);

// The number of move sequences of `depth` plies from the search board's
// position, under the rules as turnStatus selects them; the last ply is
// counted from the length of its generated list. Depth 0 counts 1.
std::uint64_t perft(GameState& state, int depth);

}  // namespace torvex::frozen
