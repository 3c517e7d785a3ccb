// The benchmark program: runs the benchmarks chosen on the command line, then
// ends Qt, if a benchmark started it, while the program is still whole.
#include <benchmark/benchmark.h>

#ifdef TORVEX_BENCH_WITH_UI
#include "tests/bench/bench_qt.h"
#endif

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
#ifdef TORVEX_BENCH_WITH_UI
    torvex::bench::stopQt();
#endif
    return 0;
}
