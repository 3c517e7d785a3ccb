#include "uciengine/uci_coordinates.h"

#include <gtest/gtest.h>

#include "uciengine/engine_program.h"

namespace torvex::uci {
namespace {

struct CoordinateCase {
    Square from;
    Square to;
    const char* fromZero;
    const char* fromOne;
};

// Row 0 is Dark's back rank: ICCS rank 9, Fairy-Stockfish's rank 10.
TEST(EngineCoordinates, BothRankNumberingsWriteAndReadTheSameSquares)
{
    const CoordinateCase cases[] = {
        {70, 67, "h2e2", "h3e3"},  // the central cannon
        {7, 24, "h9g7", "h10g8"},  // Dark's horse, two-digit ranks
        {0, 89, "a9i0", "a10i1"},  // the corners
        {81, 0, "a0a9", "a1a10"},
    };
    for (const CoordinateCase& c : cases) {
        EXPECT_EQ(engineMoveText(c.from, c.to, RankNumbering::FromZero), c.fromZero);
        EXPECT_EQ(engineMoveText(c.from, c.to, RankNumbering::FromOne), c.fromOne);
        Square from = -1;
        Square to = -1;
        ASSERT_TRUE(parseEngineMove(c.fromZero, RankNumbering::FromZero, from, to)) << c.fromZero;
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
        ASSERT_TRUE(parseEngineMove(c.fromOne, RankNumbering::FromOne, from, to)) << c.fromOne;
        EXPECT_EQ(from, c.from);
        EXPECT_EQ(to, c.to);
    }
}

TEST(EngineCoordinates, AnythingButOneMoveBetweenBoardPointsIsRefused)
{
    const std::pair<const char*, RankNumbering> cases[] = {
        {"", RankNumbering::FromZero},      {"h2e", RankNumbering::FromZero},
        {"h2e2 ", RankNumbering::FromZero}, {"h2e2q", RankNumbering::FromZero},
        {"j0a0", RankNumbering::FromZero},  {"H2E2", RankNumbering::FromZero},
        {"a10a0", RankNumbering::FromZero}, {"a0a1", RankNumbering::FromOne},
        {"a01a1", RankNumbering::FromOne},  {"a11a1", RankNumbering::FromOne},
        {"(none)", RankNumbering::FromOne}, {"0000", RankNumbering::FromOne},
        {"a1a100", RankNumbering::FromOne},
    };
    for (const auto& [text, ranks] : cases) {
        Square from = 5;
        Square to = 6;
        EXPECT_FALSE(parseEngineMove(text, ranks, from, to)) << '"' << text << '"';
        EXPECT_EQ(from, 5);
        EXPECT_EQ(to, 6);
    }
}

}  // namespace
}  // namespace torvex::uci
