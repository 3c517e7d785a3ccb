#include <benchmark/benchmark.h>

// Replaced by the real benchmarks.
static void Placeholder(benchmark::State& state)
{
    for (auto _ : state) benchmark::DoNotOptimize(state.iterations());
}
BENCHMARK(Placeholder);
