#include <gtest/gtest.h>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include <ostream>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/difficulty.h"
#include "engine/fen.h"
#include "engine/game_state.h"
#include "engine/search.h"
#include "engine/search_random.h"
#include "engine/setup_rules.h"
#include "engine/thinking_thread.h"
#include "tests/thread/fake_board_screen.h"

namespace torvex {
namespace {

using test::FakeBoardScreen;
using Events = std::vector<std::string>;

constexpr const char* middleGameDarkToMove =
    "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1";
constexpr const char* startDarkToMove =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b - - 0 1";

// The game as the view leaves it when it hands the turn to the computer.
std::unique_ptr<GameState> computerToMove(const char* fen)
{
    auto state = std::make_unique<GameState>();
    EXPECT_TRUE(readFen(*state, fen)) << fen;
    state->turnStatus = TurnStatus::ComputerToMove;
    return state;
}

// The redraws of the move the computer recorded.
Events redrawsOfRecordedMove(const GameState& state)
{
    if (state.recordCount < 1) return {};
    const MoveRecord& move = state.record[state.recordCount - 1];
    return {"redraw " + std::to_string(move.from), "redraw " + std::to_string(move.to)};
}

// `events` with "redraw FROM" and "redraw TO" naming the recorded move.
Events withRecordedMove(Events events, const GameState& state)
{
    const Events redraws = redrawsOfRecordedMove(state);
    for (std::string& event : events) {
        if (event == "redraw FROM" && !redraws.empty()) event = redraws[0];
        if (event == "redraw TO" && !redraws.empty()) event = redraws[1];
    }
    return events;
}

bool sameBoard(const GameState& a, const GameState& b)
{
    return std::equal(std::begin(a.boardKind), std::end(a.boardKind), std::begin(b.boardKind)) &&
           std::equal(std::begin(a.boardSide), std::end(a.boardSide), std::begin(b.boardSide));
}

class ThinkingThreadTest : public testing::Test {
protected:
    void SetUp() override { setFixedSearchSeed(3); }
    void TearDown() override
    {
        setSearchSeedSource(nullptr);
        searchDepth = 5;
    }
};

struct InterruptCase {
    const char* name;
    int delayMs;  // after the start, before the request
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const InterruptCase& c, std::ostream* os)
{
    *os << c.name;
}

class InterruptedSearch : public ThinkingThreadTest, public testing::WithParamInterface<InterruptCase> {};

TEST_P(InterruptedSearch, OpensTheRequestedPanelAndChangesNothing)
{
    auto state = computerToMove(startDarkToMove);
    const auto before = computerToMove(startDarkToMove);
    searchDepth = 8;  // far longer than the test: only the request ends it
    FakeBoardScreen screen(FakeBoardScreen::Mode::Direct);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    bool checkedAtPanel = false;
    screen.onPanel = [&] {
        // The popup opens only once the thread is gone and the game is intact.
        EXPECT_FALSE(thinker.isRunning());
        EXPECT_TRUE(sameBoard(*state, *before));
        EXPECT_EQ(state->recordCount, 0);
        EXPECT_EQ(state->turnStatus, TurnStatus::ComputerToMove);
        EXPECT_EQ(state->abortSearch, 0);
        checkedAtPanel = true;
    };

    ASSERT_TRUE(thinker.start());
    std::this_thread::sleep_for(std::chrono::milliseconds(GetParam().delayMs));
    EXPECT_TRUE(thinker.requestPanel());
    screen.serveUntilEnded();

    EXPECT_EQ(screen.events(), (Events{"ended", "panel"}));
    EXPECT_TRUE(screen.panelOpenedOnUiThread());
    EXPECT_TRUE(checkedAtPanel);
    EXPECT_FALSE(thinker.requestPanel());  // nothing runs: the view opens popups itself
}

INSTANTIATE_TEST_SUITE_P(ThinkingThread, InterruptedSearch,
                         testing::Values(InterruptCase{"BeforeTheSearchBegins", 0},
                                         InterruptCase{"DuringTheSearch", 30}),
                         [](const testing::TestParamInfo<InterruptCase>& entry) { return entry.param.name; });

struct MoveCase {
    const char* name;
    const char* fen;
    std::int16_t depth;
    Events events;
    std::int16_t turnStatusAfter;
    std::int16_t recordCountAfter;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const MoveCase& c, std::ostream* os)
{
    *os << c.name;
}

class ComputerMove : public ThinkingThreadTest, public testing::WithParamInterface<MoveCase> {};

TEST_P(ComputerMove, PlaysAndAnnouncesTheEnd)
{
    const MoveCase& move = GetParam();
    auto state = computerToMove(move.fen);
    searchDepth = move.depth;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);

