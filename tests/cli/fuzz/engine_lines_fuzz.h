// What the fuzz targets of the three engine modes share: the bytes are the
// lines a GUI sends, every search is capped at one ply so that many inputs
// run each second, and each line the engine writes back must be printable
// (no NUL, carriage return or other control byte a GUI would trip on).
#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tools/cli/interop/protocols.h"

namespace torvex::interop {

template <typename Run>
int fuzzEngineLines(const std::uint8_t* data, std::size_t size, Run run)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    SearchCap cap;
    cap.depth = 1;
    cap.time = std::chrono::milliseconds(20);
    if (run(in, out, cap) != 0) std::abort();
    for (const char c : out.str()) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7F) std::abort();
    }
    return 0;
}

}  // namespace torvex::interop
