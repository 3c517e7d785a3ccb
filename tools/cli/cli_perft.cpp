#include <cstdio>

#include "cli_commands.h"

namespace torvex::cli {

int runPerft(const Arguments&)
{
    std::fprintf(stderr, "torvex-cli: perft is not built yet\n");
    return 2;
}

}  // namespace torvex::cli