    ASSERT_TRUE(thinker.start());
    screen.serveUntilEnded();

    EXPECT_EQ(screen.events(), withRecordedMove(move.events, *state));
    EXPECT_EQ(state->turnStatus, static_cast<TurnStatus>(move.turnStatusAfter));
    EXPECT_EQ(state->recordCount, move.recordCountAfter);
    EXPECT_EQ(state->abortSearch, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ThinkingThread, ComputerMove,
    testing::Values(
        // Dark's rook on d5 takes the king on d0.
        MoveCase{"TakesTheKing",
                 "4k4/9/9/9/3r5/9/9/9/9/3K5 b - - 0 1",
                 3,
                 {"redraw 39", "redraw 84", "sound", "message Computer won!", "pause", "ended"},
                 2,
                 1},
        // Dark's rook a1-e1 mates the king shut in by its own rooks.
        MoveCase{"LeavesNoReply",
                 "4k4/9/9/9/9/9/9/9/r8/3RKR3 b - - 0 1",
                 3,
                 {"redraw 72", "redraw 76", "sound", "message Computer won!", "pause", "ended"},
                 2,
                 1},
        // Dark's king on d9 can neither step to e9 (facing the king) nor to d8.
        MoveCase{"HasNoMove",
                 "3k5/5R3/9/9/9/9/9/9/9/4K4 b - - 0 1",
                 3,
                 {"sound", "message Human won!", "pause", "ended"},
                 2,
                 0},
        // An ordinary move hands the turn back to the human.
        MoveCase{"HandsTheTurnBack", startDarkToMove, 3, {"redraw FROM", "redraw TO", "ended"}, 0, 1}),
    [](const testing::TestParamInfo<MoveCase>& entry) { return entry.param.name; });

#if defined(__linux__)
// The nice value of the calling thread: on Linux it is per thread when addressed by thread id.
int currentThreadNice()
{
    return getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
}

// Notes the nice value of the thread that redraws, which in direct mode is the thinking thread.
class PriorityNotingScreen : public FakeBoardScreen {
public:
    PriorityNotingScreen() : FakeBoardScreen(Mode::Direct) {}
    void redrawSquare(Square square) override
    {
        if (redrawNice == NotSeen) redrawNice = currentThreadNice();
        FakeBoardScreen::redrawSquare(square);
    }
    static constexpr int NotSeen = -100;
    std::atomic<int> redrawNice = NotSeen;
};

TEST_F(ThinkingThreadTest, SearchesOneStepBelowTheCallersPriority)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 2;
    PriorityNotingScreen screen;
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    const int mine = currentThreadNice();

