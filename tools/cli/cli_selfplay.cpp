#include <chrono>
#include <cstdint>
#include <cstdio>
#include <string>

#include "cli_arguments.h"
#include "cli_commands.h"
#include "engine/game_moves.h"
#include "engine/game_state.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/setup_rules.h"

namespace torvex::cli {

namespace {

void printUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: torvex-cli selfplay [--games N] [--depth D] [--seed S] [--max-plies P]\n"
                 "  The computer plays N games (default 10) against itself from the starting\n"
                 "  position, Light first, searching D full plies (1..8, default 3). Seed S\n"
                 "  (default 1) fixes every search of the run. A game still going after P\n"
                 "  plies (default 300) is cut off. Prints one line per game and a last line\n"
                 "  'light W dark W cut C'.\n");
}

int usageError(const std::string& message)
{
    std::fprintf(stderr, "torvex-cli selfplay: %s\n", message.c_str());
    printUsage(stderr);
    return 2;
}

// Every search of a run gets the next seed of one sequence, so the games
// differ from each other and the run as a whole repeats exactly.
SearchRandom seedSequence;

std::uint32_t nextGameSeed()
{
    const auto high = static_cast<std::uint32_t>(seedSequence.next());
    return high << 15 | static_cast<std::uint32_t>(seedSequence.next());
}

enum class Outcome { LightWon, DarkWon, CutOff };

struct GameResult {
    Outcome outcome;
    int plies;
};

// One game through the game's own operations, as the thinking thread plays a
// move; both sides are the computer, so the repetition rule binds both.
GameResult playOneGame(GameState& state, const SearchLimits& limits, int maxPlies)
{
    newGame(state, false, true);
    for (int plies = 0; plies < maxPlies;) {
        const auto mover = static_cast<Side>(state.sideToMove);
        const Outcome moverWins = mover == Light ? Outcome::LightWon : Outcome::DarkWon;
        const Outcome moverLoses = mover == Light ? Outcome::DarkWon : Outcome::LightWon;
        state.turnStatus = TurnStatus::ComputerToMove;
        think(state, limits);
        if (state.bestFrom == NoMove) return {moverLoses, plies};
        const bool kingTaken = playMove(state, state.bestFrom, state.bestTo, true);
        switchSides(state);
        ++plies;
        state.turnStatus = TurnStatus::ComputerToMove;
        if (kingTaken || !hasLegalMove(state)) return {moverWins, plies};
    }
    return {Outcome::CutOff, maxPlies};
}

}  // namespace

int runSelfplay(const Arguments& args)
{
    long long games = 10;
    long long depth = 3;
    long long seed = 1;
    long long maxPlies = 300;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& option = args[i];
        if (option == "--help" || option == "-h") {
            printUsage(stdout);
            return 0;
        }
        if (i + 1 >= args.size()) return usageError("missing value after " + option);
        const std::string& value = args[++i];
        bool valid;
        if (option == "--games") {
            valid = parseWhole(value, 1, 100000, games);
        } else if (option == "--depth") {
            valid = parseWhole(value, 1, 8, depth);
        } else if (option == "--seed") {
            valid = parseWhole(value, 0, UINT32_MAX, seed);
        } else if (option == "--max-plies") {
            valid = parseWhole(value, 1, 100000, maxPlies);
        } else {
            return usageError("unknown option '" + option + "'");
        }
        if (!valid) return usageError("bad value '" + value + "' for " + option);
    }

    static GameState state;  // large; kept off the stack
    SearchLimits limits;
    limits.depth = static_cast<std::int16_t>(depth);
    seedSequence.seed(static_cast<std::uint32_t>(seed));
    setSearchSeedSource(&nextGameSeed);

    int lightWins = 0;
    int darkWins = 0;
    int cutOff = 0;
    const auto began = std::chrono::steady_clock::now();
    for (long long game = 1; game <= games; ++game) {
        const GameResult result = playOneGame(state, limits, static_cast<int>(maxPlies));
        const char* text = "cut off";
        switch (result.outcome) {
            case Outcome::LightWon:
                ++lightWins, text = "Light won";
                break;
            case Outcome::DarkWon:
                ++darkWins, text = "Dark won";
                break;
            case Outcome::CutOff:
                ++cutOff;
                break;
        }
        std::printf("game %lld: %s after %d plies\n", game, text, result.plies);
        std::fflush(stdout);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    setSearchSeedSource(nullptr);
    std::printf("time %.1f s\n", seconds);
    std::printf("light %d dark %d cut %d\n", lightWins, darkWins, cutOff);
    return 0;
}

}  // namespace torvex::cli
