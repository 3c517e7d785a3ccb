#include "tools/cli/interop/protocol_text.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace torvex::interop {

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
