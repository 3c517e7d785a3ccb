#include <cstdio>

#include "cli_commands.h"

namespace torvex::cli {

int runSearch(const Arguments&)
{
    std::fprintf(stderr, "torvex-cli: search is not built yet\n");
    return 2;
}

}  // namespace torvex::cli
