// The computer's search as it runs in the game: one full think per iteration
// from a fresh game state, fixed seed, depths 3 to 6. Reports nodes (calls of
// alphaBeta and quiesce) per search and per second; the time per move is the
// benchmark's own time. The node count of a position, depth and seed is a
// fingerprint of the search: speed work must leave it unchanged.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/fen.h"
#include "engine/game_state.h"
#include "engine/search.h"
#include "engine/search_random.h"

namespace torvex {
namespace {

struct BenchPosition {
    const char* name;
    const char* fen;
};

constexpr BenchPosition positions[] = {
    {"Start", StartFen},
    {"CentralCannon", "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1"},
    {"Opening", "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1"},
    {"Middle16", "1rbakabr1/9/7c1/p1p1C3p/6pn1/2P6/P3P1P1P/6N2/9/R1BAKAB1R w - - 0 1"},
    {"Middle24", "2bakabr1/C8/4c4/1rp5p/9/2P3p2/P3P1n1P/4B1N2/R8/2BAKA2R w - - 0 1"},
    {"Middle36", "2baka1r1/6C2/4b4/2p5p/9/2PR5/r3P1p1P/4c1N2/9/3AKA2R w - - 0 1"},
};

constexpr std::uint32_t BenchSeed = 1;

void searchPosition(benchmark::State& run, const BenchPosition& position, std::int16_t depth)
{
    setFixedSearchSeed(BenchSeed);
    searchDepth = depth;
    std::uint64_t nodes = 0;
    std::int16_t score = 0;
    std::string move;
    for (auto _ : run) {
        run.PauseTiming();
        // A fresh state each time: the previous search's line and lengths
        // would change the next one's ordering.
        auto state = std::make_unique<GameState>();
        readFen(*state, position.fen);
        state->turnStatus = torvex::TurnStatus::ComputerToMove;
        run.ResumeTiming();

        Search search(*state);
        score = search.think();
        nodes = search.stats.nodes;
        benchmark::DoNotOptimize(state->bestFrom);

        run.PauseTiming();
        char text[5] = "none";
        if (state->bestFrom != NoMove) formatIccs(state->bestFrom, state->bestTo, text);
        move = text;
        state.reset();
        run.ResumeTiming();
    }
    run.counters["nodes"] = static_cast<double>(nodes);
    run.counters["nps"] =
        benchmark::Counter(static_cast<double>(nodes), benchmark::Counter::kIsIterationInvariantRate);
    run.SetLabel(move + " score " + std::to_string(score));
    searchDepth = 5;
    setSearchSeedSource(nullptr);
}

bool registerSearchBenchmarks()
{
    for (const BenchPosition& position : positions) {
        for (std::int16_t depth = 3; depth <= 6; ++depth) {
            const std::string name =
                std::string("Search/") + position.name + "/depth:" + std::to_string(depth);
            benchmark::RegisterBenchmark(
                name.c_str(),
                [&position, depth](benchmark::State& run) { searchPosition(run, position, depth); })
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime()
                ->MinTime(depth >= 6 ? 2.0 : 0.3);
        }
    }
    return true;
}

const bool registered = registerSearchBenchmarks();

}  // namespace
}  // namespace torvex
