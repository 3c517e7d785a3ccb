// The computer's difficulty levels: each a name, as the player reads it, and
// the depth of the computer's search (full-width plies of its last
// iteration, what searchDepth holds). Every place that offers, shows, saves
// or reads a level looks it up here.
#pragma once

#include <cstdint>
#include <iterator>
#include <string_view>

namespace torvex {

struct Difficulty {
    const char* name;
    std::int16_t depth;
};

// Easiest first; the depths rise by one from level to level.
inline constexpr Difficulty difficulties[] = {
    {"Easiest", 3},
    {"Easy", 4},
    {"Normal", 5},
    {"Hard", 6},
};
inline constexpr int DifficultyCount = static_cast<int>(std::size(difficulties));

// The shallowest and the deepest level's depth.
inline constexpr std::int16_t ShallowestDifficultyDepth = difficulties[0].depth;
inline constexpr std::int16_t DeepestDifficultyDepth = difficulties[DifficultyCount - 1].depth;
// The level a new player starts at.
inline constexpr std::int16_t DefaultDifficultyDepth = 5;

// The level searching to `depth`; nullptr when none does.
constexpr const Difficulty* difficultyByDepth(int depth)
{
    for (const Difficulty& level : difficulties)
        if (level.depth == depth) return &level;
    return nullptr;
}

// The level of that exact name; nullptr when none has it.
constexpr const Difficulty* difficultyByName(std::string_view name)
{
    for (const Difficulty& level : difficulties)
        if (name == level.name) return &level;
    return nullptr;
}

// Where a level stands in the list, 0 for "Easiest"; -1 for nullptr.
constexpr int difficultyIndex(const Difficulty* level)
{
    return level == nullptr ? -1 : static_cast<int>(level - difficulties);
}

constexpr bool depthsRiseByOne()
{
    for (int i = 1; i < DifficultyCount; ++i)
        if (difficulties[i].depth != difficulties[i - 1].depth + 1) return false;
    return true;
}
static_assert(depthsRiseByOne());
static_assert(DifficultyCount == 4 && ShallowestDifficultyDepth == 3 && DeepestDifficultyDepth == 6);
// Checked on the table itself: a sanitizer build does not evaluate the
// lookups' pointer comparisons at compile time (tests/engine checks those).
static_assert(std::string_view(difficulties[0].name) == "Easiest" && difficulties[0].depth == 3);
static_assert(std::string_view(difficulties[1].name) == "Easy" && difficulties[1].depth == 4);
static_assert(std::string_view(difficulties[2].name) == "Normal" &&
              difficulties[2].depth == DefaultDifficultyDepth);
static_assert(std::string_view(difficulties[3].name) == "Hard" && difficulties[3].depth == 6);

}  // namespace torvex
