// The game settings dialog: a new game at each level and in each mode, its
// way back to the menu, and the position check of setup mode.
#include "menu_fixture.h"

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "popups/game_settings.h"
#include "popups/menu_screen.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

using GameSettingsTest = MenuTest;

constexpr const char* MidGame = "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B2C1/9/RN1AKABNR w";

TEST_F(GameSettingsTest, NewGameStartsFromTheStartAtTheChosenLevelAndMode)
{
    struct Row {
        int level;
        int mode;
        int depth;
    };
    const Row rows[] = {
        {0, ComputerFirst, 3},
        {1, HumanFirst, 4},
        {2, TwoHumans, 5},
        {3, HumanFirst, 6},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.level);
        loadPosition(MidGame);
        game().recordCount = 3;
        boardPainter.clockMinutes = 7;
        const int depthBefore = searchDepth;
        const int modeBefore = view().gameMode;
        driver::Script s;
        openMenu(s)
            .tap(menuItemCentre(NewGameItem).x, menuItemCentre(NewGameItem).y)
            .waitForModal()
            .then([&] {
                ASSERT_TRUE(gameSettingsOnTop());
                EXPECT_EQ(platform::Dialog::topModal()->windowRect(), TwoListWindowRect);
                EXPECT_EQ(selectionInTopDialog(DifficultyBoxId), depthBefore - 3);
                EXPECT_EQ(selectionInTopDialog(GameModeBoxId), modeBefore);
                pickInTopDialog(DifficultyBoxId, row.level);
                pickInTopDialog(GameModeBoxId, row.mode);
            })
            .tap(OkCentre.x, OkCentre.y)
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";

        EXPECT_EQ(searchDepth, row.depth);
        EXPECT_EQ(view().gameMode, row.mode);
        EXPECT_FALSE(settingsCancelled);
        EXPECT_FALSE(view().clocksPaused);
        EXPECT_EQ(boardPainter.clockMinutes, 0);
        if (row.mode == ComputerFirst) {
            // The computer, Dark, moves first at once.
            ASSERT_TRUE(waitForComputer());
            EXPECT_EQ(game().recordCount, 1);
            EXPECT_EQ(game().record[0].side, Dark);
            EXPECT_EQ(game().sideToMove, Light);
        } else {
            driver::processEvents(50);
            EXPECT_FALSE(view().ThinkingRunning());
            EXPECT_TRUE(boardIsStartingPosition());
            EXPECT_EQ(game().recordCount, 0);
            EXPECT_EQ(game().sideToMove, Light);
        }
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    }
}

TEST_F(GameSettingsTest, CancelGoesBackToTheMenuWithNothingChanged)
{
    loadPosition(MidGame);
    settingsCancelled = false;
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(NewGameItem).x, menuItemCentre(NewGameItem).y)
        .waitForModal()
        .then([&] { pickInTopDialog(DifficultyBoxId, 3); })
        .tap(CancelCentre.x, CancelCentre.y)
        .waitForModal()
        .then([&] {
            EXPECT_TRUE(menuOnTop());
            EXPECT_TRUE(settingsCancelled);
            EXPECT_TRUE(view().clocksPaused);
        })
        .tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(searchDepth, 3);
    EXPECT_FALSE(boardIsStartingPosition());
}

