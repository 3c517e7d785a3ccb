// The name a game file goes by: the one rule for the path the browser
// answers with and the path the Save command writes to, and the extension
// of the PGN files a load also opens.
#pragma once

#include <string>
#include <string_view>

#include "savegame/game_file.h"

namespace torvex {

// The device path in lower case, with ".gam" appended unless it already ends
// in ".gam" ("\notes.game" becomes "\notes.game.gam"), so that every saved
// game can be found again among the ".gam" files. A path without the leading
// "\" (or "/") counts from the device's root and is given the "\".
// The path is UTF-8; its letters are lowered as the screen lowers text
// (QString::toLower), and bytes that are not UTF-8 are kept as they are.
std::string gameSavePath(std::string_view chosenPath);

// Games recorded by other programs, which the browser lists for loading
// beside the saved games and the Load command reads as PGN.
inline constexpr std::string_view PgnFileExtension = ".pgn";

// Whether the path names a PGN file: it ends in ".pgn" in any case of its
// letters.
bool isPgnFilePath(std::string_view path);

}  // namespace torvex
