#include <cstdint>
#include <cstdio>
#include <string>

#include "cli_arguments.h"
#include "cli_commands.h"
#include "engine/fen.h"
#include "engine/game_state.h"
#include "engine/search.h"
#include "records/position_rules.h"

namespace torvex::cli {

namespace {

// Depth 7 takes seconds, depth 8 a minute or more; the game itself searches
// at most 6.
constexpr int MaxDepth = 7;

void printUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: torvex-cli search [--fen FEN] [--depth N] [--seed S]\n"
                 "  Searches FEN (default: the starting position) for its side to move as the\n"
                 "  computer does, N full plies deep (1..%d, default 5; deeper would take\n"
                 "  minutes), with the aspiration windows drawn from seed S (default: the\n"
                 "  millisecond clock). Prints\n"
                 "  'bestmove h2e2 score S nodes N' ('bestmove none' when the side to move\n"
                 "  has no legal move); nodes counts the full-width and capture search nodes.\n"
                 "  FEN must give the side to move and be a position the game accepts.\n",
                 MaxDepth);
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "torvex-cli search: %s\n", message.c_str());
    printUsage(stderr);
    return 2;
}

}  // namespace

int runSearch(const Arguments& args)
{
    std::string fen = StartFen;
    long long depth = 5;
    long long seed = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (option != "--fen" && option != "--depth" && option != "--seed") {
            return usageError("unknown option '" + option + "'");
        }
        if (i + 1 >= args.size()) return usageError("missing value after " + option);
        const std::string& value = args[++i];
        if (option == "--fen") {
            fen = value;
        } else if (option == "--depth") {
            if (!parseWhole(value, 1, MaxDepth, depth))
                return usageError("the depth must be a whole number from 1 to 7");
        } else if (!parseWhole(value, 0, UINT32_MAX, seed)) {
            return usageError("the seed must be a whole number from 0 to 4294967295");
        }
    }

    static GameState state;  // large; kept off the stack
    if (const std::string refusal = interop::readGamePosition(state, fen); !refusal.empty())
        return usageError(refusal);
    state.turnStatus = TurnStatus::ComputerToMove;  // the computer is to move: its repetition rule applies
    if (seed >= 0) setFixedSearchSeed(static_cast<std::uint32_t>(seed));

    SearchLimits limits;
    limits.depth = static_cast<std::int16_t>(depth);
    const SearchResult result = think(state, limits);

    char best[5] = "none";
    if (state.bestFrom != NoMove) formatIccs(state.bestFrom, state.bestTo, best);
    std::printf("bestmove %s score %d nodes %llu\n", best, result.score,
                static_cast<unsigned long long>(result.nodes));
    return 0;
}

}  // namespace torvex::cli
