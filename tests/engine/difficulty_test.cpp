// The one difficulty table and its lookups, as the menu, the saved games and
// the engine modes use them.
#include <gtest/gtest.h>

#include <string_view>

#include "engine/difficulty.h"

namespace torvex {
namespace {

TEST(DifficultyTable, EachLevelIsFoundByItsDepthAndByItsName)
{
    const struct {
        const char* name;
        int depth;
        int index;
    } levels[] = {{"Easiest", 3, 0}, {"Easy", 4, 1}, {"Normal", 5, 2}, {"Hard", 6, 3}};
    for (const auto& level : levels) {
        const Difficulty* byDepth = difficultyByDepth(level.depth);
        ASSERT_NE(byDepth, nullptr) << level.name;
        EXPECT_EQ(std::string_view(byDepth->name), level.name);
        EXPECT_EQ(difficultyByName(level.name), byDepth);
        EXPECT_EQ(difficultyIndex(byDepth), level.index);
    }
    EXPECT_EQ(difficultyIndex(difficultyByDepth(DefaultDifficultyDepth)), 2);
}

TEST(DifficultyTable, NoLevelOutsideTheTable)
{
    for (int depth : {0, 2, 7, -1}) EXPECT_EQ(difficultyByDepth(depth), nullptr) << depth;
    for (const char* name : {"hard", "", "Hard ", "Expert"})
        EXPECT_EQ(difficultyByName(name), nullptr) << name;
    EXPECT_EQ(difficultyIndex(nullptr), -1);
}

}  // namespace
}  // namespace torvex
