// The time limit as a GUI sets it with "go movetime 1000", over 200 positions
// of play: how long the answer takes (it must come within 1,020 ms every
// time) and whether the depth completed is at least that of the deepest
// fixed-depth search of the game that finishes in under a second there. The
// second is checked by running the game's search one depth deeper than the
// timed search reached: it must not finish within the second either.
// A target of its own: its one benchmark runs for several minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/fen.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "records/engine_position.h"
#include "tests/bench/played_positions.h"
#include "tools/cli/interop/timed_search.h"

namespace torvex::interop {
namespace {

using Clock = std::chrono::steady_clock;
constexpr auto MoveTime = std::chrono::milliseconds(1000);
constexpr long long AllowedMs = 1020;

// Whether the game's own search to `depth` finishes within the time limit.
bool fixedDepthFinishesInTime(const std::string& fen, int depth)
{
    auto state = std::make_unique<GameState>();
    readFen(*state, fen.c_str());
    state->turnStatus = TurnStatus::ComputerToMove;
    searchDepth = static_cast<std::int16_t>(depth);
    setFixedSearchSeed(1);
    std::atomic<bool> done{false};
    std::thread watch([&state, &done] {
        // Stops a search that has already missed the second, so that a much
        // deeper one does not run for minutes.
        const auto deadline = Clock::now() + MoveTime + std::chrono::milliseconds(50);
        while (!done.load() && Clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        state->abortSearch.store(1);
    });
    // think clears the stop request when it starts; the watcher sets it later.
    const auto began = Clock::now();
    Search search(*state);
    search.think();
    const auto took = Clock::now() - began;
    done.store(true);
    watch.join();
    return took < MoveTime;
}

void MovetimeOver200Positions(benchmark::State& run)
{
    const std::vector<std::string> fens = playedPositions(200);
    long long slowest = 0, totalMs = 0, late = 0, shallow = 0, alwaysShallow = 0, depthSum = 0;
    int minDepth = 99, maxDepth = 0;
    for (auto _ : run) {
        for (const std::string& fen : fens) {
            EnginePosition position;
            std::string reason;
            position.setFen(fen, reason);
            setFixedSearchSeed(1);
            TimedSearch search;
            SearchLimits limits;
            limits.hardTime = MoveTime;
            const auto began = Clock::now();
            const SearchOutcome outcome = search.run(position.state(), limits);
            const long long ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count();
            slowest = std::max(slowest, ms);
            totalMs += ms;
            late += ms > AllowedMs;
            depthSum += outcome.depth;
            minDepth = std::min(minDepth, outcome.depth);
            maxDepth = std::max(maxDepth, outcome.depth);
            const bool deeperFits =
                outcome.depth < DeepestIteration && fixedDepthFinishesInTime(fen, outcome.depth + 1);
            shallow += deeperFits;
            if (ms > AllowedMs || deeperFits)
                std::printf("%s: %lld ms, depth %d%s\n", fen.c_str(), ms, outcome.depth,
                            deeperFits ? " (a fixed depth one deeper finished in under a second)" : "");
            // Where the deeper search ends close to the second, the clock's
            // noise decides either way: both are run twice more, and only a
            // shortfall every time counts as one.
            int shortfalls = deeperFits;
            for (int again = 0; again < 2 && deeperFits; ++again) {
                EnginePosition retry;
                retry.setFen(fen, reason);
                setFixedSearchSeed(1);
                TimedSearch second;
                const int depth = second.run(retry.state(), limits).depth;
                shortfalls += depth < DeepestIteration && fixedDepthFinishesInTime(fen, depth + 1);
            }
            if (deeperFits) std::printf("  again: short %d of 3 times\n", shortfalls);
            alwaysShallow += shortfalls == 3;
        }
    }
    const double count = static_cast<double>(fens.size());
    run.counters["positions"] = count;
    run.counters["slowest_ms"] = static_cast<double>(slowest);
    run.counters["mean_ms"] = static_cast<double>(totalMs) / count;
    run.counters["over_1020ms"] = static_cast<double>(late);
    run.counters["mean_depth"] = static_cast<double>(depthSum) / count;
    run.counters["min_depth"] = minDepth;
    run.counters["max_depth"] = maxDepth;
    run.counters["shallower_than_fixed"] = static_cast<double>(shallow);
    run.counters["shallower_every_time"] = static_cast<double>(alwaysShallow);
    std::printf(
        "movetime 1000 over %zu positions: slowest %lld ms, mean %.1f ms, %lld over 1020 ms; depth %d..%d "
        "(mean %.2f); %lld positions where a fixed-depth search one deeper finished in under a second, %lld "
        "of "
        "them in all three tries\n",
        fens.size(), slowest, static_cast<double>(totalMs) / count, late, minDepth, maxDepth,
        static_cast<double>(depthSum) / count, shallow, alwaysShallow);
    setSearchSeedSource(nullptr);
}

BENCHMARK(MovetimeOver200Positions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace torvex::interop
