// Saving and loading ".gam" files on the desktop's file system. Nothing is
// ever half-saved or half-loaded: a save replaces the old file only once the
// new one is complete, and a load changes the game only once the whole file
// has been read and checked.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "savegame/game_file_result.h"
#include "savegame/saved_game.h"

namespace torvex {

// Every saved game ends in this, and the browser lists only files that do.
inline constexpr std::string_view GameFileExtension = ".gam";

// Writes `text` to a new temporary file of its own beside `path` (created
// exclusively, never through a link, flushed to the disk) and then renames
// it into the place of `path`. Saved only when every step succeeded;
// otherwise CantCreate, with `path` as it was and no temporary file left.
// Only a regular file at `path` is ever replaced.
// Before it writes, the folder is rid of the temporary files that saves of
// processes no longer running left behind.
GameFileResult saveGameFile(const std::filesystem::path& path, std::string_view text);
// The same for the entry `name` of the open folder `folder` (a folder opened
// from a root one name at a time): the file is written in that folder and
// nowhere else, whatever happens to paths meanwhile.
GameFileResult saveGameFileAt(int folder, const std::string& name, std::string_view text);

GameFileResult saveGame(const std::filesystem::path& path, const GameState& state, const GameClock& clock,
                        std::int16_t searchDepth, SaveSource source);
GameFileResult saveGameAt(int folder, const std::string& name, const GameState& state, const GameClock& clock,
                          std::int16_t searchDepth, SaveSource source);

struct GameFileContents {
    GameFileResult result;
    std::optional<SavedGame> game;  // present exactly when result is Loaded
};

// Reads and checks a file without touching any game: CantOpen when it
// cannot be opened or read or is not a regular file (a pipe or device is
// refused at once, never waited on), InvalidType when it is not a playable
// game.
GameFileContents readGameFile(const std::filesystem::path& path);
// The same for the entry `name` of the open folder `folder`.
GameFileContents readGameFileAt(int folder, const std::string& name);

// readGameFile, then on Loaded the game, clock and difficulty take the
// file's values; on any other result nothing changes.
GameFileResult loadGame(const std::filesystem::path& path, GameState& state, GameClock& clock,
                        std::int16_t& searchDepth);

}  // namespace torvex
