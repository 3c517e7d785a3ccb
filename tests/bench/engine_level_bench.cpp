// Each level above "Hard" over 200 positions of play: how long the hosted
// engine's answer takes through the client, pipes and checks included. The
// 99th percentile must stay within the level's move time plus 150 ms. Needs
// fairy-stockfish; a target of its own, as it runs for several minutes.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/bench/played_positions.h"
#include "uciengine/engine_program.h"
#include "uciengine/uci_engine.h"

namespace torvex::uci {
namespace {

constexpr long long AllowedOverMs = 150;

void EngineLevelsOver200Positions(benchmark::State& run)
{
    if (findEngineProgram("", std::getenv("PATH")).empty()) {
        run.SkipWithError("fairy-stockfish is not installed");
        return;
    }
    const std::vector<std::string> fens = playedPositions(200);
    UciEngine engine;
    for (auto _ : run) {
        for (const EngineLevel& level : EngineLevels) {
            std::vector<long long> times;
            for (const std::string& fen : fens) {
                GamePosition position;
                position.fen = fen;
                const auto began = Clock::now();
                const EngineAnswer answer = engine.bestMove(position, level);
                times.push_back(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - began).count());
                if (answer.kind != EngineAnswer::Kind::Move) {
                    run.SkipWithError(answer.reason.c_str());
                    return;
                }
            }
            std::sort(times.begin(), times.end());
            const long long p99 = times[times.size() * 99 / 100 - 1];
            const long long limit = level.moveMilliseconds + AllowedOverMs;
            long long sum = 0;
            for (const long long ms : times) sum += ms;
            const double mean = static_cast<double>(sum) / static_cast<double>(times.size());
            run.counters[std::string(level.name) + "_p99_ms"] = static_cast<double>(p99);
            std::printf(
                "%-12s %zu positions: 99th percentile %lld ms (limit %lld ms: %s), mean %.0f ms, slowest "
                "%lld ms\n",
                level.name, times.size(), p99, limit, p99 <= limit ? "within" : "OVER", mean, times.back());
        }
    }
}

BENCHMARK(EngineLevelsOver200Positions)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace torvex::uci
