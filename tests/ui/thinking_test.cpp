// The computer's turn seen from the board screen: interrupting it, the
// guards against a second thread and an unwinding search, and ending the
// program at any moment.
#include <QWidget>

#include "app/board_screen_globals.h"
#include "app/main_frame.h"
#include "board_screen_fixture.h"
#include "engine/search.h"
#include "platform/dialog.h"
#include "platform/message_loop.h"
#include "platform/screen.h"
#include "platform/testing/test_driver.h"

namespace torvex::testing {
namespace {

namespace driver = platform::testing;

using ThinkingTest = BoardScreenTest;

constexpr const char* ComputerMates = "4k4/9/9/P8/8r/9/9/9/r8/3K5 w - - 0 1";

void pressEnterInTopDialog()
{
    if (platform::Dialog* top = platform::Dialog::topModal()) top->send(platform::MsgKeyDown, Qt::Key_Return);
}

TEST_F(ThinkingTest, MenuWhileTheComputerThinksStopsTheSearchAndPausesTheClock)
{
    searchDepth = 6;  // long enough to be interrupted
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(view().ThinkingRunning());
    tapButton(MenuButton);
    // Paused and snapshot taken at once; the menu waits for the thread.
    EXPECT_TRUE(view().clocksPaused);
    EXPECT_EQ(view().savedKinds[67], Cannon);
    EXPECT_EQ(view().savedStatus, TurnStatus::ComputerToMove);
    const int seconds = boardPainter.clockSeconds;
    const int moveSeconds = game().moveSeconds;
    tick(3);
    EXPECT_EQ(boardPainter.clockSeconds, seconds);
    EXPECT_EQ(game().moveSeconds, moveSeconds);

    ASSERT_TRUE(driver::waitUntil([] { return menuOpenings == 1; }, 20000));
    // The interrupted search changed nothing; the menu saw the human's move only.
    EXPECT_EQ(menuSawRecordCount, 1);
    EXPECT_EQ(menuSawKinds[67], Cannon);
    EXPECT_EQ(menuSawKinds[70], Empty);

    // Returning from the menu lets the computer think again from scratch.
    ASSERT_TRUE(waitForComputer());
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().record[1].side, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(game().abortSearch, 0);
    EXPECT_EQ(menuOpenings, 1);
}

TEST_F(ThinkingTest, SecondStartRequestStartsNoSecondThread)
{
    tapSquare(70);
    tapSquare(67);
    view().send(platform::WM_START_THINKING);
    view().send(platform::WM_START_THINKING);
    ASSERT_TRUE(waitForComputer());
    driver::processEvents(50);
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().sideToMove, Light);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
}

TEST_F(ThinkingTest, DifficultyWhileThinkingResetsOnlyOnceTheSearchHasStopped)
{
    searchDepth = 6;
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(view().ThinkingRunning());
    driver::Script script;
    script.then([this] { view().send(platform::MsgCommand, platform::makeCommand(32873, 0)); })
        .waitForModal()
        .then(pressEnterInTopDialog)
        .waitFor([this] { return !view().ThinkingRunning() && game().recordCount == 0; });
    ASSERT_TRUE(script.run(20000)) << script.stepsLeft();
    EXPECT_EQ(searchDepth, 4);
    EXPECT_EQ(game().boardKind[70], Cannon);
    EXPECT_EQ(game().boardKind[67], Empty);
    EXPECT_EQ(game().sideToMove, Light);
    // The board is Light's again, not locked in a computer turn nobody plays.
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    tapSquare(70);
    EXPECT_EQ(view().selectedSquare, 70);
    EXPECT_EQ(menuOpenings, 0);
}

TEST_F(ThinkingTest, DifficultyCancelledChangesNothing)
{
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(waitForComputer());
    driver::Script script;
    script.then([this] { view().send(platform::MsgCommand, platform::makeCommand(32871, 0)); })
        .waitForModal()
        .then([] {
            if (platform::Dialog* top = platform::Dialog::topModal())
                top->send(platform::MsgKeyDown, Qt::Key_Escape);
        })
        .waitForNoModal();
    ASSERT_TRUE(script.run()) << script.stepsLeft();
    EXPECT_EQ(searchDepth, 3);
    EXPECT_EQ(game().recordCount, 2);
}

TEST_F(ThinkingTest, ExitWhileTheComputerThinksEndsCleanly)
{
    searchDepth = 6;
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(view().ThinkingRunning());
    tapButton(ExitButton);
    EXPECT_FALSE(app->MainFrame()->exists());
    EXPECT_FALSE(view().exists());
    EXPECT_TRUE(platform::quitRequested());
    // Shutting down waits for the stopped search; the game saw no further move.
    app->ExitInstance();
    EXPECT_EQ(menuOpenings, 0);
    EXPECT_TRUE(shownMessages().empty());
}

TEST_F(ThinkingTest, ExitDuringTheReplayWaitLeavesTheGameAlone)
{
    view().gameMode = TwoHumans;
    tapSquare(70);
    tapSquare(67);
    driver::Script script;
    script.tap(buttonCentre(ReplayButton).x, buttonCentre(ReplayButton).y)
        .waitFor([this] { return game().boardKind[70] == Cannon; })
        .tap(buttonCentre(ExitButton).x, buttonCentre(ExitButton).y);
    script.run();
    // The wait ended without a tick and without replaying onto the gone view.
    EXPECT_TRUE(platform::quitRequested());
    EXPECT_FALSE(view().exists());
    EXPECT_EQ(game().recordCount, 0);
    EXPECT_EQ(game().boardKind[70], Cannon);
    EXPECT_EQ(game().boardKind[67], Empty);
    app->ExitInstance();
}

TEST_F(ThinkingTest, ClosingTheScreenWhileTheComputersMessageIsOpenEndsCleanly)
{
    loadPosition(ComputerMates);
    driver::Script script;
    script.tap(squareCentre(27).x, squareCentre(27).y)
        .tap(squareCentre(18).x, squareCentre(18).y)
        .waitForModal()
        .then([] { platform::Screen::instance().widget()->close(); });
    script.run(20000);
    EXPECT_TRUE(platform::quitRequested());
    EXPECT_EQ(platform::Dialog::topModal(), nullptr);
    ASSERT_EQ(shownMessages().size(), 1u);
    EXPECT_EQ(shownMessages()[0], "Computer won!");
    // The thread went on past its message and ends; shutting down joins it.
    EXPECT_TRUE(driver::waitUntil([this] { return !view().ThinkingRunning(); }));
    EXPECT_EQ(game().turnStatus, TurnStatus::GameOver);
    app->ExitInstance();
}

}  // namespace
}  // namespace torvex::testing
