// Saved games as PGN and back. A PGN game starts at the position before the
// first move of the game's record (a FEN tag when that is not the starting
// position), lists the record's moves in ICCS coordinates with their times as
// "%emt" comments, and ends with the result once the game is over. The game's
// clock, difficulty and a state of play that the moves do not show travel in
// tags of their own, so that an exported game imports as the same game.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "records/engine_position.h"
#include "savegame/saved_game.h"

namespace torvex::interop {

struct PgnTags {
    std::string event = "TORVEX game";
    std::string site = "?";
    std::string date = "????.??.??";
    std::string round = "-";
    std::string white = "Light";
    std::string black = "Dark";
};

// The position before the record's first move, found by taking the record
// back. False with the reason when the record does not lead to the game's
// position by legal moves.
bool recordStart(const SavedGame& game, std::string& fen, std::string& reason);

// The game position as a FEN.
std::string positionFen(const SavedGame& game);

// The game as PGN text, or an empty text and the reason.
std::string exportPgn(const SavedGame& game, const PgnTags& tags, std::string& reason);

// What an import could not keep or had to decide: how many moves the game
// has and how many of them the record keeps (the older ones are folded into
// the position), and whether its ranks count 1-10.
// On a refusal, briefReason is the reason without what the other rank count
// met: the move and what is wrong with it, for a screen with room for one
// sentence.
struct ImportNotes {
    std::size_t moves = 0;
    std::size_t kept = 0;
    bool ranksFromOne = false;
    std::string briefReason;
};

// A game read from PGN (the first game of the text) or from a FEN: on
// success the game to save, otherwise the reason, naming the move that failed.
bool importPgn(const std::string& text, SavedGame& game, std::string& reason, ImportNotes* notes = nullptr);
bool importFen(const std::string& fen, SavedGame& game, std::string& reason);

// The most an import reads: 1 MB, as much as the game reads of a ".gam" file.
inline constexpr std::size_t MaxImportBytes = 1 << 20;

// Whether the text, after leading blanks, is one line that begins with a FEN
// board (ten ranks of piece letters and digits); a PGN never does.
bool looksLikeFen(const std::string& text);

// The game in the text of a file or a command line, PGN or FEN by what it
// holds. A UTF-8 byte order mark is skipped; an empty text, or one larger
// than MaxImportBytes, is refused.
bool importText(std::string text, SavedGame& game, std::string& reason, ImportNotes* notes = nullptr);

}  // namespace torvex::interop
