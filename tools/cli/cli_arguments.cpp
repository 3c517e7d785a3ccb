#include "cli_arguments.h"

#include <cstdlib>

namespace torvex::cli {

bool parseWhole(const std::string& text, long long low, long long high, long long& value)
{
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end != text.c_str() && *end == '\0' && value >= low && value <= high;
}

}  // namespace torvex::cli
