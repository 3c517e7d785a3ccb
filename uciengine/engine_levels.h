// The levels above "Hard": each a fixed setting of the hosted engine. The
// node limit makes a level's strength independent of the machine's speed and
// load; the move time only caps a slow machine. Each scores 65-85% against
// the level below, "Hard" included (docs/ENGINE.md has the matches).
#pragma once

#include <cstdint>

namespace torvex::uci {

struct EngineLevel {
    const char* name;
    int skillLevel;                 // the engine's "Skill Level" option, when it offers one
    std::uint64_t nodes;            // go nodes
    std::int32_t moveMilliseconds;  // go movetime: the cap, at most 3 s
};

inline constexpr EngineLevel EngineLevels[] = {
    {"Expert", 11, 40000, 1000},
    {"Master", 16, 60000, 2000},
    {"Grandmaster", 20, 60000, 3000},
};
inline constexpr int EngineLevelCount = sizeof EngineLevels / sizeof EngineLevels[0];
static_assert(EngineLevelCount == 3);

}  // namespace torvex::uci
