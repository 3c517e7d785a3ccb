#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <thread>

#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/search_board.h"
#include "engine/search_random.h"
#include "tests/engine/engine_test_support.h"

namespace torvex {
namespace {

// A middle game with captures, checks and quiet play for both sides.
constexpr const char* middleGame = "r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1";

// Fixes the search seed and the depth for one test, and puts both back.
class SearchTest : public testing::Test {
protected:
    void SetUp() override { setFixedSearchSeed(1); }
    void TearDown() override
    {
        setSearchSeedSource(nullptr);
        searchDepth = 5;
    }

    // The position with the computer to move, as the game searches it.
    static std::unique_ptr<GameState> computerToMove(const char* fen)
    {
        return test::positionFromFen(fen, TurnStatus::ComputerToMove);
    }
};

struct Outcome {
    std::string move;
    std::int16_t score;
    std::uint64_t nodes;
    bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& outcome, std::ostream* out)
{
    *out << outcome.move << " score " << outcome.score << " nodes " << outcome.nodes;
}

Outcome searchFresh(const char* fen, std::int16_t depth)
{
    auto state = test::positionFromFen(fen, TurnStatus::ComputerToMove);
    searchDepth = depth;
    Search search(*state);
    const std::int16_t score = search.think();
    const std::string move = state->bestFrom == NoMove ? "none" : test::iccs(state->bestFrom, state->bestTo);
    return {move, score, search.stats.nodes};
}

TEST_F(SearchTest, MateInOneScores999AtEveryLevel)
{
    // Light's rook to e8 checks the king boxed in by its own rooks; taking it
    // would face the other king.
    for (std::int16_t depth = 3; depth <= 6; ++depth) {
        auto state = computerToMove("3rkr3/R8/9/9/9/9/9/9/9/4K4 w - - 0 1");
        searchDepth = depth;
        EXPECT_EQ(think(*state), 999) << "depth " << depth;
        ASSERT_NE(state->bestFrom, NoMove);
        EXPECT_EQ(test::iccs(state->bestFrom, state->bestTo), "a8e8") << "depth " << depth;
    }
}

TEST_F(SearchTest, QuickerMateIsPreferred)
{
    // Taking the exposed king at once (1000 - 1) beats every slower win.
    auto state = computerToMove("3k5/9/9/9/9/9/9/9/3R5/4K4 w - - 0 1");
    searchDepth = 4;
    EXPECT_EQ(think(*state), 999);
    EXPECT_EQ(test::iccs(state->bestFrom, state->bestTo), "d1d9");
}

TEST_F(SearchTest, RootWithoutLegalMoveLeavesNoMove)
{
    const char* const positions[] = {
        "3rkr3/4R4/9/9/9/9/9/9/9/4K4 b - - 0 1",  // checkmated
        "3k5/5R3/9/9/9/9/9/9/9/4K4 b - - 0 1",    // not in check, no move
    };
    for (const char* fen : positions) {
        auto state = computerToMove(fen);
        searchDepth = 3;
        EXPECT_EQ(think(*state), -1000) << fen;
        EXPECT_EQ(state->bestFrom, NoMove) << fen;
    }
}

TEST_F(SearchTest, FixedSeedRepeatsMoveScoreAndNodes)
{
    for (const char* fen : {StartFen, middleGame}) {
        setFixedSearchSeed(12345);
        const Outcome first = searchFresh(fen, 4);
        const Outcome second = searchFresh(fen, 4);
        EXPECT_EQ(first, second) << fen;
        EXPECT_NE(first.move, "none");
    }
}

TEST_F(SearchTest, SeedsChangeTheWindows)
{
    std::set<std::uint64_t> nodeCounts;
    for (std::uint32_t seed = 1; seed <= 6; ++seed) {
        setFixedSearchSeed(seed);
        nodeCounts.insert(searchFresh(middleGame, 4).nodes);
    }
    EXPECT_GT(nodeCounts.size(), 1u);
}

// Fingerprints of the whole search: generation order, ordering, windows and
// random numbers together. Speed work must leave every line unchanged.
struct Fingerprint {
    const char* fen;
    std::int16_t depth;
    std::uint32_t seed;
    Outcome expected;
};

TEST_F(SearchTest, FingerprintsStayTheSame)
{
    const Fingerprint fingerprints[] = {
        {StartFen, 3, 1, {"b2c2", 18, 6875}},
        {StartFen, 5, 1, {"b0c2", 3, 400750}},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C2C4/9/RNBAKABNR b - - 0 1", 5, 1, {"h9g7", 13, 300365}},
        {middleGame, 4, 1, {"g7f5", -96, 52185}},
        {"2baka1r1/6C2/4b4/2p5p/9/2PR5/r3P1p1P/4c1N2/9/3AKA2R w - - 0 1", 5, 1, {"d4d2", -19, 85788}},
    };
    for (const Fingerprint& print : fingerprints) {
        setFixedSearchSeed(print.seed);
        EXPECT_EQ(searchFresh(print.fen, print.depth), print.expected)
            << print.fen << " depth " << print.depth;
    }
}

TEST_F(SearchTest, SearchesFromTheGamePositionAndLeavesItAlone)
{
    auto state = computerToMove(middleGame);
    state->gamePlyCount = 12;  // earlier game plies are not part of the search
    searchDepth = 3;
    think(*state);
    EXPECT_TRUE(
        std::equal(std::begin(state->boardKind), std::end(state->boardKind), std::begin(state->searchKind)));
    EXPECT_TRUE(std::equal(std::begin(state->boardSide), std::end(state->boardSide),
                           std::begin(state->searchSideOf)));
    EXPECT_EQ(state->searchPly, 0);
    EXPECT_EQ(state->plyListLength, 0);
    EXPECT_EQ(state->gamePlyCount, 12);
    EXPECT_EQ(state->searchSide, Dark);
    EXPECT_GT(state->history[state->bestFrom][state->bestTo], 0);
}

// Raises the stop flag from inside the search, at an exact node.
void raiseAbort(GameState& state, void*)
{
    state.abortSearch = 1;
}

TEST_F(SearchTest, AbortUnwindsToTheRootPosition)
{
    for (std::uint64_t stopAt : {1ull, 2ull, 37ull, 1500ull, 40000ull}) {
        auto state = computerToMove(middleGame);
        const auto before = test::positionFromFen(middleGame, TurnStatus::ComputerToMove);
        searchDepth = 6;
        Search search(*state);
        search.stats.hookAtNode = stopAt;
        search.stats.hook = &raiseAbort;
        EXPECT_EQ(search.think(), WindowBound) << "stopped at node " << stopAt;

        EXPECT_EQ(state->abortSearch, 1);
        EXPECT_EQ(state->searchPly, 0);
        EXPECT_EQ(state->plyListLength, 0);
        EXPECT_EQ(state->searchSide, state->sideToMove);
        EXPECT_TRUE(std::equal(std::begin(state->searchKind), std::end(state->searchKind),
                               std::begin(before->boardKind)));
        EXPECT_TRUE(std::equal(std::begin(state->searchSideOf), std::end(state->searchSideOf),
                               std::begin(before->boardSide)));
        EXPECT_TRUE(std::equal(std::begin(state->boardKind), std::end(state->boardKind),
                               std::begin(before->boardKind)));
        EXPECT_EQ(state->recordCount, 0);
        // The widening after the stop costs one root call per step, not a search.
        EXPECT_LT(search.stats.nodes, stopAt + 1000);
    }
}

TEST_F(SearchTest, AbortFromAnotherThreadStopsADeepSearch)
{
    auto state = computerToMove(StartFen);
    searchDepth = 12;  // far beyond any time limit: only the stop ends it
    std::atomic<bool> searching{false};
    Search search(*state);
    search.stats.hookAtNode = 1;
    search.stats.hook = [](GameState&, void* flag) { static_cast<std::atomic<bool>*>(flag)->store(true); };
    search.stats.hookContext = &searching;
    std::thread stopper([&] {
        while (!searching.load()) std::this_thread::yield();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        state->abortSearch = 1;
    });
    EXPECT_EQ(search.think(), WindowBound);
    stopper.join();
    EXPECT_EQ(state->searchPly, 0);
    EXPECT_TRUE(
        std::equal(std::begin(state->boardKind), std::end(state->boardKind), std::begin(state->searchKind)));
}

TEST_F(SearchTest, ThinkClearsAnEarlierStopRequest)
{
    auto state = computerToMove(middleGame);
    state->abortSearch = 1;
    searchDepth = 3;
    EXPECT_NE(think(*state), WindowBound);
    EXPECT_NE(state->bestFrom, NoMove);
}

}  // namespace
}  // namespace torvex
