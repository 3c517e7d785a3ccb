#include "engine/perft.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>

#include "engine_test_support.h"

namespace torvex {
namespace {

struct PerftCase {
    const char* what;
    const char* fen;
    int depth;
    std::uint64_t leaves;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const PerftCase& c, std::ostream* os)
{
    *os << c.what << ", depth " << c.depth;
}

// Small positions whose counts are worked out by hand, each built around one
// of the rules that are easy to get wrong.
const PerftCase perftCases[] = {
    {"starting position", StartFen, 1, 44},
    {"starting position", StartFen, 2, 1920},
    {"starting position", StartFen, 3, 79666},
    {"starting position", StartFen, 4, 3290240},
    // e0: d0 faces the other king, f0 and e1 are free; then d9 answers.
    {"bare kings", "3k5/9/9/9/9/9/9/9/9/4K4 w", 1, 2},
    {"bare kings", "3k5/9/9/9/9/9/9/9/9/4K4 w", 2, 3},
    // The cannon: 8 sideways, 2 up before its screen, the king beyond it, 2 down; the king 2.
    {"cannon over a screen", "4k4/9/9/9/4p4/9/9/4C4/9/3K5 w", 1, 15},
    // Dark is in check by the cannon over its own pawn: only f9 helps.
    {"cannon check", "4k4/9/9/9/4p4/9/9/4C4/9/3K5 b", 1, 1},
    // The crossed pawn has three moves, the king two; Dark answers with d8 or e9.
    {"crossed pawn", "3k5/9/9/2P6/9/9/9/9/9/4K4 w", 1, 5},
    {"crossed pawn", "3k5/9/9/2P6/9/9/9/9/9/4K4 w", 2, 6},
    // Elephant: a2 only (eye d1 held); king: f0 only (the pawn strikes d0 and e1); horse: 4.
    {"legs, eyes and a pawn's reach", "3k5/9/9/9/9/9/9/9/3p5/2B1K1N2 w", 1, 6},
    // A rook on g1 holds the horse's two upward legs.
    {"held horse legs", "3k5/9/9/9/9/9/9/9/3p2r2/2B1K1N2 w", 1, 4},
};

class Perft : public ::testing::TestWithParam<PerftCase> {};

TEST_P(Perft, CountsLeafPositions)
{
    const PerftCase& entry = GetParam();
    auto state = test::positionFromFen(entry.fen);
    preparePerft(*state);
    EXPECT_EQ(perft(*state, entry.depth), entry.leaves) << entry.what << " depth " << entry.depth;
    EXPECT_EQ(state->searchPly, 0);
    EXPECT_EQ(state->plyListLength, 0);
}

INSTANTIATE_TEST_SUITE_P(Table, Perft, ::testing::ValuesIn(perftCases));

TEST(Perft, LeavesTheSearchBoardAsItFoundIt)
{
    auto state = test::positionFromFen(StartFen);
    preparePerft(*state);
    perft(*state, 3);
    for (int square = 0; square < BoardSquares; ++square) {
        EXPECT_EQ(state->searchKind[square], state->boardKind[square]);
        EXPECT_EQ(state->searchSideOf[square], state->boardSide[square]);
    }
    EXPECT_EQ(state->searchSide, Light);
}

}  // namespace
}  // namespace torvex
