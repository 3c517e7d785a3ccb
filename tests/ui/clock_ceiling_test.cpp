// The game clock stops at the last second of the largest hour a load takes,
// so a game saved at any time loads again, and its hours still fit in the
// clock's place on the screen.
#include <limits>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/label_font.h"
#include "board_screen_fixture.h"
#include "platform/font.h"
#include "savegame/game_text.h"

namespace torvex::testing {
namespace {

using ClockCeilingTest = BoardScreenTest;

TEST_F(ClockCeilingTest, ClockStopsAtItsLastSecondAndMoveSecondsStillCount)
{
    constexpr int Largest = MaxLoadedClockHours;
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

    // A clock set beyond the ceiling (no load gives one) never wraps either.
    boardPainter.clockHours = std::numeric_limits<int>::max();
    boardPainter.clockMinutes = 59;
    boardPainter.clockSeconds = 59;
    tick();
    EXPECT_EQ(boardPainter.clockHours, std::numeric_limits<int>::max());
    EXPECT_EQ(boardPainter.clockSeconds, 59);
}

TEST_F(ClockCeilingTest, AGameSavedAfterTheClockStoppedLoadsAgain)
{
    boardPainter.clockHours = MaxLoadedClockHours;
    boardPainter.clockMinutes = 59;
    boardPainter.clockSeconds = 57;
    tick(5);
    const GameClock clock{boardPainter.clockHours, boardPainter.clockMinutes, boardPainter.clockSeconds};
    const auto loaded = readGame(writeGame(game(), clock, 3, SaveSource::Play));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->clock.hours, MaxLoadedClockHours);
}

TEST_F(ClockCeilingTest, TheLargestHoursFitInTheClocksPlace)
{
    const platform::Font font(labelFontSpec());
    const int width = font.textWidth(QString::asprintf("%.1d:", MaxLoadedClockHours));
    EXPECT_LE(boardPainter.clockRect.left + 15 + width, boardPainter.clockRect.right) << width;
}

}  // namespace
}  // namespace torvex::testing
