#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/evaluation.h"
#include "engine/search_board.h"
#include "engine/setup_rules.h"
#include "tests/engine/engine_test_support.h"

namespace torvex {
namespace {

struct Placed {
    Square square;
    PieceKind kind;
    Side side;
};

// The starting position on the search board, changed by `removed` and `added`,
// with `toMove` to move and pieceCount taken.
std::unique_ptr<GameState> startChangedBy(const std::vector<Square>& removed,
                                          const std::vector<Placed>& added, Side toMove)
{
    auto state = std::make_unique<GameState>();
    newGame(*state, toMove == Dark, true);
    for (Square square : removed) {
        state->boardKind[square] = Empty;
        state->boardSide[square] = NoSide;
    }
    for (const Placed& piece : added) {
        state->boardKind[piece.square] = piece.kind;
        state->boardSide[piece.square] = piece.side;
    }
    copyToSearchBoard(*state);
    countPieces(*state);
    return state;
}

// A board with only the given pieces.
std::unique_ptr<GameState> onlyPieces(const std::vector<Placed>& pieces, Side toMove)
{
    auto state = std::make_unique<GameState>();
    std::fill(std::begin(state->boardKind), std::end(state->boardKind), Empty);
    std::fill(std::begin(state->boardSide), std::end(state->boardSide), NoSide);
    for (const Placed& piece : pieces) {
        state->boardKind[piece.square] = piece.kind;
        state->boardSide[piece.square] = piece.side;
    }
    state->sideToMove = toMove;
    state->otherSide = static_cast<std::int16_t>(1 - toMove);
    copyToSearchBoard(*state);
    countPieces(*state);
    return state;
}

TEST(Evaluation, StartingPositionIsLevelForEitherSide)
{
    for (Side side : {Dark, Light}) {
        const auto state = startChangedBy({}, {}, side);
        EXPECT_EQ(evaluate(*state), 0) << "side " << int(side);
        EXPECT_EQ(countTerm(*state), 0) << "side " << int(side);
    }
}

// How the count term moves, for Dark to move, against the starting position.
// Start: each side has 2 rooks, 2 horses, 2 cannons, 5 pawns.
struct CountCase {
    const char* name;
    std::vector<Square> removed;
    std::vector<Placed> added;
    int darkDelta;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const CountCase& c, std::ostream* os)
{
    *os << c.name;
}

class CountTermChange : public testing::TestWithParam<CountCase> {};

TEST_P(CountTermChange, MovesDarksCountTermByTheStatedAmount)
{
    const CountCase& change = GetParam();
    const auto changed = startChangedBy(change.removed, change.added, Dark);
    EXPECT_EQ(countTerm(*changed), change.darkDelta);

    // The same change seen by Light is the same difference with its sign turned.
    const auto lightView = startChangedBy(change.removed, change.added, Light);
    EXPECT_EQ(countTerm(*lightView), -change.darkDelta);
}

INSTANTIATE_TEST_SUITE_P(
    Evaluation, CountTermChange,
    testing::Values(
        // Dark's rook leaves the corner beside its horse: its -10 goes.
        CountCase{"DarkRookLeavesCorner", {0}, {{9, Rook, Dark}}, +10},
        CountCase{"DarkHorseLeavesCorner", {7}, {{24, Horse, Dark}}, +10},
        CountCase{"LightRookLeavesCorner", {89}, {{80, Rook, Light}}, -10},
        // Light short of an advisor: Dark's rooks +4, horses +2, pawns +1 each;
        // Light's own count loses the advisor's -3.
        CountCase{"LightAdvisorMissing", {84}, {}, 4 * 2 + 2 * 2 + 1 * 5 - 3},
        // Light short of an elephant: Dark's rooks +2, cannons +2, pawns +1 each.
        CountCase{"LightElephantMissing", {83}, {}, 2 * 2 + 2 * 2 + 1 * 5 - 3},
        CountCase{"LightAdvisorAndElephantMissing", {84, 83}, {}, 6 * 2 + 2 * 2 + 2 * 2 + 2 * 5 - 3 - 3},
        // Dark short of an advisor weakens Dark's side in the same way.
        CountCase{"DarkAdvisorMissing", {3}, {}, -(4 * 2 + 2 * 2 + 1 * 5 - 3)},
        // Both advisors gone counts the same as one.
        CountCase{"BothLightAdvisorsMissing", {84, 86}, {}, 4 * 2 + 2 * 2 + 1 * 5 - 3 - 3},
        // A Light pawn less: Light's count loses -2, Dark gains nothing else.
        CountCase{"LightPawnMissing", {54}, {}, -2}),
    [](const testing::TestParamInfo<CountCase>& entry) { return entry.param.name; });

TEST(Evaluation, CornerPenaltyMovesTheWholeScore)
{
    // Rook from square 0 (109) to 9 (112) with the horse still on 1: +3 in the
    // table, +10 in the count term.
    const auto state = startChangedBy({0}, {{9, Rook, Dark}}, Dark);
    EXPECT_EQ(evaluate(*state), 13);
}

// Sparse positions, worked out by hand: kings cancel at 1000 each; a side with
// no advisor and no elephant gives the other side +6 per rook, +2 per horse,
// +2 per cannon and +2 per pawn on the weights -5, -4, -4, -2.
struct SparseCase {
    const char* name;
    std::vector<Placed> pieces;
    Side toMove;
    int expected;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const SparseCase& c, std::ostream* os)
{
    *os << c.name;
}

class SparseEvaluation : public testing::TestWithParam<SparseCase> {};

TEST_P(SparseEvaluation, UsesEachSidesOwnTable)
{
    const SparseCase& position = GetParam();
    const auto state = onlyPieces(position.pieces, position.toMove);
    EXPECT_EQ(evaluate(*state), position.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Evaluation, SparseEvaluation,
    testing::Values(
        // Dark horse on row 7, file 0: 30 in Dark's table; count -4 + 2.
        SparseCase{"DarkHorseRow7", {{4, King, Dark}, {85, King, Light}, {63, Horse, Dark}}, Dark, 30 - 2},
        // Light horse on row 2, file 0: 40 in Light's table (not Dark's 30).
        SparseCase{"LightHorseRow2", {{4, King, Dark}, {85, King, Light}, {18, Horse, Light}}, Light, 40 - 2},
        SparseCase{"LightHorseRow2SeenByDark",
                   {{4, King, Dark}, {85, King, Light}, {18, Horse, Light}},
                   Dark,
                   -(40 - 2)},
        // Rook on row 6, file 3: 115 for Dark, 112 for Light; count -5 + 6.
        SparseCase{
            "DarkRookRow6File3", {{4, King, Dark}, {85, King, Light}, {57, Rook, Dark}}, Dark, 115 + 1},
        SparseCase{
            "LightRookRow6File3", {{4, King, Dark}, {85, King, Light}, {57, Rook, Light}}, Light, 112 + 1},
        // Pawns across the river: Dark's on row 5, file 2 is 22, Light's on
        // row 4, file 2 is 20; the two pawn weights cancel.
        SparseCase{"PawnsAcrossTheRiver",
                   {{4, King, Dark}, {85, King, Light}, {47, Pawn, Dark}, {38, Pawn, Light}},
                   Dark,
                   22 - 20}),
    [](const testing::TestParamInfo<SparseCase>& entry) { return entry.param.name; });

TEST(Evaluation, SwappingTheSideToMoveNegatesTheScore)
{
    // A lopsided middle game: every term differs between the sides.
    const auto dark =
        test::positionFromFen("r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R b - - 0 1");
    const auto light =
        test::positionFromFen("r1bakab2/9/1cn3nc1/p1p1p3p/6p2/2P6/P3P1P1P/1C2C1N2/9/RNBAKAB1R w - - 0 1");
    for (GameState* state : {dark.get(), light.get()}) {
        copyToSearchBoard(*state);
        countPieces(*state);
    }
    EXPECT_NE(evaluate(*dark), 0);
    EXPECT_EQ(evaluate(*light), -evaluate(*dark));
    EXPECT_EQ(countTerm(*light), -countTerm(*dark));
}

// The weights term kept through a capture must equal the term counted afresh,
// above all where a side's palace falls short of an advisor or an elephant.
TEST(Evaluation, MaterialTermKeptThroughACaptureMatchesARecount)
{
    auto state = std::make_unique<GameState>();
    const std::int8_t others[2][7] = {{3, 0, 0, 2, 1, 2, 1}, {5, 0, 0, 1, 2, 1, 1}};
    for (int counts = 0; counts < 81; ++counts) {
        const int palace[4] = {counts % 3, counts / 3 % 3, counts / 9 % 3, counts / 27};
        for (int side = Dark; side <= Light; ++side) {
            for (int kind = Pawn; kind < Empty; ++kind) {
                for (int who = Dark; who <= Light; ++who) {
                    std::copy(std::begin(others[who]), std::end(others[who]), state->pieceCount[who]);
                    state->pieceCount[who][Advisor] = static_cast<std::int8_t>(palace[2 * who]);
                    state->pieceCount[who][Elephant] = static_cast<std::int8_t>(palace[2 * who + 1]);
                }
                if (state->pieceCount[side][kind] == 0) continue;
                const std::int16_t before = darkMaterialTerm(*state);
                --state->pieceCount[side][kind];
                EXPECT_EQ(darkMaterialAfterCapture(*state, before, static_cast<Side>(side),
                                                   static_cast<PieceKind>(kind)),
                          darkMaterialTerm(*state))
                    << "side " << side << " kind " << kind << " palaces " << palace[0] << palace[1]
                    << palace[2] << palace[3];
            }
        }
    }
}

}  // namespace
}  // namespace torvex
