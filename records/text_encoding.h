// Game records arrive as UTF-8 or, from older Chinese programs, as GBK.
// The readers work on UTF-8 only, so a file is turned into UTF-8 once,
// before anything reads it.
#pragma once

#include <string>

namespace torvex::interop {

// What a text was: well-formed UTF-8 or GBK, or one of them with bytes that
// fit neither (each kept as U+FFFD, the replacement character).
enum class TextEncoding { Utf8, Gbk, DamagedUtf8, DamagedGbk };

// The text as UTF-8, without a byte-order mark: unchanged when it is UTF-8
// already, decoded by the system's iconv when it is GBK (read as GB18030,
// which holds all of GBK). A text that is neither is read as the one its
// well-formed characters favour, so a stray byte in a comment or a tag
// spoils only itself and the moves still read. The ideographic space, the
// full-width digits and the full-width full stop become their ASCII forms,
// so that moves and move numbers written with them ("１．炮二平五　马８进７")
// read as words. Returns which it was.
TextEncoding decodeToUtf8(std::string& text);

// Whether the bytes are well-formed UTF-8.
bool isUtf8(const std::string& text);

}  // namespace torvex::interop
