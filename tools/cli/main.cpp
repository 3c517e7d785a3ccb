#include <cstdio>
#include <cstring>

#include "cli_commands.h"

int main(int argc, char** argv)
{
    using namespace torvex::cli;
    if (argc < 2) {
        std::fprintf(stderr, "usage: torvex-cli perft|search|selfplay [options]  (--help for each)\n");
        return 2;
    }
    // Every command's usage, each printed by the command itself.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0) {
        const Arguments help{"--help"};
        std::printf("usage: torvex-cli perft|search|selfplay [options]\n\n");
        runPerft(help);
        std::printf("\n");
        runSearch(help);
        std::printf("\n");
        return runSelfplay(help);
    }
    const Arguments args(argv + 2, argv + argc);
    if (std::strcmp(argv[1], "perft") == 0) return runPerft(args);
    if (std::strcmp(argv[1], "search") == 0) return runSearch(args);
    if (std::strcmp(argv[1], "selfplay") == 0) return runSelfplay(args);
    std::fprintf(stderr, "torvex-cli: unknown command '%s'\n", argv[1]);
    return 2;
}
