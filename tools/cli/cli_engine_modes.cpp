#include <cstdio>
#include <iostream>

#include "cli_interop_commands.h"
#include "tools/cli/interop/protocols.h"

namespace torvex::cli {

namespace {

int engineMode(const char* name, const Arguments& args, int (*run)())
{
    if (!args.empty()) {
        if (args[0] == "--help" || args[0] == "-h") {
            std::printf(
                "usage: torvex-cli %s\n"
                "  Plays as an engine for a Xiangqi GUI, speaking its protocol on standard\n"
                "  input and output until 'quit'.\n",
                name);
            return 0;
        }
        std::fprintf(stderr, "torvex-cli %s: takes no options ('%s')\n", name, args[0].c_str());
        return 2;
    }
    // The GUI reads each line as soon as it is written.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    return run();
}

}  // namespace

int runUciMode(const Arguments& args)
{
    return engineMode("uci", args,
                      [] { return interop::runUciEngine(std::cin, std::cout, interop::UciDialect::Uci); });
}

int runUcciMode(const Arguments& args)
{
    return engineMode("ucci", args,
                      [] { return interop::runUciEngine(std::cin, std::cout, interop::UciDialect::Ucci); });
}

int runXboardMode(const Arguments& args)
{
    return engineMode("xboard", args, [] { return interop::runXboardEngine(std::cin, std::cout); });
}

}  // namespace torvex::cli
