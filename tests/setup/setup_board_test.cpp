// Setting up a position on the board: entering from the menu, selecting and
// moving pieces under the placement rules, "Del" and "Show".
#include "app/board_painter.h"
#include "app/setup_mode.h"
#include "engine/setup_rules.h"
#include "setup_fixture.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

constexpr int StockOnEntry[14] = {5, 2, 2, 2, 2, 2, 0, 5, 2, 2, 2, 2, 2, 0};

TEST_F(SetupTest, PostureClearsTheBoardToTheTwoKingsAndFillsTheStock)
{
    // A game under way: its record must survive setup.
    view().gameMode = TwoHumans;
    tapSquare(64);  // Light's cannon on h3
    tapSquare(67);  // to e3
    ASSERT_EQ(game().recordCount, 1);
    view().pieceStock[3] = 9;

    enterSetupThroughMenu();

    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_EQ(boardPainter.toolbarMode, torvex::Setup);
    EXPECT_EQ(view().selectedSquare, -1);
    EXPECT_TRUE(view().clocksPaused);
    EXPECT_EQ(game().recordCount, 1);
    EXPECT_EQ(piecesOnBoard(), 2);
    EXPECT_EQ(game().boardKind[4], King);
    EXPECT_EQ(game().boardSide[4], Dark);
    EXPECT_EQ(game().boardKind[85], King);
    EXPECT_EQ(game().boardSide[85], Light);
    for (int i = 0; i < 14; ++i) EXPECT_EQ(view().pieceStock[i], StockOnEntry[i]) << "stock index " << i;

    // The screen shows the cleared board: the kings and nothing where the
    // starting pieces stood.
    const QImage screen = driver::grabScreen();
    platform::ImageList& pieces = boardPainter.PieceImages();
    EXPECT_GT(cellMatch(screen, pieces, 13, 4 * 27, 5 + 1), 0.95);
    EXPECT_GT(cellMatch(screen, pieces, 6, 4 * 27, 9 * 27 + 5 + 1), 0.95);
    EXPECT_LT(cellMatch(screen, pieces, 7 + Rook, 0, 5 + 1), 0.5);
    EXPECT_LT(cellMatch(screen, pieces, Cannon, 4 * 27, 7 * 27 + 5 + 1), 0.5);
}

// Taps in order on a board with a Light rook on 40 and a Dark pawn on 45,
// and what each leaves selected and where the pieces stand.
struct SetupTap {
    Square tap;
    Square selectedAfter;
    Square pieceAt;  // a square that holds the piece named next after the tap
    PieceKind kind;
    Side side;
};

TEST_F(SetupTest, TapsSelectAnyPieceAndMoveItOnlyToAnEmptySquareThatAcceptsIt)
{
    enterSetupWith({{40, Rook, Light}, {45, Pawn, Dark}});
    const SetupTap taps[] = {
        {30, -1, 40, Rook, Light},  // an empty square with nothing selected
        {85, 85, 85, King, Light},  // Light's king
        {83, 85, 85, King, Light},  // out of the palace: refused
        {84, 84, 84, King, Light},  // inside it: moved, still selected
        {4, 4, 84, King, Light},    // a piece of the other side takes the selection
        {3, 3, 3, King, Dark},      // Dark's king moves within its palace
        {40, 40, 3, King, Dark},    // the rook
        {3, 3, 40, Rook, Light},    // onto a piece: only the selection moves
        {45, 45, 3, King, Dark},    // the Dark pawn
        {28, 45, 45, Pawn, Dark},   // row 3, odd file: refused
        {18, 45, 45, Pawn, Dark},   // behind its own river line: refused
        {27, 27, 27, Pawn, Dark},   // row 3, even file: moved
        {40, 40, 27, Pawn, Dark},   // the rook again
        {0, 0, 0, Rook, Light},     // the rook goes anywhere
        {0, 0, 0, Rook, Light},     // tapping the selected piece keeps it selected
    };
    for (const SetupTap& t : taps) {
        tapSquare(t.tap);
        EXPECT_EQ(view().selectedSquare, t.selectedAfter) << "after a tap on " << t.tap;
        EXPECT_EQ(game().boardKind[t.pieceAt], t.kind) << "after a tap on " << t.tap;
        EXPECT_EQ(game().boardSide[t.pieceAt], t.side) << "after a tap on " << t.tap;
    }
    // No piece was ever lost or doubled.
    EXPECT_EQ(piecesOnBoard(), 4);
    EXPECT_EQ(game().boardKind[40], Empty);
    EXPECT_EQ(game().boardSide[40], NoSide);

    // A tap beside the board's playing area changes nothing.
    driver::tap(120, 278);
    EXPECT_EQ(view().selectedSquare, 0);
}

