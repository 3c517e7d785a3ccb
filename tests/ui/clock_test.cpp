// The game clock: one tick a second, roll-over into minutes and hours with
// only the changed parts repainted, and standing still while paused.
#include "app/board_screen_globals.h"
#include "board_screen_fixture.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

using ClockTest = BoardScreenTest;

constexpr platform::Rect HoursArea{185, 291, 195, 305};
constexpr platform::Rect MinutesArea{195, 291, 212, 305};
constexpr platform::Rect SecondsArea{212, 291, 240, 305};

TEST_F(ClockTest, RollOverRepaintsOnlyTheChangedParts)
{
    struct Case {
        int hours, minutes, seconds;
        int hoursAfter, minutesAfter, secondsAfter;
        bool minutesRepainted, hoursRepainted;
    };
    const Case cases[] = {
        {0, 0, 5, 0, 0, 6, false, false},
        {0, 4, 59, 0, 5, 0, true, false},
        {0, 59, 59, 1, 0, 0, true, true},
        {3, 59, 58, 3, 59, 59, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.hours << ":" << c.minutes << ":" << c.seconds);
        boardPainter.clockHours = c.hours;
        boardPainter.clockMinutes = c.minutes;
        boardPainter.clockSeconds = c.seconds;
        view().invalidate();
        const QImage before = driver::grabScreen();

        // Parts the tick must not repaint get values that would show if it did.
        const int poisonHours = c.hoursRepainted ? c.hours : 7;
        const int poisonMinutes = c.minutesRepainted ? c.minutes : 33;
        boardPainter.clockHours = poisonHours;
        boardPainter.clockMinutes = poisonMinutes;
        tick();
        const QImage after = driver::grabScreen();
        EXPECT_EQ(boardPainter.clockSeconds, c.secondsAfter);
        EXPECT_EQ(boardPainter.clockMinutes, c.minutesRepainted ? c.minutesAfter : poisonMinutes);
        EXPECT_EQ(boardPainter.clockHours, c.hoursRepainted ? c.hoursAfter : poisonHours);

        // What a full repaint of the clock now shows.
        boardPainter.clockHours = c.hoursAfter;
        boardPainter.clockMinutes = c.minutesAfter;
        view().invalidate(boardPainter.clockRect);
        const QImage full = driver::grabScreen();

        EXPECT_TRUE(sameArea(after, full, SecondsArea));
        EXPECT_FALSE(sameArea(before, after, SecondsArea));
        EXPECT_TRUE(sameArea(after, c.minutesRepainted ? full : before, MinutesArea));
        EXPECT_TRUE(sameArea(after, before, HoursArea) || c.hoursRepainted);
        if (c.hoursRepainted) {
            EXPECT_TRUE(sameArea(after, full, HoursArea));
        }
        // Nothing beyond the clock's pieces was repainted.
        EXPECT_TRUE(sameArea(after, before, {0, 0, 240, 291}));
    }
}

TEST_F(ClockTest, PausedClockAndMoveSecondsStandStill)
{
    game().moveSeconds = 0;
    view().clocksPaused = true;
    const int ticksBefore = timerTicks;
    tick(3);
    EXPECT_EQ(boardPainter.clockSeconds, 0);
    EXPECT_EQ(game().moveSeconds, 0);
    EXPECT_EQ(timerTicks, ticksBefore + 3);

    view().clocksPaused = false;
    tick(2);
    EXPECT_EQ(boardPainter.clockSeconds, 2);
    EXPECT_EQ(game().moveSeconds, 2);
}

TEST_F(ClockTest, HistoryWithAnEmptyRecordLeavesTheClockRunning)
{
    tapButton(HistoryButton);
    EXPECT_FALSE(view().clocksPaused);
    tick();
    EXPECT_EQ(boardPainter.clockSeconds, 1);
}

TEST_F(ClockTest, ClockTextStandsAtItsPlace)
{
    boardPainter.clockHours = 0;
    boardPainter.clockMinutes = 5;
    boardPainter.clockSeconds = 9;
    view().invalidate();
    const QImage screen = driver::grabScreen();
    // "0:", "05:" and "09" each start at their own left edge, top 291.
    for (const platform::Rect& area : {HoursArea, MinutesArea, SecondsArea})
        EXPECT_GT(countColour(screen, area, LightSkinText), 5);
    EXPECT_EQ(countColour(screen, {170, 289, 185, 319}, LightSkinText), 0);
}

}  // namespace
}  // namespace torvex::testing
