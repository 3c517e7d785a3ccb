#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include "cli_arguments.h"
#include "cli_commands.h"
#include "engine/fen.h"
#include "engine/game_moves.h"
#include "engine/game_state.h"
#include "engine/move_generation.h"
#include "engine/perft.h"
#include "records/position_rules.h"

namespace torvex::cli {

namespace {

// Depth 5 from the starting position counts 133 million positions in seconds;
// each ply deeper takes some forty times as long.
constexpr int MaxDepth = 5;

void printUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: torvex-cli perft [--fen FEN] --depth N\n"
                 "  Counts the positions N plies deep (0..%d, the deepest that finishes in\n"
                 "  seconds) from FEN (default: the starting position), one line per root\n"
                 "  move in ICCS coordinates and a last line 'total N'. FEN must give the\n"
                 "  side to move and be a position the game accepts.\n",
                 MaxDepth);
}

int usageError(const char* message)
{
    std::fprintf(stderr, "torvex-cli perft: %s\n", message);
    printUsage(stderr);
    return 2;
}

}  // namespace

int runPerft(const Arguments& args)
{
    std::string fen = StartFen;
    int depth = -1;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (option != "--fen" && option != "--depth")
            return usageError(("unknown option '" + option + "'").c_str());
        if (i + 1 >= args.size()) return usageError(("missing value after " + option).c_str());
        const std::string& value = args[++i];
        if (option == "--fen") {
            fen = value;
        } else {
            long long parsed = 0;
            if (!parseWhole(value, 0, MaxDepth, parsed))
                return usageError("the depth must be a whole number from 0 to 5");
            depth = static_cast<int>(parsed);
        }
    }
    if (depth < 0) return usageError("--depth is required");

    static GameState state;  // large; kept off the stack
    if (const std::string refusal = interop::readGamePosition(state, fen); !refusal.empty())
        return usageError(refusal.c_str());
    state.turnStatus = TurnStatus::HumanToMove;  // a human to move: the repetition rule is off
    preparePerft(state);
    if (depth == 0) {
        std::printf("total 1\n");
        return 0;
    }

    // The root moves one by one, each played on the game board with the
    // count below it.
    generateMoves(state);
    const int rootCount = state.moveEnd[0] - state.moveStart[0];
    const auto rootMoves = std::make_unique<MoveEntry[]>(static_cast<std::size_t>(rootCount));
    std::copy(state.moves + state.moveStart[0], state.moves + state.moveEnd[0], rootMoves.get());
    std::uint64_t total = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(rootCount); ++i) {
        const MoveEntry move = rootMoves[i];
        playMove(state, move.from, move.to, false);
        switchSides(state);
        state.turnStatus = TurnStatus::HumanToMove;
        preparePerft(state);
        const std::uint64_t count = perft(state, depth - 1);
        Square from;
        Square to;
        takeBack(state, from, to);
        state.turnStatus = TurnStatus::HumanToMove;
        char name[5];
        formatIccs(move.from, move.to, name);
        std::printf("%s %llu\n", name, static_cast<unsigned long long>(count));
        total += count;
    }
    std::printf("total %llu\n", static_cast<unsigned long long>(total));
    return 0;
}

}  // namespace torvex::cli
