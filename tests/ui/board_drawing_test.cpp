// What the board screen shows: pieces where the geometry puts them, the
// selection mark, the toolbar labels and the clock.
#include "board_screen_fixture.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

using BoardDrawingTest = BoardScreenTest;

TEST_F(BoardDrawingTest, StartingPiecesStandAtTheirDrawnPositions)
{
    const QImage screen = driver::grabScreen();
    ASSERT_EQ(screen.size(), QSize(240, 320));
    platform::ImageList& pieces = boardPainter.PieceImages();
    ASSERT_EQ(pieces.count(), 15);
    for (int s = 0; s < BoardSquares; ++s) {
        if (game().boardKind[s] == Empty) continue;
        const platform::Point at = boardPainter.PiecePosition(static_cast<Square>(s));
        const int cell = pieceIndex(game().boardKind[s], game().boardSide[s]);
        EXPECT_DOUBLE_EQ(cellMatch(screen, pieces, cell, at.x, at.y), 1.0) << "square " << s;
    }
}

TEST_F(BoardDrawingTest, PiecesOnTheThirdFileSitOnePixelRight)
{
    struct Case {
        Square square;
        int x;
        int y;
    };
    // Dark's elephant and pawn on file 2, Light's elephant on file 2, and a
    // rook on file 0 and horse on file 1 for comparison.
    const Case cases[] = {{2, 55, 6}, {29, 55, 87}, {83, 55, 249}, {0, 0, 6}, {1, 27, 6}, {82, 27, 249}};
    const QImage screen = driver::grabScreen();
    platform::ImageList& pieces = boardPainter.PieceImages();
    for (const Case& c : cases) {
        const int cell = pieceIndex(game().boardKind[c.square], game().boardSide[c.square]);
        EXPECT_DOUBLE_EQ(cellMatch(screen, pieces, cell, c.x, c.y), 1.0) << "square " << c.square;
        EXPECT_LT(cellMatch(screen, pieces, cell, c.x - 1, c.y), 0.9) << "square " << c.square;
    }
}

TEST_F(BoardDrawingTest, SelectionMarkLiesUnderTheSelectedPieceOnly)
{
    const Square cannon = 70;
    tapSquare(cannon);
    ASSERT_EQ(view().selectedSquare, cannon);
    const QImage screen = driver::grabScreen();
    platform::ImageList& pieces = boardPainter.PieceImages();
    const QImage& mark = pieces.cell(SelectionMarkCell);
    const QImage& piece = pieces.cell(pieceIndex(Cannon, Light));
    const platform::Point at = boardPainter.PiecePosition(cannon);
    int markOnly = 0;
    int markShown = 0;
    int pieceOnTop = 0;
    int pieceShown = 0;
    for (int j = 0; j < 25; ++j) {
        for (int i = 0; i < 25; ++i) {
            const QRgb shown = screen.pixel(at.x + i, at.y + j) & 0xFFFFFFu;
            if (qAlpha(piece.pixel(i, j)) == 255) {
                ++pieceOnTop;
                if (shown == (piece.pixel(i, j) & 0xFFFFFFu)) ++pieceShown;
            } else if (qAlpha(mark.pixel(i, j)) == 255) {
                ++markOnly;
                if (shown == (mark.pixel(i, j) & 0xFFFFFFu)) ++markShown;
            }
        }
    }
    EXPECT_GT(markOnly, 0) << "the mark must show around the piece";
    EXPECT_EQ(markShown, markOnly);
    EXPECT_EQ(pieceShown, pieceOnTop);

    // The neighbouring cannon carries no mark.
    const platform::Point other = boardPainter.PiecePosition(64);
    EXPECT_LT(cellMatch(screen, pieces, SelectionMarkCell, other.x, other.y), 0.5);
}

