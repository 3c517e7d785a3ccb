// What the subcommands of torvex-cli share in reading their arguments.
#pragma once

#include <string>

namespace torvex::cli {

// Reads the whole of text as a decimal number into value; returns whether it
// was one, with nothing after it, from low to high.
bool parseWhole(const std::string& text, long long low, long long high, long long& value);

}  // namespace torvex::cli
