// The game clock at the largest hour it can hold stops at its last second
// rather than wrapping to a negative time.
#include <limits>

#include "app/board_screen_globals.h"
#include "board_screen_fixture.h"

namespace torvex::testing {
namespace {

using ClockCeilingTest = BoardScreenTest;

TEST_F(ClockCeilingTest, ClockStopsAtItsLastSecondAndMoveSecondsStillCount)
{
    constexpr int Largest = std::numeric_limits<int>::max();
    boardPainter.clockHours = Largest;
    boardPainter.clockMinutes = 59;
    boardPainter.clockSeconds = 58;
    game().moveSeconds = 0;
    tick(3);
    EXPECT_EQ(boardPainter.clockHours, Largest);
    EXPECT_EQ(boardPainter.clockMinutes, 59);
    EXPECT_EQ(boardPainter.clockSeconds, 59);
    EXPECT_EQ(game().moveSeconds, 3);

    // One hour short of the ceiling the clock still rolls over into the last hour.
    boardPainter.clockHours = Largest - 1;
    boardPainter.clockSeconds = 59;
    tick();
    EXPECT_EQ(boardPainter.clockHours, Largest);
    EXPECT_EQ(boardPainter.clockMinutes, 0);
    EXPECT_EQ(boardPainter.clockSeconds, 0);
}

}  // namespace
}  // namespace torvex::testing