    ASSERT_TRUE(thinker.start());
    screen.serveUntilEnded();
    EXPECT_EQ(screen.redrawNice, std::min(mine + 1, 19));
    EXPECT_EQ(currentThreadNice(), mine) << "the caller keeps its priority";
}
#endif

// The depth comes with the start: the thread never reads the global setting,
// which the UI may change while the computer thinks.
TEST_F(ThinkingThreadTest, SearchesToTheDepthItIsStartedWith)
{
    auto expected = computerToMove(middleGameDarkToMove);
    searchDepth = 3;
    think(*expected);

    auto state = computerToMove(middleGameDarkToMove);
    searchDepth = 12;  // far too deep to finish within the test's time
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    ASSERT_TRUE(thinker.start(3));
    screen.serveUntilEnded();
    ASSERT_EQ(state->recordCount, 1);
    EXPECT_EQ(state->record[0].from, expected->bestFrom);
    EXPECT_EQ(state->record[0].to, expected->bestTo);
}

TEST_F(ThinkingThreadTest, SecondStartIsIgnoredWhileRunning)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 3;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);

    ASSERT_TRUE(thinker.start());
    // The thread cannot end before the UI serves its redraws.
    EXPECT_FALSE(thinker.start());
    EXPECT_TRUE(thinker.isRunning());
    screen.serveUntilEnded();
    EXPECT_EQ(state->recordCount, 1);
    const Events events = screen.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "ended"), 1);

    // Once it has ended the next move starts normally.
    state->turnStatus = TurnStatus::ComputerToMove;
    EXPECT_TRUE(thinker.start());
    thinker.abortAndWait();
    EXPECT_FALSE(thinker.isRunning());
}

TEST_F(ThinkingThreadTest, StartNeedsNoAnswerToTheEndNotice)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 3;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Direct);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);

    ASSERT_TRUE(thinker.start());
    while (thinker.isRunning()) std::this_thread::yield();
    // The end notice still waits in the UI queue; the next turn starts anyway.
    state->turnStatus = TurnStatus::ComputerToMove;
    EXPECT_TRUE(thinker.start());
    screen.serveUntilEnded(2);
    EXPECT_EQ(state->recordCount, 2);
}

struct StopCase {
    const char* name;
    std::int16_t depth;
    bool waitForUiCall;  // stop while the thread waits in a call to the screen
    std::int16_t recordCountAfter;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const StopCase& c, std::ostream* os)
{
    *os << c.name;
}

class AbortAndWait : public ThinkingThreadTest, public testing::WithParamInterface<StopCase> {};

TEST_P(AbortAndWait, ServesTheUiUntilTheThreadHasEnded)
{
    const StopCase& stop = GetParam();
    auto state = computerToMove(startDarkToMove);
    searchDepth = stop.depth;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);

    ASSERT_TRUE(thinker.start());
    if (stop.waitForUiCall) screen.waitForQueuedCall();
    thinker.abortAndWait();

    EXPECT_FALSE(thinker.isRunning());
    EXPECT_EQ(state->recordCount, stop.recordCountAfter);
    const Events events = screen.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "panel"), 0);  // a stop of ours opens nothing
    EXPECT_TRUE(thinker.start()) << "the thread was released";
    thinker.abortAndWait();
}

INSTANTIATE_TEST_SUITE_P(ThinkingThread, AbortAndWait,
                         testing::Values(
                             // The search is long over; the thread waits for its redraw.
                             StopCase{"WhileTheThreadWaitsForTheUi", 3, true, 1},
                             // The search is stopped: nothing is played.
                             StopCase{"DuringTheSearch", 8, false, 0}),
                         [](const testing::TestParamInfo<StopCase>& entry) { return entry.param.name; });

TEST_F(ThinkingThreadTest, ResetWaitsUntilTheSearchHasUnwound)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 8;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    int resets = 0;
    const auto reset = [&] {
        EXPECT_FALSE(thinker.isRunning());
        newGame(*state, false, true);
        ++resets;
    };

    ASSERT_TRUE(thinker.start());
    thinker.runWhenIdle(reset);
    EXPECT_EQ(resets, 0);  // returns at once: the UI is not blocked
    screen.serveUntilEnded();
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(state->recordCount, 0);
    EXPECT_EQ(state->sideToMove, Light);
    const Events events = screen.events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "panel"), 0);

    // With no thread running the reset happens at once.
    thinker.runWhenIdle(reset);
    EXPECT_EQ(resets, 2);
}

