#include "engine/game_state.h"

#include <gtest/gtest.h>

namespace torvex {

TEST(GameState, ConstructorValues)
{
    GameState g;
    EXPECT_EQ(g.moveSeconds, 0);
    EXPECT_EQ(g.soundOn, 1);
    EXPECT_EQ(g.turnStatus, TurnStatus::HumanToMove);
    for (std::int16_t length : g.pvLength) EXPECT_EQ(length, 0);
}

}  // namespace torvex
