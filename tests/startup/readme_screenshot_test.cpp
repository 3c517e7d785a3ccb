// The picture of the game in the README and the desktop's software centre: a
// few opening moves on the board, taken by the UI test driver and checked.
// With TORVEX_SCREENSHOT=docs/screenshot.png it is also written, twice
// enlarged, as the window shows it at zoom 2.
#include <gtest/gtest.h>

#include <QImage>

#include "app/board_painter.h"
#include "platform/testing/test_driver.h"
#include "tests/support/board_screen_support.h"
#include "tests/support/screen_pixels.h"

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

TEST_F(ReadmeScreenshot, ShowsTheOpeningMovesWhereTheyWent)
{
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
    // What the picture is meant to show: the moved pieces where they went.
    for (const auto& move : moves) {
        const Square to = move[1];
        const platform::Point at = boardPainter.PiecePosition(to);
        const int cell = pieceIndex(game().boardKind[to], game().boardSide[to]);
        EXPECT_DOUBLE_EQ(cellMatch(screen, boardPainter.PieceImages(), cell, at.x, at.y), 1.0)
            << "square " << to;
        EXPECT_EQ(game().boardKind[move[0]], Empty);
    }
    const QString path = qEnvironmentVariable("TORVEX_SCREENSHOT");
    if (!path.isEmpty()) {
        EXPECT_TRUE(screen.scaled(480, 640, Qt::IgnoreAspectRatio, Qt::FastTransformation).save(path, "PNG"));
    }
}

}  // namespace
}  // namespace torvex::testing