TEST_F(ThinkingThreadTest, RequestCrossingTheEndOfTheSearchOpensThePanelAfterTheMove)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 3;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    std::int16_t recordAtPanel = -1;
    screen.onPanel = [&] { recordAtPanel = state->recordCount; };

    ASSERT_TRUE(thinker.start());
    screen.waitForQueuedCall();  // the move is played; the thread waits for its redraw
    EXPECT_TRUE(thinker.requestPanel());
    screen.serveUntilEnded();

    EXPECT_EQ(screen.events(), withRecordedMove({"redraw FROM", "redraw TO", "ended", "panel"}, *state));
    EXPECT_EQ(recordAtPanel, 1);
    EXPECT_EQ(state->turnStatus, TurnStatus::HumanToMove);
    EXPECT_EQ(state->abortSearch, 0);
}

// Closing the popup of an interrupted search starts the next turn from inside
// the popup; that thread waits for the UI, so the end of the first one must
// not wait for it.
TEST_F(ThinkingThreadTest, NextTurnStartedFromThePanelIsNotWaitedFor)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 8;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    bool restarted = false;
    screen.onPanel = [&] {
        searchDepth = 2;
        restarted = thinker.start();
    };

    ASSERT_TRUE(thinker.start());
    EXPECT_TRUE(thinker.requestPanel());
    screen.serveUntilEnded(2);

    EXPECT_TRUE(restarted);
    EXPECT_EQ(state->recordCount, 1);
    EXPECT_EQ(state->turnStatus, TurnStatus::HumanToMove);
}

TEST_F(ThinkingThreadTest, ClosingDuringASearchStopsItCleanly)
{
    auto state = computerToMove(startDarkToMove);
    searchDepth = 10;
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    {
        ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
        screen.attach(thinker);
        ASSERT_TRUE(thinker.start());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_EQ(state->recordCount, 0);
    EXPECT_EQ(state->searchPly, 0);
}

}  // namespace
}  // namespace torvex

namespace torvex {
namespace {

using test::FakeBoardScreen;
using Events = std::vector<std::string>;

// A searcher that answers as told, noting what it was asked.
class ScriptedSearcher : public MoveSearcher {
public:
    Result answer = Result::Move;
    Square from = 0;
    Square to = 0;
    std::string message;
    bool waitForStop = false;
    std::atomic<int> calls{0};
    std::atomic<bool> askedForHint{false};

    Result findMove(const GameState&, bool hint, const std::atomic<bool>& stop, Square& moveFrom,
                    Square& moveTo) override
    {
        ++calls;
        askedForHint = hint;
        if (waitForStop) {
            while (!stop.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return Result::Stopped;
        }
        moveFrom = from;
        moveTo = to;
        return answer;
    }
    std::string takeFailureMessage() override { return std::exchange(message, std::string()); }
};

constexpr const char* startLightToMove =
    "rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w - - 0 1";

class OtherSearcher : public testing::Test {
protected:
    void SetUp() override { setFixedSearchSeed(3); }
    void TearDown() override { setSearchSeedSource(nullptr); }

