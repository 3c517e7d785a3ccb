// A record file read and one of its games imported: the one way in for
// `torvex-cli import` and the game's Load command, so that both take the
// same game from the same file and refuse it for the same reason.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "records/pgn_game.h"
#include "savegame/saved_game.h"

namespace torvex::interop {

// The most the game's Load command reads of a record file: collections of
// many games run to megabytes, and each game in them is small.
inline constexpr std::size_t MaxRecordFileBytes = std::size_t{16} << 20;

enum class RecordRead { Read, Missing, TooLarge, Refused };

// Whether a link at the file's name is followed (a path typed on the
// command line) or refused (an entry of the device's folders, which are
// walked without links).
enum class RecordLinks { Follow, Refuse };

// Reads the file `name` of the open folder `folder` (AT_FDCWD: a path),
// opened without waiting on a pipe or device: Read with its bytes in text
// and its identity, when it is a regular file of at most maxBytes; Missing
// when nothing stands there; TooLarge ("larger than 16 MB (16777216 bytes),
// the most an import reads") or otherwise Refused with the reason ("not a
// regular file", "cannot open: ...").
RecordRead readRecordFile(int folder, const std::string& name, RecordLinks links, std::size_t maxBytes,
                          std::string& text, struct stat& identity, std::string& reason);

// The games of a record file's text, pointing into it. The text is made
// UTF-8 first (decodeToUtf8); a FEN is one game, a PGN as many as
// splitPgnGames finds, and a text without any is one for the import to
// refuse with its reason.
struct RecordGames {
    std::vector<std::string_view> games;
    bool isFen = false;
};
RecordGames splitRecordText(std::string& text);

// Imports game `chosen` (1 the first, at most games.size()) as importText
// does; a refusal names the game ("game 2: ...") when there are several.
bool importRecordGame(const RecordGames& games, std::size_t chosen, SavedGame& game, std::string& reason,
                      ImportNotes* notes = nullptr);

}  // namespace torvex::interop
