// The UCI mode's line reader under arbitrary input (see engine_lines_fuzz.h).
#include "tests/cli/fuzz/engine_lines_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace torvex::interop;
    return fuzzEngineLines(data, size, [](std::istream& in, std::ostream& out, const SearchCap& cap) {
        return runUciEngine(in, out, UciDialect::Uci, cap);
    });
}
