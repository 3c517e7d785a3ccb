// What `torvex-cli import` needs for files of many games: its options,
// the name each game's file gets, and writing every game into a folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "cli_commands.h"

namespace torvex::cli {

struct ImportRequest {
    std::string source;     // a PGN or FEN file, or a FEN
    std::string out;        // the ".gam" to write, unless allFolder is given
    long long game = 0;     // --game N: the game to take, 1 the first; 0 when not given
    std::string allFolder;  // --all FOLDER: every game, one file each
};

// Reads `SOURCE OUT [--game N]` or `SOURCE --all FOLDER`; false with what is
// wrong.
bool readImportRequest(const Arguments& args, ImportRequest& request, std::string& error);

// The file name a game gets in a folder of imported games: the players and
// the date from its tags (Red for White, as Chinese records write it), lower case, signs as "-", ".gam" added
// ("game.gam" when the tags say nothing).
std::string gameFileName(std::string_view game);

// Imports each game into its own file in folder (made if missing), under a
// name that no file there has (names match without regard to case, as on
// the device), so nothing is overwritten; a game that is refused is named
// with its reason and the others are still written. Returns the exit status:
// 0 when every game was written.
int importAllGames(const std::vector<std::string_view>& games, const std::string& source,
                   const std::filesystem::path& folder);

}  // namespace torvex::cli
