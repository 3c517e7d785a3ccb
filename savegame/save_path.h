// The name a game is saved under: the chosen path in lower case, with
// ".gam" appended unless it already ends in ".gam", so that every saved game
// can be found again among the ".gam" files.
#pragma once

#include <string>
#include <string_view>

namespace torvex {

inline constexpr std::string_view GameFileExtension = ".gam";

// Only ASCII letters are lowered; other bytes, UTF-8 sequences included,
// are kept as they are. Existing names match without regard to case anyway.
std::string gameSavePath(std::string_view chosenPath);

}  // namespace torvex
