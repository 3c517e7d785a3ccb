/*
 * Reads whole decimal numbers within bounds and makes control bytes visible in text that is
 * echoed; the functions keep no state.
 */
#include "records/record_text.h"

#include <cstdlib>
#include <limits>

namespace torvex::interop {

bool readNumber(const std::string& text, long long& value)
{
    return readNumber(text, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(),
                      value);
}

bool readNumber(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty() || text.size() > 19) return false;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // strtoll must have stopped at the very end, so "12x" or a NUL inside the text is refused. The
    // caller's value changes only on success.
    if (end != text.c_str() + text.size() || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

std::string printable(const std::string& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
        // Where char is signed, UTF-8 bytes are negative and would pass for control bytes without
        // the cast.
        const unsigned char byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            shown += "\\x";
            shown += digits[byte >> 4];
            shown += digits[byte & 0xF];
        } else {
            shown += c;
        }
    }
    return shown;
}

}  // namespace torvex::interop
