// Chinese notation: "炮二平五", "马８进７", "前卒进１", "後炮平四". The piece in
// simplified or traditional characters (车車俥, 马馬傌, 相象, 仕士, 帅帥将將,
// 炮砲包, 兵卒), the file as a Chinese numeral or a digit (ASCII or
// full-width, whatever the side), 进/進 forward, 退 back, 平 across, and the
// target. Tandem pieces: 前, 后/後 or 中 before the piece or in place of the
// file ("車前平三"), 一 to 五 from the front for many pawns on one file, and
// the file after the place when two files hold them ("前兵七进一", "前七进一").
#pragma once

#include <string>

#include "records/file_notation.h"

namespace torvex::interop {

// Whether the UTF-8 text has the form of a Chinese move; reads it into
// written if so.
bool readChineseMove(const std::string& text, FileMove& written);

// The PGN result ("1-0", "0-1", "1/2-1/2") that a Chinese record's last word
// gives (红胜, 黑胜, 和棋 and their traditional forms), or nullptr.
const char* chineseResult(const std::string& word);

}  // namespace torvex::interop
