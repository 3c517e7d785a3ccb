// The levels above "Hard" and the hint, through the board screen: the
// settings list with and without an engine, the engine's turn and its
// failures, and the hint from either searcher, asked by key or menu item.
#include <filesystem>
#include <string>

#include <unistd.h>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/hosted_engine.h"
#include "app/menu_commands.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "menu_fixture.h"
#include "platform/combo_box.h"
#include "popups/game_settings.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;
namespace fs = std::filesystem;

constexpr std::int16_t Expert = FirstEngineLevelCode;

class HostedLevelsTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        folder = fs::temp_directory_path() / ("torvex-ui-engines-" + std::to_string(getpid()));
        fs::create_directories(folder);
    }
    void TearDown() override
    {
        MenuTest::TearDown();
        fs::remove_all(folder);
    }

    // The fake engine behaving as `mode` (see tests/uciengine/fake_engine.cpp),
    // its handshake checked before the test goes on.
    void useEngine(const std::string& mode)
    {
        const fs::path link = folder / ("fake-" + mode);
        if (!fs::exists(fs::symlink_status(link))) fs::create_symlink(TORVEX_FAKE_ENGINE, link);
        useProgram(link.string());
    }
    void useProgram(const std::string& program)
    {
        uci::EngineSettings settings;
        settings.program = program;
        settings.handshakeTime = std::chrono::milliseconds(1000);
        settings.hangMargin = std::chrono::milliseconds(300);
        HostedEngine::instance().configure(settings);
        HostedEngine::instance().checkInBackground();
        HostedEngine::instance().waitForCheck();
    }

    // The number of levels the settings dialog lists, and the level its
    // row `pick` then starts a game at.
    int listedLevels(int pick = -1)
    {
        int count = -1;
        driver::Script s;
        openMenu(s)
            .tap(menuItemCentre(NewGameItem).x, menuItemCentre(NewGameItem).y)
            .waitFor(gameSettingsOnTop)
            .then([&] {
                auto* box = platform::Dialog::topModal()->itemAs<platform::ComboBox>(DifficultyBoxId);
                ASSERT_NE(box, nullptr);
                count = box->count();
                if (pick >= 0) {
                    box->pick(pick);
                    pickInTopDialog(GameModeBoxId, HumanFirst);
                }
            })
            .tap(pick >= 0 ? OkCentre.x : CancelCentre.x, OkCentre.y)
            .waitFor([pick] { return pick >= 0 ? platform::Dialog::topModal() == nullptr : menuOnTop(); });
        if (pick < 0) s.tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y).waitForNoModal();
        EXPECT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
        return count;
    }

    // A move of Light's, then the computer's answer, closing the message
    // box once when `message`; the messages it showed.
    std::vector<std::string> humanMoveAndAnswer(Square from, Square to, bool message = false)
    {
        shownMessages().clear();
        driver::Script s;
        s.tap(squareCentre(from).x, squareCentre(from).y).tap(squareCentre(to).x, squareCentre(to).y);
        if (message)
            s.waitForModal().then([] {
                if (platform::Dialog* top = platform::Dialog::topModal())
                    top->send(platform::MsgKeyDown, Qt::Key_Escape);
            });
        s.waitFor(
            [this] { return !view().ThinkingRunning() && game().turnStatus != TurnStatus::ComputerToMove; });
        EXPECT_TRUE(s.run(30000)) << s.stepsLeft() << " steps left";
        return shownMessages();
    }

    bool waitForHint() const
    {
        return driver::waitUntil([this] { return view().HintShown() && !view().ThinkingRunning(); }, 20000);
    }

    fs::path folder;
};

TEST_F(HostedLevelsTest, TheListGainsTheEngineLevelsOnlyWhenAnEngineAnswers)
{
    EXPECT_EQ(listedLevels(), 4);  // the fixture's missing engine

    useEngine("slowhandshake");  // answers too late: not offered
    EXPECT_FALSE(HostedEngine::instance().offered());
    EXPECT_EQ(listedLevels(), 4);

    useEngine("correct");
    EXPECT_TRUE(HostedEngine::instance().offered());
    EXPECT_EQ(listedLevels(6), 7);
    EXPECT_EQ(searchDepth, LastEngineLevelCode);
}

TEST_F(HostedLevelsTest, AnEngineLevelPlaysTheEnginesMoveOnTheSameTurn)
{
    useEngine("correct");
    searchDepth = Expert;
    EXPECT_TRUE(humanMoveAndAnswer(70, 67).empty());
    EXPECT_EQ(game().recordCount, 2);
    EXPECT_EQ(game().record[1].side, Dark);
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_TRUE(HostedEngine::instance().offered());
}

