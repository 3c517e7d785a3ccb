// The picture of the game in the README and the desktop's software centre: a
// few opening moves on the board, taken by the UI test driver. Runs only when
// TORVEX_SCREENSHOT names the file to write (docs/screenshot.png).
#include <gtest/gtest.h>

#include <QImage>

#include "platform/testing/test_driver.h"
#include "tests/support/board_screen_support.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

class ReadmeScreenshot : public RunningBoardScreenTest {
protected:
    void SetUp() override
    {
        registerRecordingPopups();
        startApp();
    }
    void TearDown() override { stopApp(); }
};

TEST_F(ReadmeScreenshot, OpeningMovesTwiceEnlarged)
{
    const QString path = qEnvironmentVariable("TORVEX_SCREENSHOT");
    if (path.isEmpty()) GTEST_SKIP() << "set TORVEX_SCREENSHOT=FILE.png to write the screenshot";
    view().gameMode = TwoHumans;
    // Central cannon, Dark's horse out, Light's horse out, as squares row * 9 + file.
    const Square moves[][2] = {{70, 67}, {7, 24}, {82, 65}, {1, 20}};
    for (const auto& move : moves) {
        tapSquare(move[0]);
        tapSquare(move[1]);
    }
    ASSERT_EQ(game().recordCount, 4);
    driver::processEvents(50);
    const QImage screen = driver::grabScreen();
    ASSERT_EQ(screen.size(), QSize(240, 320));
    // Whole pixels, as the window shows them at zoom 2.
    ASSERT_TRUE(screen.scaled(480, 640, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path, "PNG"));
}

}  // namespace
}  // namespace torvex::testing
