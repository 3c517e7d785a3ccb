// What the subcommands of torvex-cli share in reading their arguments.
#pragma once

#include <string>

namespace torvex::cli {

// The position the subcommands start from when no FEN is given.
inline constexpr const char* startFen =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

// Reads the whole of text as a decimal number into value; returns whether it
// was one, with nothing after it, from low to high.
bool parseWhole(const std::string& text, long long low, long long high, long long& value);

}  // namespace torvex::cli