TEST_F(HostedLevelsTest, AFailingOrMissingEngineIsNamedOnceAndHardMovesInstead)
{
    struct Row {
        const char* what;
        std::string program;  // empty: the fake engine of that mode
        std::string message;
    };
    const Row rows[] = {
        {"crash", "", "Fairy-Stockfish Fake: "},
        {"lie", "", "Fairy-Stockfish Fake: "},
        {"missing", "/nonexistent/fairy-stockfish", EngineNotFoundText},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        if (row.program.empty())
            useEngine(row.what);
        else
            useProgram(row.program);
        loadPosition(StartFen);
        searchDepth = Expert;
        const std::vector<std::string> first = humanMoveAndAnswer(70, 67, true);
        ASSERT_EQ(first.size(), 1u);
        EXPECT_EQ(first[0].rfind(row.message, 0), 0u) << first[0];
        EXPECT_EQ(game().recordCount, 2);
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        // Not offered again, and silent from now on.
        EXPECT_FALSE(HostedEngine::instance().offered());
        EXPECT_TRUE(humanMoveAndAnswer(54, 45).empty());
        EXPECT_EQ(game().recordCount, 4);
        EXPECT_EQ(searchDepth, Expert);  // the level is kept for a machine with the engine
    }
}

TEST_F(HostedLevelsTest, MenuStopsTheEngineAndReturnAsksItAgain)
{
    useEngine("waits");
    searchDepth = Expert;
    tapSquare(70);
    tapSquare(67);
    ASSERT_TRUE(view().ThinkingRunning());
    driver::Script s;
    s.tap(MenuButtonCentre.x, MenuButtonCentre.y).waitFor(menuOnTop).then([&] {
        EXPECT_FALSE(view().ThinkingRunning());
        EXPECT_EQ(game().recordCount, 1);
    });
    s.tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y).waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_TRUE(view().ThinkingRunning());
    EXPECT_EQ(game().turnStatus, TurnStatus::ComputerToMove);
}

TEST_F(HostedLevelsTest, TheHintMarksALegalMoveAndPlaysNothingForBothSearchers)
{
    struct Row {
        const char* what;
        std::int16_t level;
    };
    const Row rows[] = {{"built-in", 3}, {"engine", Expert}};
    useEngine("correct");
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        loadPosition(StartFen);
        searchDepth = row.level;
        const int seconds = boardPainter.clockSeconds;
        driver::key(Qt::Key_H);
        ASSERT_TRUE(waitForHint());
        BoardMarks marks = view().CurrentMarks();
        EXPECT_EQ(game().recordCount, 0);
        EXPECT_EQ(game().sideToMove, Light);
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        EXPECT_TRUE(isLegalHumanMove(game(), marks.hintFrom, marks.hintTo));
        EXPECT_FALSE(view().clocksPaused);
        view().send(platform::MsgTimer, 1);
        EXPECT_EQ(boardPainter.clockSeconds, seconds + 1);

        // Painted in its own colour on both points; a tap takes it off.
        const QImage shown = driver::grabScreen();
        for (const Square s : {marks.hintFrom, marks.hintTo})
            EXPECT_GT(countNearColour(shown, boardPainter.MarkRect(s), HintColor), 20) << "point " << s;
        tapSquare(0);
        EXPECT_FALSE(view().HintShown());
        driver::processEvents(20);
        EXPECT_EQ(countNearColour(driver::grabScreen(), boardPainter.MarkRect(marks.hintFrom), HintColor), 0);
    }
}

TEST_F(HostedLevelsTest, TheHintGoesAfterThreeSecondsAndTheMenuItemAsksForIt)
{
    searchDepth = 3;
    driver::Script s;
    openMenu(s).tap(menuItemCentre(HintItem).x, menuItemCentre(HintItem).y).waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    ASSERT_TRUE(waitForHint());
    EXPECT_FALSE(view().clocksPaused);
    EXPECT_TRUE(driver::waitUntil([this] { return !view().HintShown(); }, 5000));
    EXPECT_EQ(game().recordCount, 0);
}

TEST_F(HostedLevelsTest, TheHintIsRefusedWhereUndoIs)
{
    struct Row {
        const char* what;
        TurnStatus status;
        BoardMode mode;
    };
    const Row rows[] = {
        {"computer to move", TurnStatus::ComputerToMove, Play},
        {"game over", TurnStatus::GameOver, Play},
        {"game over, taken back", TurnStatus::GameOverTakenBack, Play},
        {"setup mode", TurnStatus::HumanToMove, torvex::Setup},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        game().turnStatus = row.status;
        view().boardMode = row.mode;
        driver::key(Qt::Key_H);
        EXPECT_FALSE(view().AskForHint());
        EXPECT_FALSE(view().ThinkingRunning());
        EXPECT_FALSE(view().HintShown());
        view().boardMode = Play;
    }
}

TEST_F(HostedLevelsTest, MenuStopsAHintInProgress)
{
    useEngine("waits");
    searchDepth = Expert;
    ASSERT_TRUE(view().AskForHint());
    ASSERT_TRUE(view().ThinkingRunning());
    driver::Script s;
    s.tap(MenuButtonCentre.x, MenuButtonCentre.y).waitFor(menuOnTop);
    s.tap(menuItemCentre(ReturnItem).x, menuItemCentre(ReturnItem).y).waitForNoModal();
    ASSERT_TRUE(s.run(10000)) << s.stepsLeft() << " steps left";
    EXPECT_FALSE(view().ThinkingRunning());
    EXPECT_FALSE(view().HintShown());
    EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(game().recordCount, 0);
}

}  // namespace
}  // namespace torvex::testing
