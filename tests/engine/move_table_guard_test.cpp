// The move lists and the per-ply tables have fixed sizes: generation must cut
// a line off rather than write past them, however odd the position.
#include <gtest/gtest.h>

#include <vector>

#include "engine/move_generation.h"
#include "engine/perft.h"
#include "engine/search_board.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

// Rooks and cannons on both sides: dozens of moves a ply.
constexpr const char* crowdedFen = "r1c1k1c1r/9/rc5cr/4p4/9/9/4P4/RC5CR/9/R1C1K1C1R w";

std::vector<MoveEntry> listOf(const GameState& state, int ply)
{
    return std::vector<MoveEntry>(state.moves + state.moveStart[ply], state.moves + state.moveEnd[ply]);
}

bool sameMoves(const std::vector<MoveEntry>& a, const std::vector<MoveEntry>& b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].from != b[i].from || a[i].to != b[i].to || a[i].score != b[i].score) return false;
    }
    return true;
}

TEST(MoveTableGuard, AFullMoveTableKeepsTheFirstMovesOfTheList)
{
    auto state = test::positionFromFen(crowdedFen);
    preparePerft(*state);
    generateMoves(*state);
    const std::vector<MoveEntry> whole = listOf(*state, 0);
    ASSERT_GT(whole.size(), 40u);

    state->moveStart[0] = MoveCapacity - 40;
    EXPECT_EQ(generateMoves(*state), 1);
    EXPECT_EQ(state->moveEnd[0], MoveCapacity);
    EXPECT_EQ(state->moveStart[1], MoveCapacity);
    EXPECT_TRUE(sameMoves(listOf(*state, 0), std::vector<MoveEntry>(whole.begin(), whole.begin() + 40)));

    // The next ply finds no room at all and lists nothing.
    makeSearchMove(*state, packMove(whole[0].from, whole[0].to));
    EXPECT_EQ(generateMoves(*state), 0);
    EXPECT_EQ(generateCaptures(*state), 0);
    EXPECT_EQ(state->moveEnd[1], MoveCapacity);
}

TEST(MoveTableGuard, TheLastPliesOfTheTablesListNothing)
{
    auto state = test::positionFromFen(crowdedFen);
    preparePerft(*state);
    state->searchPly = SearchPlyCapacity - 2;
    state->moveStart[SearchPlyCapacity - 2] = 0;
    EXPECT_EQ(generateMoves(*state), 1);
    EXPECT_EQ(state->moveStart[SearchPlyCapacity - 1], state->moveEnd[SearchPlyCapacity - 2]);

    // At the last ply there is no next list to start.
    state->searchPly = SearchPlyCapacity - 1;
    state->moveStart[SearchPlyCapacity - 1] = 0;
    EXPECT_EQ(generateMoves(*state), 0);
    EXPECT_EQ(state->moveEnd[SearchPlyCapacity - 1], 0);

    for (std::int16_t ply : {std::int16_t{SearchPlyCapacity}, std::int16_t{-1}}) {
        state->searchPly = ply;
        EXPECT_EQ(generateMoves(*state), 0);
        EXPECT_EQ(generateCaptures(*state), 0);
    }

    // A full ply list leaves no room for the legality test's own ply.
    state->searchPly = 0;
    state->plyListLength = PlyCapacity;
    EXPECT_EQ(generateMoves(*state), 0);
    EXPECT_EQ(isLegalMove(*state, test::squareAt("a9"), test::squareAt("b9")), 0);
    state->plyListLength = PlyCapacity - 1;
    EXPECT_EQ(generateMoves(*state), 1);
}

TEST(MoveTableGuard, ADeepLineStopsAtTheEndOfTheTables)
{
    // Two bare kings step back and forth without end (no attacking material,
    // so no repetition is forbidden) until the per-ply tables run out.
    for (std::int16_t status : {std::int16_t{0}, std::int16_t{1}}) {
        auto state = test::positionFromFen("3k5/9/9/9/9/9/9/9/9/4K4 w", static_cast<TurnStatus>(status));
        preparePerft(*state);
        int depth = 0;
        while (generateMoves(*state) == 1) {
            ASSERT_LT(state->searchPly, SearchPlyCapacity - 1);
            ASSERT_LE(state->moveEnd[state->searchPly], MoveCapacity);
            const MoveEntry move = state->moves[state->moveEnd[state->searchPly] - 1];
            makeSearchMove(*state, packMove(move.from, move.to));
            ++depth;
        }
        EXPECT_EQ(depth, SearchPlyCapacity - 1) << "status " << status;
        while (depth-- > 0) unmakeSearchMove(*state);
        EXPECT_EQ(state->searchPly, 0);
        for (int square = 0; square < BoardSquares; ++square) {
            EXPECT_EQ(state->searchKind[square], state->boardKind[square]);
        }
    }
}

TEST(MoveTableGuard, AWideSearchFillsTheTableWithoutPassingIt)
{
    // Deeper and deeper lines from a crowded board: every list stays inside.
    auto state = test::positionFromFen(crowdedFen, TurnStatus::ComputerToMove);
    preparePerft(*state);
    int plies = 0;
    while (generateMoves(*state) == 1 && plies < 100) {
        ASSERT_LE(state->moveEnd[state->searchPly], MoveCapacity);
        const MoveEntry move = state->moves[state->moveStart[state->searchPly]];
        if (makeSearchMove(*state, packMove(move.from, move.to))) break;
        ++plies;
    }
    EXPECT_LE(state->moveEnd[state->searchPly], MoveCapacity);
    EXPECT_LT(state->searchPly, SearchPlyCapacity);
}

}  // namespace
}  // namespace torvex
