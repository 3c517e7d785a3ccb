// The flow of play on the board screen: selecting, moving, the computer's
// answer, the end of a game and the take-back buttons.
#include <memory>

#include "app/board_screen_globals.h"
#include "board_screen_fixture.h"
#include "engine/game_moves.h"
#include "engine/search.h"
#include "engine/setup_rules.h"
#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/sound.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

using BoardPlayTest = BoardScreenTest;

// Light's rook on the open file faces Dark's king.
constexpr const char* RookTakesKing = "4k4/9/9/9/9/4R4/9/9/9/3K5 w - - 0 1";

TEST_F(BoardPlayTest, SelectionFollowsTapsOnPiecesOfTheSideToMove)
{
    struct Step {
        const char* what;
        int x;
        int y;
        Square selectedAfter;
    };
    const platform::Point lightCannon = squareCentre(70);
    const platform::Point otherCannon = squareCentre(64);
    const platform::Point darkCannon = squareCentre(19);
    const platform::Point empty = squareCentre(40);
    const Step steps[] = {
        {"empty point, nothing selected", empty.x, empty.y, -1},
        {"opponent's piece, nothing selected", darkCannon.x, darkCannon.y, -1},
        {"own cannon", lightCannon.x, lightCannon.y, 70},
        {"another own piece moves the selection", otherCannon.x, otherCannon.y, 64},
        {"the selected piece again keeps it", otherCannon.x, otherCannon.y, 64},
        {"an unreachable opponent's piece", darkCannon.x, darkCannon.y, 64},
        {"below the board, above the toolbar", 100, 278, 64},
        {"the board's top margin", 100, 4, 64},
    };
    for (const Step& step : steps) {
        driver::tap(step.x, step.y);
        EXPECT_EQ(view().selectedSquare, step.selectedAfter) << step.what;
    }
    EXPECT_EQ(game().recordCount, 0);

    // While the computer is to move no tap selects.
    game().turnStatus = TurnStatus::ComputerToMove;
    tapSquare(70);
    EXPECT_EQ(view().selectedSquare, 64);
}

TEST_F(BoardPlayTest, RefusedMoveChangesNothingAndKeepsTheSelection)
{
    tapSquare(70);
    tapSquare(80);  // a cannon never moves diagonally
    EXPECT_EQ(view().selectedSquare, 70);
    EXPECT_EQ(game().boardKind[70], Cannon);
    EXPECT_EQ(game().boardKind[80], Empty);
    EXPECT_EQ(game().recordCount, 0);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_FALSE(view().ThinkingRunning());
}

TEST_F(BoardPlayTest, LegalMoveIsPlayedAndTheComputerAnswersAsTheEngineChooses)
{
    game().moveSeconds = 7;
    tapSquare(70);
    tapSquare(67);
    EXPECT_EQ(view().selectedSquare, -1);
    EXPECT_EQ(game().boardKind[67], Cannon);
    EXPECT_EQ(game().boardKind[70], Empty);
    EXPECT_EQ(game().record[0].from, 70);
    EXPECT_EQ(game().record[0].to, 67);
    EXPECT_EQ(game().record[0].seconds, 7);
    ASSERT_TRUE(waitForComputer());

    // The same search on the same position, same seed.
    auto expected = std::make_unique<GameState>();
    newGame(*expected, false, true);
    playMove(*expected, 70, 67, true);
    switchSides(*expected);
    expected->turnStatus = TurnStatus::ComputerToMove;
    think(*expected);

    ASSERT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().record[1].from, expected->bestFrom);
    EXPECT_EQ(game().record[1].to, expected->bestTo);
    EXPECT_EQ(game().record[1].side, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(game().sideToMove, Light);

    const QImage screen = driver::grabScreen();
    const Square to = expected->bestTo;
    const platform::Point at = boardPainter.PiecePosition(to);
    EXPECT_DOUBLE_EQ(
        cellMatch(screen, boardPainter.PieceImages(), pieceIndex(game().boardKind[to], Dark), at.x, at.y),
        1.0);
}

