#include <cstdio>

#include "cli_commands.h"

namespace torvex::cli {

int runSelfplay(const Arguments&)
{
    std::fprintf(stderr, "torvex-cli: selfplay is not built yet\n");
    return 2;
}

}  // namespace torvex::cli
