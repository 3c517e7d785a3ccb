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
static_assert(difficultyByName("Hard")->depth == 6 && difficultyByName("Easiest")->depth == 3);
static_assert(std::string_view(difficultyByDepth(4)->name) == "Easy" && difficultyByDepth(2) == nullptr);
static_assert(difficultyByName("hard") == nullptr && difficultyByName("") == nullptr);
static_assert(difficultyIndex(difficultyByDepth(DefaultDifficultyDepth)) == 2 &&
              std::string_view(difficultyByDepth(DefaultDifficultyDepth)->name) == "Normal");

}  // namespace torvex
