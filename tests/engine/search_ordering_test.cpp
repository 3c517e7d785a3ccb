#include <gtest/gtest.h>

#include <ostream>

#include <memory>
#include <string>
#include <vector>

#include "engine/attack.h"
#include "engine/evaluation.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/search_board.h"
#include "tests/engine/engine_test_support.h"

namespace torvex {
namespace {

// A move list for ply 0 whose entries are told apart by their from-square.
void fillRootList(GameState& state, const std::vector<std::int16_t>& scores, int firstIndex = 0)
{
    state.searchPly = 0;
    state.moveStart[0] = static_cast<std::int16_t>(firstIndex);
    const int count = static_cast<int>(scores.size());
    state.moveEnd[0] = static_cast<std::int16_t>(firstIndex + count);
    for (int i = 0; i < count; ++i) {
        state.moves[firstIndex + i] =
            MoveEntry{static_cast<std::uint8_t>(i), 50, scores[static_cast<std::size_t>(i)]};
    }
}

std::vector<int> fromSquaresInOrder(const GameState& state)
{
    std::vector<int> order;
    for (int i = state.moveStart[0]; i < state.moveEnd[0]; ++i) order.push_back(state.moves[i].from);
    return order;
}

struct SortCase {
    const char* name;
    std::vector<std::int16_t> scores;
    std::vector<int> expectedOrder;  // from-squares, i.e. original positions
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SortCase& c, std::ostream* os)
{
    *os << c.name;
}

class SortMoves : public testing::TestWithParam<SortCase> {};

TEST_P(SortMoves, PutsHighScoresFirstWithTheQuicksortsTieOrder)
{
    const SortCase& list = GetParam();
    for (int firstIndex : {0, 7}) {  // where the list lies in the table changes nothing
        auto state = std::make_unique<GameState>();
        fillRootList(*state, list.scores, firstIndex);
        Search(*state).sortMoves();
        EXPECT_EQ(fromSquaresInOrder(*state), list.expectedOrder) << "list at " << firstIndex;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Search, SortMoves,
    testing::Values(SortCase{"Single", {5}, {0}}, SortCase{"TwoInOrder", {6, 2}, {0, 1}},
                    SortCase{"TwoReversed", {2, 6}, {1, 0}}, SortCase{"TwoEqual", {4, 4}, {1, 0}},
                    SortCase{"AlreadySorted", {9, 7, 3}, {0, 1, 2}},
                    SortCase{"Reversed", {1, 2, 3, 4}, {3, 2, 1, 0}},
                    // Equal scores come out as the exchanges leave them, not
                    // in list order: a stable sort would give 0 2 1 3.
                    SortCase{"TiesAreNotStable", {5, 3, 5, 3}, {2, 0, 3, 1}},
                    SortCase{"AllEqual", {4, 4, 4}, {2, 1, 0}},
                    SortCase{"CapturesBeforeHistory", {0, 595, 2, 1094, 0, 97}, {3, 1, 5, 2, 0, 4}}),
    [](const testing::TestParamInfo<SortCase>& entry) { return entry.param.name; });

TEST(BoostPvMove, RaisesThePreviousLinesMoveAndKeepsFollowing)
{
    auto state = std::make_unique<GameState>();
    fillRootList(*state, {10, 20, 30, 40});
    state->pv[0][0] = PvMove{2, 50};
    state->followPv = 1;
    Search(*state).boostPvMove();
    EXPECT_EQ(state->moves[2].score, 1030);
    EXPECT_EQ(state->moves[1].score, 20);
    EXPECT_EQ(state->followPv, 1);
}

TEST(BoostPvMove, StopsFollowingWhenThePlyLacksTheMove)
{
    auto state = std::make_unique<GameState>();
    fillRootList(*state, {10, 20});
    state->pv[0][0] = PvMove{7, 50};
    state->followPv = 1;
    Search(*state).boostPvMove();
    EXPECT_EQ(state->moves[0].score, 10);
    EXPECT_EQ(state->moves[1].score, 20);
    EXPECT_EQ(state->followPv, 0);
}

TEST(BoostPvMove, ReadsTheColumnOfTheCurrentPly)
{
    auto state = std::make_unique<GameState>();
    state->searchPly = 3;
    state->moveStart[3] = 20;
    state->moveEnd[3] = 22;
    state->moves[20] = MoveEntry{4, 13, 0};
    state->moves[21] = MoveEntry{5, 14, 0};
    state->pv[0][3] = PvMove{5, 14};
    state->pv[3][3] = PvMove{4, 13};  // the ply's own row is not what is followed
    Search(*state).boostPvMove();
    EXPECT_EQ(state->moves[20].score, 0);
    EXPECT_EQ(state->moves[21].score, 1000);
}

// The capture search, called at the root of a prepared search board.
struct QuiesceRun {
    std::int16_t value;
    std::int16_t standPat;
    std::uint64_t nodes;
    std::string firstPvMove;
};

QuiesceRun quiesceAtRoot(const char* fen)
{
    auto state = test::positionFromFen(fen, TurnStatus::ComputerToMove);
    copyToSearchBoard(*state);
    resetMoveLists(*state);
    countPieces(*state);
    state->followPv = 0;
    state->pv[0][0] = PvMove{0, 0};
    const std::int16_t standPat = evaluate(*state);
    Search search(*state);
    const std::int16_t value = search.quiesce(-WindowBound, WindowBound);
    EXPECT_EQ(state->searchPly, 0);
    return {value, standPat, search.stats.nodes, test::iccs(state->pv[0][0].from, state->pv[0][0].to)};
}

TEST(Quiesce, InCheckWithoutCaptureSearchesTheEvasions)
{
    // Dark's king is checked by the rook on e7; the horse has no capture and
    // cannot block, d9 faces Light's king: the one evasion is e9f9.
    const QuiesceRun run = quiesceAtRoot("4k4/9/n3R4/9/9/9/9/9/9/3K5 b - - 0 1");
    EXPECT_EQ(run.nodes, 2u);
    EXPECT_EQ(run.firstPvMove, "e9f9");
}

TEST(Quiesce, CheckmateInTheCaptureSearchScoresAsLoss)
{
    const QuiesceRun run = quiesceAtRoot("3rkr3/4R4/9/9/9/9/9/9/9/4K4 b - - 0 1");
    EXPECT_EQ(run.value, -1000);
    EXPECT_EQ(run.nodes, 1u);
}

TEST(Quiesce, QuietPositionStandsOnTheEvaluation)
{
    // No capture, no check: no move is searched.
    const QuiesceRun run = quiesceAtRoot("4k4/9/9/9/2r6/9/9/9/6R2/3K5 w - - 0 1");
    EXPECT_EQ(run.value, run.standPat);
    EXPECT_EQ(run.nodes, 1u);
}

TEST(Quiesce, ResultIsTheBestCaptureEvenBelowStandingPat)
{
    // Light's rook can only take a pawn defended by a rook: the capture search
    // plays it and reports the loss instead of the stand-pat score.
    const QuiesceRun run = quiesceAtRoot("3k5/9/9/9/9/4r4/4p4/9/4R4/5K3 w - - 0 1");
    EXPECT_EQ(run.firstPvMove, "e1e3");
    EXPECT_LT(run.value, run.standPat);
}

}  // namespace
}  // namespace torvex
