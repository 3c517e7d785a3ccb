// The four difficulty levels, as the game settings dialog lists them and as
// the program menu's difficulty commands choose them (the view answers those
// commands with the reset question).
#pragma once

namespace torvex {

struct DifficultyLevel {
    const char* text;  // as the game settings dialog shows it
    int depth;         // searchDepth: full plies of the computer's search
    int command;       // the menu command that chooses it
};

inline constexpr int DifficultyLevelCount = 4;
inline constexpr DifficultyLevel difficultyLevels[DifficultyLevelCount] = {
    {"Easiest", 3, 32875},
    {"Easy", 4, 32873},
    {"Normal", 5, 32872},
    {"Hard", 6, 32871},
};

// The depth of level index 0..3; 0 for any other index (nothing selected).
constexpr int difficultyDepth(int level)
{
    return level >= 0 && level < DifficultyLevelCount ? difficultyLevels[level].depth : 0;
}

// The level index of a depth; -1 when no level has it.
constexpr int difficultyIndexOfDepth(int depth)
{
    for (int i = 0; i < DifficultyLevelCount; ++i)
        if (difficultyLevels[i].depth == depth) return i;
    return -1;
}

// The depth a difficulty command chooses; 0 for any other command.
constexpr int difficultyCommandDepth(int commandId)
{
    for (const DifficultyLevel& level : difficultyLevels)
        if (level.command == commandId) return level.depth;
    return 0;
}

static_assert(difficultyCommandDepth(32875) == 3 && difficultyCommandDepth(32871) == 6);
static_assert(difficultyIndexOfDepth(5) == 2 && difficultyDepth(-1) == 0);

}  // namespace torvex
