#include <cstdio>
#include <cstring>

#include "cli_commands.h"
#include "cli_interop_commands.h"

namespace {

// The release, as the game prints it; packaging/check-manuals compares it with the project's.
constexpr const char* CliVersion = "1.0";

}  // namespace

int main(int argc, char** argv)
{
    using namespace torvex::cli;
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: torvex-cli perft|search|selfplay|uci|ucci|xboard|export|import [options]  "
                     "(--help for each)\n");
        return 2;
    }
    if (std::strcmp(argv[1], "--version") == 0 || std::strcmp(argv[1], "-v") == 0) {
        std::printf("torvex-cli %s\n", CliVersion);
        return 0;
    }
    // Every command's usage, each printed by the command itself.
    if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0 ||
        std::strcmp(argv[1], "help") == 0) {
        const Arguments help{"--help"};
        std::printf(
            "usage: torvex-cli perft|search|selfplay|uci|ucci|xboard|export|import [options]\n"
            "       torvex-cli --help | --version\n\n");
        int (*const commands[])(const Arguments&) = {runPerft,    runSearch,     runSelfplay, runUciMode,
                                                     runUcciMode, runXboardMode, runExport,   runImport};
        for (const auto command : commands) {
            if (command != runPerft) std::printf("\n");
            if (command(help) != 0) return 1;
        }
        return 0;
    }
    const Arguments args(argv + 2, argv + argc);
    if (std::strcmp(argv[1], "perft") == 0) return runPerft(args);
    if (std::strcmp(argv[1], "search") == 0) return runSearch(args);
    if (std::strcmp(argv[1], "selfplay") == 0) return runSelfplay(args);
    if (std::strcmp(argv[1], "uci") == 0) return runUciMode(args);
    if (std::strcmp(argv[1], "ucci") == 0) return runUcciMode(args);
    if (std::strcmp(argv[1], "xboard") == 0) return runXboardMode(args);
    if (std::strcmp(argv[1], "export") == 0) return runExport(args);
    if (std::strcmp(argv[1], "import") == 0) return runImport(args);
    std::fprintf(stderr, "torvex-cli: unknown command '%s'\n", argv[1]);
    return 2;
}