// A depth that no level stands for shows no difficulty, and OK keeps it.
TEST_F(GameSettingsTest, NoDifficultySelectedKeepsTheDepth)
{
    searchDepth = 7;
    driver::Script s;
    openMenu(s)
        .tap(menuItemCentre(NewGameItem).x, menuItemCentre(NewGameItem).y)
        .waitForModal()
        .then([&] { EXPECT_EQ(selectionInTopDialog(DifficultyBoxId), -1); })
        .tap(OkCentre.x, OkCentre.y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_EQ(searchDepth, 7);
    EXPECT_TRUE(boardIsStartingPosition());
}

class SetupPositionTest : public MenuTest {
protected:
    void enterSetup(const char* fen)
    {
        loadPosition(fen);
        view().boardMode = torvex::Setup;
        boardPainter.toolbarMode = torvex::Setup;
        view().clocksPaused = true;
        boardPainter.clockSeconds = 9;
        std::copy(std::begin(game().boardKind), std::end(game().boardKind), kindsBefore);
    }
    void TearDown() override
    {
        boardPainter.toolbarMode = Play;
        view().applyStartsGame = true;
        MenuTest::TearDown();
    }
    bool boardUnchanged() const
    {
        return std::equal(std::begin(kindsBefore), std::end(kindsBefore), game().boardKind);
    }

    PieceKind kindsBefore[BoardSquares]{};
};

TEST_F(SetupPositionTest, KingsAloneOnOneFileAreRefusedAndSetupGoesOn)
{
    enterSetup("4k4/9/9/9/9/9/9/9/9/4K4 w");
    view().gameMode = HumanFirst;
    settingsCancelled = false;
    bool messageOverDialog = false;
    driver::Script s;
    s.then([] { openPanel(GameSettingsTemplate, nullptr); })
        .waitForModal()
        .then([&] {
            pickInTopDialog(DifficultyBoxId, 3);
            pickInTopDialog(GameModeBoxId, ComputerFirst);
        })
        .tap(OkCentre.x, OkCentre.y)
        .waitForModal()
        .then([&] {
            // The message box stands over the still open dialog.
            messageOverDialog = !gameSettingsOnTop() && platform::Dialog::topModal() != nullptr;
            platform::Dialog::topModal()->destroy();
        })
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_TRUE(messageOverDialog);
    EXPECT_EQ(shownMessages(), std::vector<std::string>{"Illegal king's position"});
    EXPECT_TRUE(settingsCancelled);
    EXPECT_TRUE(boardUnchanged());
    EXPECT_EQ(searchDepth, 3);
    EXPECT_EQ(view().gameMode, HumanFirst);
    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_EQ(boardPainter.toolbarMode, torvex::Setup);
}

TEST_F(SetupPositionTest, CancelInSetupClosesOnlyTheDialog)
{
    enterSetup("4k4/9/9/9/9/9/9/9/9/3K5 w");
    driver::Script s;
    s.then([] { openPanel(GameSettingsTemplate, nullptr); })
        .waitForModal()
        .tap(CancelCentre.x, CancelCentre.y)
        .waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_TRUE(settingsCancelled);
    EXPECT_EQ(view().boardMode, torvex::Setup);
    EXPECT_TRUE(boardUnchanged());
}

// A set-up position that passes starts a game from it, or, for setup's
// "Save", is only checked and recorded: setup, clock and computer stay put.
TEST_F(SetupPositionTest, AcceptedPositionStartsPlayOnlyWhenAskedTo)
{
    struct Row {
        bool applyStartsGame;
        int mode;
    };
    const Row rows[] = {
        {true, HumanFirst}, {true, ComputerFirst}, {false, ComputerFirst}, {false, TwoHumans}};
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "applyStartsGame " << row.applyStartsGame << " mode " << row.mode);
        enterSetup("3k5/9/9/9/9/9/9/4R4/9/4K4 w");
        game().recordCount = 5;
        view().applyStartsGame = row.applyStartsGame;
        settingsCancelled = true;
        driver::Script s;
        s.then([] { openPanel(GameSettingsTemplate, nullptr); })
            .waitForModal()
            .then([&] { pickInTopDialog(GameModeBoxId, row.mode); })
            .tap(OkCentre.x, OkCentre.y)
            .waitForNoModal();
        ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        EXPECT_FALSE(settingsCancelled);
        EXPECT_EQ(view().gameMode, row.mode);
        const bool computerMoves = row.applyStartsGame && row.mode == ComputerFirst;
        if (computerMoves) {
            ASSERT_TRUE(waitForComputer());
            EXPECT_EQ(game().recordCount, 1);
        } else {
            EXPECT_TRUE(boardUnchanged());
            EXPECT_EQ(game().recordCount, 0);
            EXPECT_EQ(game().turnStatus,
                      row.mode == ComputerFirst ? TurnStatus::ComputerToMove : TurnStatus::HumanToMove);
            EXPECT_EQ(game().sideToMove, row.mode == ComputerFirst ? Dark : Light);
            EXPECT_FALSE(view().ThinkingRunning());
        }
        const torvex::BoardMode mode = row.applyStartsGame ? Play : torvex::Setup;
        EXPECT_EQ(view().boardMode, mode);
        EXPECT_EQ(boardPainter.toolbarMode, mode);
        EXPECT_EQ(view().clocksPaused, !row.applyStartsGame);
        EXPECT_EQ(boardPainter.clockSeconds, row.applyStartsGame ? 0 : 9);
    }
}

}  // namespace

}  // namespace torvex::testing
