// The program menu's difficulty commands and the game settings dialog's
// level list, both read from the engine's one table of levels (the view
// answers a command with the reset question).
#pragma once

#include "app/menu_commands.h"
#include "engine/difficulty.h"

namespace torvex {

// The menu command that chooses each level of the table, easiest first.
inline constexpr int DifficultyCommands[DifficultyCount] = {CommandEasiest, CommandEasy, CommandNormal,
                                                            CommandHard};

// The depth of level index 0..DifficultyCount-1; 0 for any other index
// (nothing selected).
constexpr int difficultyDepth(int level)
{
    return level >= 0 && level < DifficultyCount ? difficulties[level].depth : 0;
}

// The level index of a depth; -1 when no level has it.
constexpr int difficultyIndexOfDepth(int depth)
{
    return difficultyIndex(difficultyByDepth(depth));
}

// The depth a difficulty command chooses; 0 for any other command.
constexpr int difficultyCommandDepth(int commandId)
{
    for (int i = 0; i < DifficultyCount; ++i)
        if (DifficultyCommands[i] == commandId) return difficulties[i].depth;
    return 0;
}

// Each command chooses the level of its name, whatever depth the table gives it.
static_assert(difficultyCommandDepth(CommandEasiest) == difficultyByName("Easiest")->depth &&
              difficultyCommandDepth(CommandEasy) == difficultyByName("Easy")->depth &&
              difficultyCommandDepth(CommandNormal) == difficultyByName("Normal")->depth &&
              difficultyCommandDepth(CommandHard) == difficultyByName("Hard")->depth);
static_assert(difficultyCommandDepth(CommandExit) == 0 && difficultyDepth(-1) == 0);
static_assert(difficultyIndexOfDepth(difficulties[2].depth) == 2);

}  // namespace torvex