TEST_F(BoardDrawingTest, NoMarkOnAnEmptySelectedSquare)
{
    // A selection whose piece has gone (taken back) shows nothing there.
    view().selectedSquare = 40;
    view().invalidate();
    const QImage screen = driver::grabScreen();
    const platform::Point at = boardPainter.PiecePosition(40);
    EXPECT_LT(cellMatch(screen, boardPainter.PieceImages(), SelectionMarkCell, at.x, at.y), 0.5);
}

TEST_F(BoardDrawingTest, ToolbarLabelsAndClockInTheSkinColour)
{
    const QImage screen = driver::grabScreen();
    for (int b = MenuButton; b <= ExitButton; ++b) {
        const platform::Rect& r = toolbarButtonRect(boardPainter, b);
        EXPECT_GT(countColour(screen, {r.left, r.bottom - 13, r.right, r.bottom}, LightSkinText), 5)
            << "button " << b;
    }
    // Hours, minutes and seconds pieces at x 185, 195 and 212 from y 291.
    const platform::Rect pieces[] = {{185, 291, 195, 305}, {195, 291, 212, 305}, {212, 291, 240, 305}};
    for (const platform::Rect& r : pieces) EXPECT_GT(countColour(screen, r, LightSkinText), 5);
}

TEST_F(BoardDrawingTest, PressedButtonShowsAWhiteLabelAndTheClockStaysBrown)
{
    const platform::Point undo = buttonCentre(UndoButton);
    driver::press(undo.x, undo.y);
    const QImage pressed = driver::grabScreen();
    const platform::Rect& r = boardPainter.undoButtonRect;
    const platform::Rect label{r.left, r.bottom - 13, r.right, r.bottom};
    EXPECT_GT(countColour(pressed, label, PressedText), 10);
    EXPECT_EQ(countColour(pressed, label, LightSkinText), 0);
    // Only the pressed button was repainted: the others keep brown labels.
    const platform::Rect& m = boardPainter.menuButtonRect;
    EXPECT_GT(countColour(pressed, {m.left, m.bottom - 13, m.right, m.bottom}, LightSkinText), 10);
    EXPECT_EQ(countColour(pressed, {m.left, m.bottom - 13, m.right, m.bottom}, PressedText), 0);
    // The clock repainted while the button is still held (as at every tick)
    // keeps the skin's colour, seconds included.
    view().invalidate(boardPainter.clockRect);
    driver::processEvents(30);
    const QImage ticked = driver::grabScreen();
    const platform::Rect pieces[] = {{185, 291, 195, 305}, {195, 291, 212, 305}, {212, 291, 240, 305}};
    for (const platform::Rect& piece : pieces) {
        EXPECT_GT(countColour(ticked, piece, LightSkinText), 5) << "clock piece from x " << piece.left;
        EXPECT_EQ(countColour(ticked, piece, PressedText), 0) << "clock piece from x " << piece.left;
    }
    driver::release(undo.x, undo.y);
    const QImage released = driver::grabScreen();
    EXPECT_EQ(countColour(released, label, PressedText), 0);
    EXPECT_GT(countColour(released, label, LightSkinText), 10);
}

TEST_F(BoardDrawingTest, DarkWoodSkinUsesItsTextColour)
{
    view().send(platform::MsgCommand, platform::makeCommand(32892, 0));
    EXPECT_EQ(boardPainter.skin, 1);
    EXPECT_EQ(boardPainter.boardBitmapId, 182);
    const QImage screen = driver::grabScreen();
    const platform::Rect& r = boardPainter.menuButtonRect;
    EXPECT_GT(countColour(screen, {r.left, r.bottom - 13, r.right, r.bottom}, DarkSkinText), 10);
    // Skins without pictures keep the current one.
    view().send(platform::MsgCommand, platform::makeCommand(32895, 0));
    EXPECT_EQ(boardPainter.skin, 1);
    EXPECT_EQ(boardPainter.PieceImages().count(), 15);
}

}  // namespace
}  // namespace torvex::testing
