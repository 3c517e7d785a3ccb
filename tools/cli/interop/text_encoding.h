// Game records arrive as UTF-8 or, from older Chinese programs, as GBK.
// The readers work on UTF-8 only, so a file is turned into UTF-8 once,
// before anything reads it.
#pragma once

#include <string>

namespace torvex::interop {

enum class TextEncoding { Utf8, Gbk, Unknown };

// The text as UTF-8: unchanged (without a byte-order mark) when it is UTF-8
// already, decoded by the system's iconv when it is GBK (read as GB18030,
// which holds all of GBK). Bytes that are neither are kept as they are, so
// the ASCII parts of such a text still read. Returns which it was.
TextEncoding decodeToUtf8(std::string& text);

// Whether the bytes are well-formed UTF-8.
bool isUtf8(const std::string& text);

}  // namespace torvex::interop
