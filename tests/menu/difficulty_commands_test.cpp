// The difficulty commands: the reset question answered both ways, with the
// computer idle and while it thinks.
#include "menu_fixture.h"

#include "app/menu_commands.h"
#include "engine/fen.h"
#include "engine/search.h"
#include "platform/question_box.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

using DifficultyCommandTest = MenuTest;

constexpr const char* MidGame = "rnbakab1r/9/1c4nc1/p1p1p1p1p/9/9/P1P1P1P1P/1C2B2C1/9/RN1AKABNR w";

// Sends the command to the view, as the program menu does, and gives the
// question box that answer.
bool answerCommand(CTORVEXView& view, int command, int answer, bool* thinkingAtAnswer = nullptr)
{
    driver::Script s;
    s.then([&] { view.send(platform::MsgCommand, platform::makeCommand(command, 0)); })
        .waitForModal()
        .then([&] {
            if (thinkingAtAnswer) *thinkingAtAnswer = view.ThinkingRunning();
            platform::endDialog(*platform::Dialog::topModal(), answer);
        })
        .waitForNoModal();
    return s.run(10000);
}

TEST_F(DifficultyCommandTest, OkStartsANewGameAtTheLevelAndCancelChangesNothing)
{
    struct Row {
        int command;
        int answer;
        int depth;
    };
    const Row rows[] = {
        {CommandEasiest, platform::kAnswerOk, 3},  {CommandEasy, platform::kAnswerOk, 4},
        {CommandNormal, platform::kAnswerOk, 5},   {CommandHard, platform::kAnswerOk, 6},
        {CommandEasy, platform::kAnswerCancel, 2},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "command " << row.command << " answer " << row.answer);
        searchDepth = 2;
        loadPosition(MidGame);
        game().recordCount = 4;
        ASSERT_TRUE(answerCommand(view(), row.command, row.answer));
        EXPECT_EQ(searchDepth, row.depth);
        const bool reset = row.answer == platform::kAnswerOk;
        EXPECT_EQ(boardIsStartingPosition(), reset);
        EXPECT_EQ(game().recordCount, reset ? 0 : 4);
        EXPECT_EQ(game().sideToMove, Light);
        EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        EXPECT_FALSE(view().ThinkingRunning());
    }
}

// While the computer thinks, OK stops the search and resets only once the
// thread has unwound: the new game starts with Light to move and no move of
// the stopped search ever reaches it. Cancel lets the computer answer.
TEST_F(DifficultyCommandTest, AnsweredWhileTheComputerThinks)
{
    for (int answer : {platform::kAnswerOk, platform::kAnswerCancel}) {
        SCOPED_TRACE(answer == platform::kAnswerOk ? "OK" : "Cancel");
        loadPosition(StartFen);
        searchDepth = answer == platform::kAnswerOk ? 6 : 4;
        tapSquare(60);  // Light: pawn g4 to g5; the computer starts thinking
        tapSquare(51);
        ASSERT_TRUE(view().ThinkingRunning());
        bool thinkingAtAnswer = false;
        ASSERT_TRUE(answerCommand(view(), CommandEasy, answer, &thinkingAtAnswer));
        ASSERT_TRUE(waitForComputer());
        driver::processEvents(100);
        if (answer == platform::kAnswerOk) {
            EXPECT_TRUE(thinkingAtAnswer) << "the search ran while the question was up";
            EXPECT_EQ(searchDepth, 4);
            EXPECT_TRUE(boardIsStartingPosition());
            EXPECT_EQ(game().recordCount, 0);
            EXPECT_EQ(game().sideToMove, Light);
            EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        } else {
            EXPECT_EQ(searchDepth, 4);
            EXPECT_EQ(game().recordCount, 2) << "the computer answered";
            EXPECT_EQ(game().turnStatus, TurnStatus::HumanToMove);
        }
        EXPECT_FALSE(view().ThinkingRunning());
    }
}

}  // namespace

}  // namespace torvex::testing
