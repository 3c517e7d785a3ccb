#include "tools/cli/interop/protocol_text.h"

#include <cstdint>
#include <limits>

#include <cstdlib>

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

std::string pvText(const std::vector<BoardMove>& pv)
{
    std::string text;
    for (const BoardMove& move : pv) text += (text.empty() ? "" : " ") + coordinateMove(move);
    return text;
}

}  // namespace torvex::interop
