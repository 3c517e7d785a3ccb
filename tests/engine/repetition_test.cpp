#include "engine/repetition.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <sstream>
#include <string>

#include "engine/game_moves.h"
#include "engine/perft.h"
#include "engine/search_board.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

using test::squareAt;

struct RepetitionCase {
    const char* what;
    const char* fen;
    const char* plies;  // made on the search board first
    const char* move;   // then asked about
    std::int16_t turnStatus;
    bool legal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RepetitionCase& c, std::ostream* os)
{
    *os << c.what;
}

// Dark's king steps out and back while Light's rook does the same: Light's
// fourth ply would bring the position back.
const RepetitionCase repetitionCases[] = {
    {"a rook closing the cycle", "3k5/9/9/9/9/9/9/9/R8/4K4 b", "d9d8 a1a2 d8d9", "a2a1", 1, false},
    {"the rook going elsewhere", "3k5/9/9/9/9/9/9/9/R8/4K4 b", "d9d8 a1a2 d8d9", "a2a3", 1, true},
    {"a human to move", "3k5/9/9/9/9/9/9/9/R8/4K4 b", "d9d8 a1a2 d8d9", "a2a1", 0, true},
    {"no attacking material", "3k5/9/9/9/9/9/9/9/9/3AK4 b", "d9d8 d0e1 d8d9", "e1d0", 1, true},
    {"escaping an attack to a safe point", "3k5/9/9/9/9/9/9/8r/R8/4K4 b", "d9d8 a1a2 d8d9", "a2a1", 1, true},
    {"returning to an attacked point", "3k5/9/9/9/9/9/9/9/R7r/4K4 b", "d9d8 a1a2 d8d9", "a2a1", 1, false},
    {"only three plies", "3k5/9/9/9/9/9/9/9/R8/4K4 w", "a1a2 d9d8", "a2a1", 1, true},
    {"a capture inside the cycle", "3k5/9/9/9/9/9/9/9/R8/p3K4 b", "d9d8 a1a0 d8d9", "a0a1", 1, true},
    {"a capture on the oldest ply", "3k5/3P5/9/9/9/9/9/9/R8/4K4 b", "d9d8 a1a2 d8d9", "a2a1", 1, true},
    {"a capture on the oldest ply of a longer cycle", "3k5/3P5/9/9/9/9/9/9/R7R/4K4 b",
     "d9d8 a1a2 d8d9 i1i2 d9d8 a2a1 d8d9", "i2i1", 1, true},
    {"a longer cycle of two pieces", "3k5/9/9/9/9/9/9/9/R7R/4K4 b", "d9d8 a1a2 d8d9 i1i2 d9d8 a2a1 d8d9",
     "i2i1", 1, false},
};

class Repetition : public ::testing::TestWithParam<RepetitionCase> {};

TEST_P(Repetition, DecidesWhetherTheCycleMayClose)
{
    const RepetitionCase& entry = GetParam();
    auto state = test::positionFromFen(entry.fen, static_cast<TurnStatus>(entry.turnStatus));
    preparePerft(*state);
    std::istringstream plies(entry.plies);
    for (std::string ply; plies >> ply;) {
        makeSearchMove(*state, packMove(squareAt(ply.c_str()), squareAt(ply.c_str() + 2)));
    }
    const Square from = squareAt(entry.move);
    const Square to = squareAt(entry.move + 2);
    EXPECT_EQ(isLegalMove(*state, from, to), entry.legal ? 1 : 0) << entry.what;
    generateMoves(*state);
    EXPECT_EQ(test::contains(test::listedMoves(*state), entry.move), entry.legal) << entry.what;
}

INSTANTIATE_TEST_SUITE_P(Table, Repetition, ::testing::ValuesIn(repetitionCases));

TEST(Repetition, TheGameAsksAboutItsOwnRecentPlies)
{
    auto state = test::positionFromFen("3k5/9/9/9/9/9/9/9/R8/4K4 b");
    copyToSearchBoard(*state);
    countPieces(*state);  // as the last search left them
    for (const char* move : {"d9d8", "a1a2", "d8d9"}) {
        playMove(*state, squareAt(move), squareAt(move + 2), true);
        switchSides(*state);
    }
    // Light now moves as the computer would: the game's plies count.
    state->turnStatus = TurnStatus::ComputerToMove;
    ASSERT_EQ(hasLegalMove(*state), 1);
    EXPECT_FALSE(test::contains(test::listedMoves(*state), "a2a1"));
    EXPECT_TRUE(test::contains(test::listedMoves(*state), "a2a3"));
    EXPECT_EQ(state->plyListLength, state->gamePlyCount);
}

// The rule's material test must see the board in play, whatever counts an
// earlier search (or none at all, as between two humans) left behind.
TEST(Repetition, TheGameCountsTheMaterialOfItsOwnBoard)
{
    struct Case {
        const char* what;
        const char* fen;
        const char* plies;
        const char* move;
        PieceKind staleKind;  // Light's count of it is left at one, the rest at zero
        bool legal;
    };
    const Case cases[] = {
        {"no counts left yet", "3k5/9/9/9/9/9/9/9/R8/4K4 b", "d9d8 a1a2 d8d9", "a2a1", Empty, false},
        {"a rook counted that has gone", "3k5/9/9/9/9/9/9/9/9/3AK4 b", "d9d8 d0e1 d8d9", "e1d0", Rook, true},
    };
    for (const Case& c : cases) {
        auto state = test::positionFromFen(c.fen);
        for (auto& side : state->pieceCount) std::fill(std::begin(side), std::end(side), 0);
        if (c.staleKind != Empty) state->pieceCount[Light][c.staleKind] = 1;
        std::istringstream plies(c.plies);
        for (std::string ply; plies >> ply;) {
            playMove(*state, squareAt(ply.c_str()), squareAt(ply.c_str() + 2), true);
            switchSides(*state);
        }
        state->turnStatus = TurnStatus::ComputerToMove;
        ASSERT_TRUE(hasLegalMove(*state)) << c.what;
        EXPECT_EQ(test::contains(test::listedMoves(*state), c.move), c.legal) << c.what;
    }
}

TEST(Repetition, TheRuleLeavesTheBoardAndPlyListAsItFoundThem)
{
    auto state = test::positionFromFen("3k5/9/9/9/9/9/9/8r/R8/4K4 b", TurnStatus::ComputerToMove);
    preparePerft(*state);
    for (const char* ply : {"d9d8", "a1a2", "d8d9", "a2a1"}) {
        makeSearchMove(*state, packMove(squareAt(ply), squareAt(ply + 2)));
    }
    PieceKind kinds[BoardSquares];
    std::copy(std::begin(state->searchKind), std::end(state->searchKind), kinds);
    EXPECT_FALSE(isForbiddenRepetition(*state, Light));
    EXPECT_TRUE(std::equal(std::begin(kinds), std::end(kinds), state->searchKind));
    EXPECT_EQ(state->plyListLength, 4);
    EXPECT_EQ(state->searchSide, Dark);
}

}  // namespace
}  // namespace torvex