TEST_F(SetupTest, DelRemovesTheSelectedPieceToTheStockButNeverAKing)
{
    enterSetupWith({{40, Rook, Light}, {20, Horse, Dark}});

    tapButton(HistoryButton);  // nothing selected
    EXPECT_EQ(piecesOnBoard(), 4);

    for (Square king : {Square{85}, Square{4}}) {
        tapSquare(king);
        tapButton(HistoryButton);
        EXPECT_EQ(game().boardKind[king], King);
        EXPECT_EQ(view().selectedSquare, king);
    }
    EXPECT_EQ(view().pieceStock[6], 0);
    EXPECT_EQ(view().pieceStock[13], 0);

    const struct {
        Square square;
        int stockIndex;
    } removals[] = {{40, pieceIndex(Rook, Light)}, {20, pieceIndex(Horse, Dark)}};
    for (const auto& r : removals) {
        const int before = view().pieceStock[r.stockIndex];
        tapSquare(r.square);
        tapButton(HistoryButton);
        EXPECT_EQ(game().boardKind[r.square], Empty);
        EXPECT_EQ(game().boardSide[r.square], NoSide);
        EXPECT_EQ(view().selectedSquare, -1);
        EXPECT_EQ(view().pieceStock[r.stockIndex], before + 1);
    }
    EXPECT_EQ(piecesOnBoard(), 2);
}

// Each piece the palette hands out goes on the lowest empty square that
// accepts it, on the board as setup mode starts.
struct FirstSquare {
    int paletteIndex;
    Square square;
};

TEST_F(SetupTest, ShowPutsThePickedPieceOnTheLowestEmptySquareThatAcceptsIt)
{
    const FirstSquare cases[] = {
        {pieceIndex(Pawn, Light), 0},    {pieceIndex(Advisor, Light), 66}, {pieceIndex(Elephant, Light), 47},
        {pieceIndex(Rook, Light), 0},    {pieceIndex(Pawn, Dark), 27},     {pieceIndex(Advisor, Dark), 3},
        {pieceIndex(Elephant, Dark), 2}, {pieceIndex(Horse, Dark), 0},
    };
    for (const FirstSquare& c : cases) {
        enterSetupWith({});
        tapSquare(85);
        ASSERT_TRUE(showAndPick(c.paletteIndex)) << "palette index " << c.paletteIndex;
        const PieceKind kind = static_cast<PieceKind>(c.paletteIndex % 7);
        const Side side = c.paletteIndex < 7 ? Light : Dark;
        EXPECT_EQ(game().boardKind[c.square], kind) << "palette index " << c.paletteIndex;
        EXPECT_EQ(game().boardSide[c.square], side) << "palette index " << c.paletteIndex;
        EXPECT_EQ(piecesOnBoard(), 3);
        EXPECT_EQ(view().pieceStock[c.paletteIndex], StockOnEntry[c.paletteIndex] - 1);
        // The new piece is not selected; the selection stays where it was.
        EXPECT_EQ(view().selectedSquare, 85);
    }

    // The next one of a kind takes the next square that accepts it.
    enterSetupWith({});
    ASSERT_TRUE(showAndPick(pieceIndex(Advisor, Dark)));
    ASSERT_TRUE(showAndPick(pieceIndex(Advisor, Dark)));
    EXPECT_EQ(game().boardKind[3], Advisor);
    EXPECT_EQ(game().boardKind[5], Advisor);
}

TEST_F(SetupTest, APieceWithNoFreeSquareGoesBackToTheStock)
{
    // Every point a Light advisor may stand on is taken.
    enterSetupWith(
        {{66, Rook, Light}, {68, Rook, Light}, {76, Horse, Light}, {84, Horse, Light}, {86, Cannon, Light}});
    const int advisor = pieceIndex(Advisor, Light);
    ASSERT_TRUE(showAndPick(advisor));
    EXPECT_EQ(piecesOnBoard(), 7);
    EXPECT_EQ(view().pieceStock[advisor], 2);
    EXPECT_EQ(view().pickedKind, Empty);
}

TEST_F(SetupTest, DelThenShowBringsThePieceBackThroughTheStock)
{
    enterSetupWith({});
    const int cannon = pieceIndex(Cannon, Dark);
    ASSERT_TRUE(showAndPick(cannon));
    ASSERT_EQ(game().boardKind[0], Cannon);
    EXPECT_EQ(view().pieceStock[cannon], 1);

    tapSquare(0);
    tapButton(HistoryButton);
    EXPECT_EQ(game().boardKind[0], Empty);
    EXPECT_EQ(view().pieceStock[cannon], 2);

    ASSERT_TRUE(showAndPick(cannon));
    EXPECT_EQ(game().boardKind[0], Cannon);
    EXPECT_EQ(game().boardSide[0], Dark);
    EXPECT_EQ(view().pieceStock[cannon], 1);
    EXPECT_EQ(piecesOnBoard(), 3);
}

TEST_F(SetupTest, SetupStockIsFilledAnewOnEveryEntry)
{
    enterSetupWith({});
    ASSERT_TRUE(showAndPick(pieceIndex(Pawn, Light)));
    tapSquare(4);
    tapSquare(13);
    enterSetupWith({});
    for (int i = 0; i < 14; ++i) EXPECT_EQ(view().pieceStock[i], StockOnEntry[i]) << "stock index " << i;
    EXPECT_EQ(piecesOnBoard(), 2);
    EXPECT_EQ(game().boardKind[4], King);
    EXPECT_EQ(view().selectedSquare, -1);
}

}  // namespace

}  // namespace torvex::testing
