// The marks of the last move and of a king in check: on both points of every
// move in both skins, following take-backs and the replay, gone where the
// record is empty and in setup mode, and kept by every repaint.
#include <algorithm>
#include <vector>

#include "app/setup_mode.h"
#include "app/torvex_view.h"
#include "board_screen_fixture.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

using BoardMarksTest = BoardScreenTest;

// Every square's frame is 27 x 27 and two pixels wide: 200 pixels, of which
// a piece hides at most a few at the cell's edge (file 8 also loses its
// right-hand column to the screen's edge).
constexpr int MarkedPixels = 100;

int pixelsOf(const QImage& screen, Square square, platform::Color colour)
{
    return countColour(screen, boardPainter.SquareRect(square), colour);
}

// The squares that show the last move's colour, in a fresh grab.
std::vector<Square> lastMoveSquares()
{
    driver::processEvents();
    const QImage screen = driver::grabScreen();
    std::vector<Square> marked;
    for (Square s = 0; s < BoardSquares; ++s) {
        const int n = pixelsOf(screen, s, LastMoveColor);
        if (n >= MarkedPixels) marked.push_back(s);
        EXPECT_TRUE(n == 0 || n >= MarkedPixels) << "square " << s << " is partly marked: " << n;
    }
    return marked;
}

std::vector<Square> squares(std::initializer_list<Square> list)
{
    return list;
}

TEST_F(BoardMarksTest, EveryMoveMarksBothOfItsPointsInBothSkins)
{
    for (const int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        boardPainter.SetSkin(skin);
        loadPosition("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
        view().gameMode = TwoHumans;
        EXPECT_EQ(lastMoveSquares(), squares({}));

        tapSquare(70);
        tapSquare(67);  // Light's cannon to the centre
        EXPECT_EQ(lastMoveSquares(), squares({67, 70}));
        tapSquare(19);
        tapSquare(22);  // Dark's cannon answers; the first move's marks go
        EXPECT_EQ(lastMoveSquares(), squares({19, 22}));

        // The selection keeps its own look: blue brackets, no frame.
        tapSquare(82);
        driver::processEvents();
        const QImage selected = driver::grabScreen();
        EXPECT_EQ(pixelsOf(selected, 82, LastMoveColor), 0);
        EXPECT_EQ(pixelsOf(selected, 82, CheckColor), 0);
        EXPECT_EQ(lastMoveSquares(), squares({19, 22}));

        // A repaint of the whole screen draws them again.
        view().invalidate();
        EXPECT_EQ(lastMoveSquares(), squares({19, 22}));
    }
}

TEST_F(BoardMarksTest, TakeBackReplayNewGameAndSetupMode)
{
    view().gameMode = TwoHumans;
    tapSquare(70);
    tapSquare(67);
    tapSquare(19);
    tapSquare(22);
    tapSquare(64);
    tapSquare(65);
    ASSERT_EQ(game().recordCount, 3);
    // "Undo" takes two moves back: the first move is the last one again.
    tapButton(UndoButton);
    EXPECT_EQ(lastMoveSquares(), squares({67, 70}));

    // "Repl" shows the position before the move, then the move and its marks.
    driver::Script script;
    script.tap(buttonCentre(ReplayButton).x, buttonCentre(ReplayButton).y)
        .waitFor([this] { return game().boardKind[70] == Cannon; })
        .then([this] {
            // Meanwhile nothing is marked: the record is empty.
            EXPECT_EQ(lastMoveSquares(), squares({}));
            tick();
        })
        .waitFor([this] { return game().boardKind[67] == Cannon; });
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(game().recordCount, 1);
    EXPECT_EQ(lastMoveSquares(), squares({67, 70}));

    // A position with an empty record, as a new game or an empty load has it.
    loadPosition("rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w");
    EXPECT_EQ(lastMoveSquares(), squares({}));

    tapSquare(70);
    tapSquare(67);
    EnterSetupMode(view());
    EXPECT_EQ(lastMoveSquares(), squares({}));
}

TEST_F(BoardMarksTest, TheComputersMoveIsMarked)
{
    view().gameMode = HumanFirst;
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(waitForComputer());
    ASSERT_EQ(game().recordCount, 2);
    const MoveRecord answer = game().record[1];
    std::vector<Square> expected{static_cast<Square>(answer.from), static_cast<Square>(answer.to)};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(lastMoveSquares(), expected);
}

TEST_F(BoardMarksTest, TheKingInCheckIsMarkedInBothSkins)
{
    for (const int skin : {0, 1}) {
        SCOPED_TRACE(skin);
        boardPainter.SetSkin(skin);
        // Light's rook on its second rank, the kings on files 4 and 3.
        loadPosition("4k4/9/9/9/9/9/9/9/R8/3K5 w");
        view().gameMode = TwoHumans;
        tapSquare(72);
        tapSquare(0);  // the rook checks along Dark's back rank
        driver::processEvents();
        QImage screen = driver::grabScreen();
        EXPECT_GE(pixelsOf(screen, 4, CheckColor), MarkedPixels);
        EXPECT_GT(pixelsOf(screen, 4, CheckInnerColor), 40);
        EXPECT_EQ(lastMoveSquares(), squares({0, 72}));
        for (Square s = 0; s < BoardSquares; ++s) {
            if (s != 4) {
                EXPECT_EQ(pixelsOf(screen, s, CheckColor), 0) << "square " << s;
            }
        }

        // The king steps out of the rook's line: no check, no mark.
        tapSquare(4);
        tapSquare(13);
        driver::processEvents();
        screen = driver::grabScreen();
        EXPECT_EQ(pixelsOf(screen, 4, CheckColor), 0);
        EXPECT_EQ(pixelsOf(screen, 13, CheckColor), 0);
        EXPECT_EQ(lastMoveSquares(), squares({4, 13}));
    }
}

}  // namespace
}  // namespace torvex::testing
