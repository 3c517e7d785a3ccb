#include <benchmark/benchmark.h>

#include <cstdint>

#include "engine/game_state.h"
#include "engine/perft.h"
#include "engine/setup_rules.h"

namespace {

// Leaf positions per second of perft from the starting position: the speed of
// legal move generation with the exact rules.
void PerftFromStart(benchmark::State& state)
{
    static torvex::GameState game;
    torvex::newGame(game, false, true);
    game.turnStatus = torvex::TurnStatus::HumanToMove;
    const int depth = static_cast<int>(state.range(0));
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        torvex::preparePerft(game);
        leaves += torvex::perft(game, depth);
    }
    state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(PerftFromStart)->Arg(3)->Arg(4)->Unit(benchmark::kMillisecond);

// The same with the computer to move: every tested move also runs the
// repetition rule, as inside a search.
void PerftFromStartComputerToMove(benchmark::State& state)
{
    static torvex::GameState game;
    torvex::newGame(game, false, true);
    game.turnStatus = torvex::TurnStatus::ComputerToMove;
    std::uint64_t leaves = 0;
    for (auto _ : state) {
        torvex::preparePerft(game);
        leaves += torvex::perft(game, 4);
    }
    state.counters["leaves"] = benchmark::Counter(static_cast<double>(leaves), benchmark::Counter::kIsRate);
}
BENCHMARK(PerftFromStartComputerToMove)->Unit(benchmark::kMillisecond);

}  // namespace
