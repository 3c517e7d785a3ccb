// The subcommands of torvex-cli; each gets the arguments after its name.
#pragma once

#include <string>
#include <vector>

namespace torvex::cli {

using Arguments = std::vector<std::string>;

int runPerft(const Arguments& args);
int runSearch(const Arguments& args);
int runSelfplay(const Arguments& args);

}  // namespace torvex::cli