TEST_F(BoardPlayTest, GameEndsAreAnnouncedAndLockTheBoard)
{
    struct Case {
        const char* fen;
        GameMode mode;
        Square from;
        Square to;
        const char* text;
    };
    const Case cases[] = {
        {RookTakesKing, TwoHumans, 49, 4, "Light side won!"},
        {"3k5/9/9/9/4r4/9/9/9/9/4K4 b - - 0 1", TwoHumans, 40, 85, "Dark side won!"},
        // Mate without a capture: Dark has no legal move left.
        {"4k4/8R/9/9/9/R8/9/9/9/3K5 w - - 0 1", TwoHumans, 45, 0, "Light side won!"},
        {RookTakesKing, HumanFirst, 49, 4, "Human won!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        loadPosition(c.fen);
        view().gameMode = c.mode;
        view().clocksPaused = false;
        shownMessages().clear();
        platform::clearPlayedSounds();
        const int secondsBefore = boardPainter.clockSeconds;

        driver::Script script;
        script.tap(squareCentre(c.from).x, squareCentre(c.from).y)
            .tap(squareCentre(c.to).x, squareCentre(c.to).y)
            .waitForModal()
            .then([&] {
                EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
                // The clock runs on while the box is open.
                tick();
                EXPECT_FALSE(view().clocksPaused);
                const platform::Point close = messageBoxCloseCentre();
                driver::tap(close.x, close.y);
            })
            .waitForNoModal();
        ASSERT_TRUE(script.run()) << script.stepsLeft();

        ASSERT_EQ(shownMessages().size(), 1u);
        EXPECT_EQ(shownMessages()[0], c.text);
        EXPECT_EQ(boardPainter.clockSeconds, secondsBefore + 1);
        EXPECT_TRUE(view().clocksPaused);
        EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
        EXPECT_FALSE(view().ThinkingRunning());
        const QStringList sounds = platform::playedSounds();
        EXPECT_TRUE(!sounds.isEmpty() && sounds.last().endsWith(QStringLiteral("/Win.wav")));

        // No further taps are taken.
        Square ownPiece = -1;
        for (int s = 0; s < BoardSquares && ownPiece < 0; ++s)
            if (game().boardSide[s] == game().sideToMove) ownPiece = static_cast<Square>(s);
        if (ownPiece >= 0) tapSquare(ownPiece);
        EXPECT_EQ(view().selectedSquare, -1);
    }
}

TEST_F(BoardPlayTest, ComputerWinIsAnnouncedByTheThinkingThread)
{
    // Whatever Light does, Dark's rooks mate at once.
    loadPosition("4k4/9/9/P8/8r/9/9/9/r8/3K5 w - - 0 1");
    driver::Script script;
    script.tap(squareCentre(27).x, squareCentre(27).y)
        .tap(squareCentre(18).x, squareCentre(18).y)
        .waitForModal()
        .then([&] {
            const platform::Point close = messageBoxCloseCentre();
            driver::tap(close.x, close.y);
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run(20000)) << script.stepsLeft();
    ASSERT_TRUE(waitForComputer());
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0], "Computer won!");
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    EXPECT_TRUE(driver::waitUntil([this] { return view().clocksPaused; }));
    EXPECT_EQ(game().recordCount, 2);
}

TEST_F(BoardPlayTest, UndoTakesBackOneMoveOfEachSide)
{
    view().gameMode = TwoHumans;
    tapSquare(70);
    tapSquare(67);
    // One recorded move is not enough.
    tapButton(UndoButton);
    EXPECT_EQ(game().recordCount, 1);

    tapSquare(19);
    tapSquare(22);
    ASSERT_EQ(game().recordCount, 2);
    tapSquare(67);  // a selection survives the take-back
    ASSERT_EQ(view().selectedSquare, 67);

    tapButton(UndoButton);
    EXPECT_EQ(game().recordCount, 0);
    EXPECT_EQ(game().boardKind[70], Cannon);
    EXPECT_EQ(game().boardKind[19], Cannon);
    EXPECT_EQ(game().boardKind[67], Empty);
    EXPECT_EQ(game().boardKind[22], Empty);
    EXPECT_EQ(game().sideToMove, Light);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(view().selectedSquare, 67);

    // Its mark shows only while a piece stands there.
    const QImage screen = driver::grabScreen();
    const platform::Point at = boardPainter.PiecePosition(67);
    EXPECT_LT(cellMatch(screen, boardPainter.PieceImages(), SelectionMarkCell, at.x, at.y), 0.5);
    const platform::Point cannon = boardPainter.PiecePosition(70);
    EXPECT_DOUBLE_EQ(
        cellMatch(screen, boardPainter.PieceImages(), pieceIndex(Cannon, Light), cannon.x, cannon.y), 1.0);
}

