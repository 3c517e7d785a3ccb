// Moves as most Xiangqi players write them: the piece, the file it stands on
// counted from the mover's right (1-9), forward, back or across, and a number
// that is the target file or, for a piece moving straight along its file, the
// number of points. Two pieces of a kind on one file are told apart by their
// place (front, rear, middle, or an ordinal from the front) instead of, or
// beside, the file. WXF's letters ("C2.5") and the Chinese characters
// ("炮二平五") are two spellings of this one form.
#pragma once

#include <string>

#include "engine/game_state.h"
#include "records/engine_position.h"

namespace torvex::interop {

enum class FileDirection { Forward, Back, Across };

// Which of the pieces of the named kind on one file moves.
enum class FilePlace {
    Any,       // the only one on the file that can make the move
    Front,     // the one nearest the opponent
    Rear,      // the one nearest the mover
    WxfFront,  // WXF's "+": the front one, or the second from the front when four or more stand there
    WxfRear,   // WXF's "-": the rear one, or the second from the rear when four or more stand there
    Middle,    // the middle one of three or five
    Ordinal,   // the ordinal-th from the front
};

struct FileMove {
    PieceKind kind = Pawn;
    int file = 0;  // the mover's file number 1-9, or 0 when only the place names the piece
    FilePlace place = FilePlace::Any;
    int ordinal = 0;  // with FilePlace::Ordinal, 1 is the front one
    FileDirection direction = FileDirection::Forward;
    int number = 0;  // 1-9: the target file, or the points moved along the file
};

// Finds the legal move of the side to move that the description names; false
// with the reason otherwise.
bool findFileMove(GameState& state, const FileMove& written, BoardMove& move, std::string& reason);

// Full-width letters, digits and signs as their ASCII forms, the ideographic
// space dropped, the dashes and the minus sign as "-"; other text unchanged.
std::string narrowFullWidth(const std::string& utf8);

}  // namespace torvex::interop
