// Positions of real play for the benchmarks that time whole answers.
#pragma once

#include <string>
#include <vector>

namespace torvex {

// FENs from games the computer plays against itself at depth 3, every fourth
// ply from the fourth on, each game from its own seed; the seed source is the
// clock again afterwards.
std::vector<std::string> playedPositions(int count);

}  // namespace torvex