TEST_F(BoardPlayTest, ReplayShowsThePositionBeforeTheMoveUntilTheNextTick)
{
    view().gameMode = TwoHumans;
    game().moveSeconds = 9;
    tapSquare(70);
    tapSquare(67);

    driver::Script script;
    script.tap(buttonCentre(ReplayButton).x, buttonCentre(ReplayButton).y)
        .waitFor([this] { return game().boardKind[70] == Cannon; })
        .then([&] {
            EXPECT_EQ(game().boardKind[67], Empty);
            const QImage screen = driver::grabScreen();
            const platform::Point at = boardPainter.PiecePosition(70);
            EXPECT_DOUBLE_EQ(
                cellMatch(screen, boardPainter.PieceImages(), pieceIndex(Cannon, Light), at.x, at.y), 1.0);
            // Meanwhile the board and the other buttons do nothing.
            tapSquare(64);
            EXPECT_EQ(view().selectedSquare, -1);
            tapButton(MenuButton);
            EXPECT_EQ(menuOpenings, 0);
            EXPECT_FALSE(view().clocksPaused);
            tick();
        })
        .waitFor([this] { return game().boardKind[67] == Cannon; });
    ASSERT_TRUE(script.run()) << script.stepsLeft();

    EXPECT_GE(timerTicks, 1);
    EXPECT_EQ(game().boardKind[70], Empty);
    ASSERT_EQ(game().recordCount, 1);
    EXPECT_EQ(game().record[0].seconds, 9);  // the replay is not timed again
    EXPECT_EQ(game().sideToMove, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
}

TEST_F(BoardPlayTest, UndoAndReplayAfterTheEndKeepTheBoardLocked)
{
    // Dark plays a quiet pawn move, then Light mates along the top row.
    loadPosition("4k4/8R/9/8p/9/R8/9/9/9/3K5 b - - 0 1");
    view().gameMode = TwoHumans;
    tapSquare(35);
    tapSquare(44);
    ASSERT_EQ(game().recordCount, 1);
    driver::Script script;
    script.tap(squareCentre(45).x, squareCentre(45).y)
        .tap(squareCentre(0).x, squareCentre(0).y)
        .waitForModal()
        .then([&] {
            const platform::Point close = messageBoxCloseCentre();
            driver::tap(close.x, close.y);
        })
        .waitForNoModal()
        // Replay the winning move: taken back, shown again at the tick.
        .tap(buttonCentre(ReplayButton).x, buttonCentre(ReplayButton).y)
        .waitFor([this] { return game().boardKind[45] == Rook; })
        .then([&] {
            EXPECT_EQ(game().turnStatus, TurnStatus::GameOverTakenBack);
            tick();
        })
        .waitFor([this] { return game().boardKind[45] == Empty; });
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0], "Light side won!");
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    EXPECT_EQ(game().boardKind[0], Rook);

    tapButton(UndoButton);
    EXPECT_EQ(game().recordCount, 0);
    EXPECT_EQ(game().boardKind[45], Rook);
    EXPECT_EQ(game().boardKind[35], Pawn);
    EXPECT_EQ(game().sideToMove, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    tapSquare(35);
    EXPECT_EQ(view().selectedSquare, -1);
}

TEST_F(BoardPlayTest, ResumeStepRestoresTheSnapshotAndWakesTheComputerOnlyOnItsTurn)
{
    struct Case {
        std::int16_t status;
        bool thinks;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        newGame(game(), true, true);  // Dark, the computer, to move
        game().turnStatus = static_cast<TurnStatus>(c.status);
        view().clocksPaused = true;
        view().TakeMenuSnapshot();
        // What a popup might leave behind.
        game().boardKind[0] = Empty;
        game().boardSide[0] = NoSide;
        game().sideToMove = Light;
        game().otherSide = Dark;
        game().turnStatus = TurnStatus::HumanToMove;

        view().ResumeFromSnapshot();
        // A finished game's clock stays stopped.
        EXPECT_EQ(view().clocksPaused, c.status == 2 || c.status == -1);
        EXPECT_EQ(view().boardMode, Play);
        EXPECT_EQ(game().boardKind[0], Rook);
        EXPECT_EQ(game().boardSide[0], Dark);
        EXPECT_EQ(game().sideToMove, Dark);
        EXPECT_EQ(game().otherSide, Light);
        EXPECT_EQ(view().ThinkingRunning(), c.thinks);
        ASSERT_TRUE(waitForComputer());
        EXPECT_EQ(game().recordCount, c.thinks ? 1 : 0);
    }
}

TEST_F(BoardPlayTest, ButtonActsOnTheButtonWhereTheStylusWentDown)
{
    struct Case {
        const char* what;
        platform::Point down;
        platform::Point up;
        int recordAfter;
    };
    const Case cases[] = {
        {"down on Undo, up on the board", buttonCentre(UndoButton), squareCentre(40), 0},
        {"down on the board, up on Undo", squareCentre(40), buttonCentre(UndoButton), 2},
        {"down on Undo, up on Hstr", buttonCentre(UndoButton), buttonCentre(HistoryButton), 0},
    };
    view().gameMode = TwoHumans;
    for (const Case& c : cases) {
        newGame(game(), false, true);
        game().turnStatus = TurnStatus::HumanToMove;
        tapSquare(70);
        tapSquare(67);
        tapSquare(19);
        tapSquare(22);
        ASSERT_EQ(game().recordCount, 2);
        driver::drag(c.down.x, c.down.y, c.up.x, c.up.y);
        EXPECT_EQ(game().recordCount, c.recordAfter) << c.what;
        EXPECT_FALSE(boardPainter.buttonPressed) << c.what;
        EXPECT_EQ(menuOpenings, 0) << c.what;
    }
}

}  // namespace
}  // namespace torvex::testing
