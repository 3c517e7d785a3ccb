// A PGN file of many games: where each game's text begins and ends, so that
// each can be imported on its own. A game begins with its tags, or with a
// move number after the previous game's result when it has none.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace torvex::interop {

// The texts of the games in a PGN text, in order; a text without any move
// or tag is no game.
std::vector<std::string_view> splitPgnGames(std::string_view text);

// The value of a tag in a game's text, or "" when it has none.
std::string pgnTagValue(std::string_view game, std::string_view name);

}  // namespace torvex::interop