    // Runs one move or hint to its end; the screen's calls.
    Events runOnce(GameState& state, ScriptedSearcher& searcher, bool hint, std::int16_t depth = 3)
    {
        FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
        ThinkingThread thinker(state, screen, [&] { screen.serveUiOnce(); });
        screen.attach(thinker);
        EXPECT_TRUE(hint ? thinker.startHint(depth, &searcher) : thinker.start(depth, &searcher));
        screen.serveUntilEnded();
        return screen.events();
    }
};

TEST_F(OtherSearcher, ItsMoveIsPlayedLikeTheSearchsOwn)
{
    auto state = computerToMove(startDarkToMove);
    ScriptedSearcher searcher;
    searcher.from = 19;  // Dark's cannon to the centre
    searcher.to = 22;
    EXPECT_EQ(runOnce(*state, searcher, false), (Events{"redraw 19", "redraw 22", "ended"}));
    ASSERT_EQ(state->recordCount, 1);
    EXPECT_EQ(state->record[0].from, 19);
    EXPECT_EQ(state->record[0].to, 22);
    EXPECT_EQ(state->turnStatus, TurnStatus::HumanToMove);
    EXPECT_FALSE(searcher.askedForHint);
}

TEST_F(OtherSearcher, AFailureShowsItsMessageOnceAndTheDeepestLevelMoves)
{
    auto expected = computerToMove(startDarkToMove);
    SearchLimits limits;
    limits.depth = DeepestDifficultyDepth;
    think(*expected, limits);

    struct Row {
        const char* message;
        Events before;
    };
    const Row rows[] = {
        {"Engine: crashed", {"message Engine: crashed"}}, {"", {}},  // told already: silent
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.message);
        setFixedSearchSeed(3);
        auto state = computerToMove(startDarkToMove);
        ScriptedSearcher searcher;
        searcher.answer = MoveSearcher::Result::Failed;
        searcher.message = row.message;
        const Events events = runOnce(*state, searcher, false, 3);
        Events wanted = row.before;
        for (const char* e : {"redraw FROM", "redraw TO", "ended"}) wanted.emplace_back(e);
        EXPECT_EQ(events, withRecordedMove(wanted, *state));
        ASSERT_EQ(state->recordCount, 1);
        EXPECT_EQ(state->record[0].from, expected->bestFrom);
        EXPECT_EQ(state->record[0].to, expected->bestTo);
    }
}

TEST_F(OtherSearcher, AHintPlaysNothingAndLeavesTheTurnAlone)
{
    auto state = std::make_unique<GameState>();
    ASSERT_TRUE(readFen(*state, startLightToMove));
    state->turnStatus = TurnStatus::HumanToMove;
    auto before = std::make_unique<GameState>();
    ASSERT_TRUE(readFen(*before, startLightToMove));

    ScriptedSearcher searcher;
    searcher.from = 70;
    searcher.to = 67;
    EXPECT_EQ(runOnce(*state, searcher, true), (Events{"hint 70 67", "ended"}));
    EXPECT_TRUE(searcher.askedForHint);

    // The built-in search's hint is its move at that depth.
    auto expected = std::make_unique<GameState>();
    ASSERT_TRUE(readFen(*expected, startLightToMove));
    setFixedSearchSeed(3);
    SearchLimits limits;
    limits.depth = 3;
    think(*expected, limits);
    setFixedSearchSeed(3);
    FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
    ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
    screen.attach(thinker);
    ASSERT_TRUE(thinker.startHint(3));
    screen.serveUntilEnded();
    EXPECT_EQ(screen.events(),
              (Events{"hint " + std::to_string(expected->bestFrom) + " " + std::to_string(expected->bestTo),
                      "ended"}));

    EXPECT_EQ(state->recordCount, 0);
    EXPECT_EQ(state->turnStatus, TurnStatus::HumanToMove);
    EXPECT_TRUE(sameBoard(*state, *before));
}

TEST_F(OtherSearcher, APanelRequestStopsItAndChangesNothing)
{
    for (const bool hint : {false, true}) {
        SCOPED_TRACE(hint ? "hint" : "move");
        auto state = computerToMove(startDarkToMove);
        ScriptedSearcher searcher;
        searcher.waitForStop = true;
        FakeBoardScreen screen(FakeBoardScreen::Mode::Queued);
        ThinkingThread thinker(*state, screen, [&] { screen.serveUiOnce(); });
        screen.attach(thinker);
        ASSERT_TRUE(hint ? thinker.startHint(3, &searcher) : thinker.start(3, &searcher));
        while (searcher.calls == 0) std::this_thread::yield();
        ASSERT_TRUE(thinker.requestPanel());
        screen.serveUntilEnded();
        EXPECT_EQ(screen.events(), (Events{"ended", "panel"}));
        EXPECT_EQ(state->recordCount, 0);
        EXPECT_EQ(state->turnStatus, TurnStatus::ComputerToMove);
    }
}

}  // namespace
}  // namespace torvex
