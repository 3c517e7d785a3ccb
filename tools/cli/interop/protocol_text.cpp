#include "tools/cli/interop/protocol_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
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
    if (end != text.c_str() + text.size() || parsed < low || parsed > high) return false;
    value = parsed;
    return true;
}

bool readLimit(const std::string& text, long long& value)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (!text.empty() && (text[0] == '-' || text[0] == '+')) i = 1;
    if (i == text.size()) return false;
    long long magnitude = 0;
    for (; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < '0' || c > '9') return false;
        // Past the cap the digits still have to be digits, but add nothing.
        if (magnitude < MaxLimitValue) magnitude = std::min(MaxLimitValue, magnitude * 10 + (c - '0'));
    }
    value = negative ? -magnitude : magnitude;
    return true;
}

long long saturatedProduct(long long a, long long b)
{
    if (a <= 0 || b <= 0) return 0;
    if (a > MaxLimitValue / b) return MaxLimitValue;
    return std::min(MaxLimitValue, a * b);
}

std::string printable(const std::string& text)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string shown;
    shown.reserve(text.size());
    for (const char c : text) {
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

bool equalIgnoringCase(const std::string& a, const std::string& b)
{
    const auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&lower](char x, char y) { return lower(x) == lower(y); });
}

std::string pvText(const std::vector<BoardMove>& pv)
{
    std::string text;
    for (const BoardMove& move : pv) text += (text.empty() ? "" : " ") + coordinateMove(move);
    return text;
}

}  // namespace torvex::interop
