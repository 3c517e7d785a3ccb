#include "engine/move_generation.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "engine/attack.h"
#include "engine_test_support.h"

namespace torvex {
namespace {

using test::contains;
using test::legalMoves;
using test::positionFromFen;
using test::squareAt;

TEST(MoveGeneration, StartingPositionListsMovesInSquareStepAndDistanceOrder)
{
    auto state = positionFromFen(StartFen);
    const std::vector<std::string> moves = legalMoves(*state);
    ASSERT_EQ(moves.size(), 44u);
    // Pawns first (lowest squares of Light), then the cannon on b2: left, right
    // outwards, up to the capture beyond its screen, down.
    const std::vector<std::string> opening(moves.begin(), moves.begin() + 17);
    EXPECT_EQ(opening, (std::vector<std::string>{"a3a4", "c3c4", "e3e4", "g3g4", "i3i4", "b2a2", "b2c2",
                                                 "b2d2", "b2e2", "b2f2", "b2g2", "b2b3", "b2b4", "b2b5",
                                                 "b2b6", "b2b9", "b2b1"}));
}

TEST(MoveGeneration, ScoresCapturesByVictimAndAttackerAndQuietMovesByHistory)
{
    auto state = positionFromFen(StartFen);
    state->history[squareAt("b2")][squareAt("e2")] = 7;
    legalMoves(*state);
    for (int i = state->moveStart[0]; i < state->moveEnd[0]; ++i) {
        const std::string move = test::iccs(state->moves[i].from, state->moves[i].to);
        const int expected = move == "b2b9" || move == "h2h9" ? (Horse + 1) * 100 - Cannon
                             : move == "b2e2"                 ? 7
                                                              : 0;
        EXPECT_EQ(state->moves[i].score, expected) << move;
    }
}

TEST(MoveGeneration, CapturesOnlyListsTheSameCapturesInTheSameOrder)
{
    auto state = positionFromFen("rnbakabnr/9/1c5c1/p1p1p1p1p/2P6/9/P3P1P1P/1C5C1/9/RNBAKABNR w");
    const std::vector<std::string> all = legalMoves(*state);
    std::vector<std::string> expected;
    for (const std::string& move : all) {
        const Square to = squareAt(move.c_str() + 2);
        if (state->searchSideOf[to] == Dark) expected.push_back(move);
    }
    generateCaptures(*state);
    EXPECT_EQ(test::listedMoves(*state), expected);
    EXPECT_EQ(expected, (std::vector<std::string>{"c5c6", "b2b9", "h2h9"}));
}

struct RuleCase {
    const char* rule;
    const char* fen;
    const char* move;
    bool legal;
};

// Names the case in test listings instead of dumping its bytes.
void PrintTo(const RuleCase& c, std::ostream* os)
{
    *os << c.rule << ": " << c.move;
}

// Each row: a position, a move of the side to move, and whether it is listed.
const RuleCase ruleCases[] = {
    {"horse with a free leg", "3k5/9/9/9/9/2N6/9/9/9/4K4 w", "c4d6", true},
    {"horse leg held by own piece", "3k5/9/9/9/2P6/2N6/9/9/9/4K4 w", "c4d6", false},
    {"horse leg held by own piece, other side", "3k5/9/9/9/2P6/2N6/9/9/9/4K4 w", "c4b6", false},
    {"horse sideways leg still free", "3k5/9/9/9/2P6/2N6/9/9/9/4K4 w", "c4e5", true},
    {"horse leg held by enemy piece", "3k5/9/9/9/2p6/2N6/9/9/9/4K4 w", "c4d6", false},
    {"elephant with a free eye", "3k5/9/9/9/9/9/9/9/9/2B1K4 w", "c0e2", true},
    {"elephant eye held", "3k5/9/9/9/9/9/9/9/3p5/2B1K4 w", "c0e2", false},
    {"elephant other eye free", "3k5/9/9/9/9/9/9/9/3p5/2B1K4 w", "c0a2", true},
    {"elephant stays home", "3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4e2", true},
    {"elephant never crosses the river", "3k5/9/9/9/9/2B6/9/9/9/4K4 w", "c4e6", false},
    {"dark elephant never crosses the river", "3k5/9/9/9/2b6/9/9/9/9/4K4 b", "c5e3", false},
    {"cannon slides like a rook", "3k5/9/1r7/9/9/9/9/1C7/9/4K4 w", "b2b6", true},
    {"cannon cannot capture without a screen", "3k5/9/1r7/9/9/9/9/1C7/9/4K4 w", "b2b7", false},
    {"cannon captures over one screen", "3k5/9/1r7/9/1p7/9/9/1C7/9/4K4 w", "b2b7", true},
    {"cannon cannot land beyond its screen", "3k5/9/1r7/9/1p7/9/9/1C7/9/4K4 w", "b2b6", false},
    {"cannon cannot take its screen", "3k5/9/1r7/9/1p7/9/9/1C7/9/4K4 w", "b2b5", false},
    {"cannon cannot capture over two screens", "3k5/9/1r7/9/1p7/1P7/9/1C7/9/4K4 w", "b2b7", false},
    {"cannon next to an enemy piece cannot take it", "3k5/9/9/9/9/9/1p7/1C7/9/4K4 w", "b2b3", false},
    {"cannon captures only the first piece beyond", "3k5/9/1r7/1n7/1p7/9/9/1C7/9/4K4 w", "b2b7", false},
    {"pawn before the river goes forward", "3k5/9/9/9/9/9/2P6/9/9/4K4 w", "c3c4", true},
    {"pawn before the river cannot step aside", "3k5/9/9/9/9/9/2P6/9/9/4K4 w", "c3d3", false},
    {"pawn before the river cannot step back", "3k5/9/9/9/9/9/2P6/9/9/4K4 w", "c3c2", false},
    {"pawn on its river bank cannot step aside", "3k5/9/9/9/9/2P6/9/9/9/4K4 w", "c4b4", false},
    {"pawn over the river goes forward", "3k5/9/9/9/2P6/9/9/9/9/4K4 w", "c5c6", true},
    {"pawn over the river steps left", "3k5/9/9/9/2P6/9/9/9/9/4K4 w", "c5b5", true},
    {"pawn over the river steps right", "3k5/9/9/9/2P6/9/9/9/9/4K4 w", "c5d5", true},
    {"pawn over the river never steps back", "3k5/9/9/9/2P6/9/9/9/9/4K4 w", "c5c4", false},
    {"pawn on the last row steps aside", "2P2k3/9/9/9/9/9/9/9/9/4K4 w", "c9d9", true},
    {"dark pawn goes down the board", "3k5/9/9/2p6/9/9/9/9/9/4K4 b", "c6c5", true},
    {"dark pawn before the river cannot step aside", "3k5/9/9/2p6/9/9/9/9/9/4K4 b", "c6b6", false},
    {"dark pawn over the river steps aside", "3k5/9/9/9/9/2p6/9/9/9/4K4 b", "c4d4", true},
    {"king stays in the palace", "3k5/9/9/9/9/9/9/9/9/3K5 w", "d0c0", false},
    {"advisor stays on the palace diagonals", "3k5/9/9/9/9/9/9/9/9/3AK4 w", "d0e1", true},
    {"advisor never leaves the palace", "3k5/9/9/9/9/9/9/9/9/3AK4 w", "d0c1", false},
    {"piece between the kings may move along the file", "4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1e5", true},
    {"piece between the kings may not leave the file", "4k4/9/9/9/9/9/9/9/4R4/4K4 w", "e1d1", false},
    {"king may not step onto the other king's open file", "3k5/9/9/9/9/9/9/9/9/4K4 w", "e0d0", false},
    {"king may step onto a file with a piece between", "3k5/9/9/3p5/9/9/9/9/9/4K4 w", "e0d0", true},
    {"king may not step along a rook's line away from it", "3k5/9/9/9/4r4/9/9/9/4K4/9 w", "e1e0", false},
    {"king may step off a rook's line", "3k5/9/9/9/4r4/9/9/9/4K4/9 w", "e1f1", true},
    {"king may not step along a cannon's line away from it", "5k3/9/9/9/9/9/9/9/9/c1NK5 w", "d0e0", false},
    {"king may step off a cannon's line", "5k3/9/9/9/9/9/9/9/9/c1NK5 w", "d0d1", true},
    {"capturing the king is legal while in check", "4k4/9/9/9/3rR4/9/9/9/9/3K5 w", "e5e9", true},
    {"other moves must answer the check", "4k4/9/9/9/3rR4/9/9/9/9/3K5 w", "e5e6", false},
    {"a check is answered by taking the checker", "4k4/9/9/9/3rR4/9/9/9/9/3K5 w", "e5d5", true},
    {"a pinned horse stays", "4k4/9/9/9/4r4/9/9/4N4/9/4K4 w", "e2f4", false},
    {"a piece may not uncover a cannon", "4k4/9/9/9/4c4/9/9/4N4/4P4/4K4 w", "e2d4", false},
    {"a piece may not become a cannon's screen", "4k4/9/9/9/4c4/9/9/9/8R/4K4 w", "i1e1", false},
    {"a piece may move beside a cannon's line", "4k4/9/9/9/4c4/9/9/9/8R/4K4 w", "i1f1", true},
    {"the king's first piece may not leave a cannon with one screen", "4k4/9/9/4c4/9/9/4N4/9/4R4/4K4 w",
     "e1d1", false},
    {"the king's first piece may leave two pieces of its own behind", "4k4/9/9/9/9/9/4N4/9/4R4/4K4 w", "e1d1",
     true},
    {"the king's first piece may not take the second before a cannon", "4k4/9/9/4c4/9/9/4n4/9/4R4/4K4 w",
     "e1e3", false},
    {"a cannon may not jump away from before a rook", "4k4/9/9/9/4n4/9/4r4/9/4C4/4K4 w", "e1e5", false},
    {"a cannon may step towards the rook it shields from", "4k4/9/9/9/4n4/9/4r4/9/4C4/4K4 w", "e1e2", true},
    {"a piece on a horse's leg may not leave it", "5k3/9/9/9/9/9/9/3n5/3R5/4K4 w", "d1a1", false},
    {"a piece on a horse's leg may take the horse", "5k3/9/9/9/9/9/9/3n5/3R5/4K4 w", "d1d2", true},
    {"a piece may join a pinned one on the king's file", "4k4/9/9/9/4r4/9/R8/4N4/9/4K4 w", "a3e3", true},
};

class MoveRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(MoveRules, DecideWhetherTheMoveIsListed)
{
    const RuleCase& rule = GetParam();
    auto state = positionFromFen(rule.fen);
    const std::vector<std::string> moves = legalMoves(*state);
    EXPECT_EQ(contains(moves, rule.move), rule.legal) << rule.rule;
    const Square from = squareAt(rule.move);
    const Square to = squareAt(rule.move + 2);
    EXPECT_EQ(isLegalHumanMove(*state, from, to), rule.legal ? 1 : 0) << rule.rule;
}

INSTANTIATE_TEST_SUITE_P(Table, MoveRules, ::testing::ValuesIn(ruleCases));

struct AttackCase {
    const char* what;
    const char* fen;
    std::int16_t side;  // whose king is asked about
    bool inCheck;
};

void PrintTo(const AttackCase& c, std::ostream* os)
{
    *os << c.what;
}

const AttackCase attackCases[] = {
    {"rook on the file", "4k4/9/9/9/9/9/9/9/9/3K1R3 b", Dark, false},
    {"rook facing the king", "4k4/9/9/9/9/9/9/9/9/3KR4 b", Dark, true},
    {"rook behind a screen", "4k4/9/4p4/9/9/9/9/9/9/3KR4 b", Dark, false},
    {"cannon over one screen", "4k4/9/4p4/9/9/9/9/9/9/3KC4 b", Dark, true},
    {"cannon over two screens", "4k4/9/4p4/4P4/9/9/9/9/9/3KC4 b", Dark, false},
    {"cannon without a screen", "4k4/9/9/9/9/9/9/9/9/3KC4 b", Dark, false},
    {"kings face each other", "4k4/9/9/9/9/9/9/9/9/4K4 b", Dark, true},
    {"kings face each other, light asked", "4k4/9/9/9/9/9/9/9/9/4K4 w", Light, true},
    {"kings with a piece between", "4k4/9/9/4p4/9/9/9/9/9/4K4 w", Light, false},
    {"horse with a free leg", "4k4/9/3N5/9/9/9/9/9/9/3K5 b", Dark, true},
    {"horse with its leg held", "4k4/3p5/3N5/9/9/9/9/9/9/3K5 b", Dark, false},
    {"horse leg held beside the king is no block", "4k4/4p4/3N5/9/9/9/9/9/9/3K5 b", Dark, true},
    {"pawn below a dark king", "9/4k4/4P4/9/9/9/9/9/9/3K5 b", Dark, true},
    {"pawn above a dark king cannot strike back", "4P4/4k4/9/9/9/9/9/9/9/3K5 b", Dark, false},
    {"pawn beside the king", "9/3Pk4/9/9/9/9/9/9/9/3K5 b", Dark, true},
    {"dark pawn above a light king", "3k5/9/9/9/9/9/9/9/4p4/4K4 w", Light, true},
    {"dark pawn below a light king cannot strike", "3k5/9/9/9/9/9/9/4K4/4p4/9 w", Light, false},
    {"pawn two points away", "3k5/9/9/9/9/9/9/4p4/9/4K4 w", Light, false},
};

class AttackRules : public ::testing::TestWithParam<AttackCase> {};

TEST_P(AttackRules, FindCheck)
{
    const AttackCase& rule = GetParam();
    auto state = positionFromFen(rule.fen);
    copyToSearchBoard(*state);
    EXPECT_EQ(isInCheck(*state, rule.side), rule.inCheck ? 1 : 0) << rule.what;
}

INSTANTIATE_TEST_SUITE_P(Table, AttackRules, ::testing::ValuesIn(attackCases));

TEST(Attack, PawnBesideAPieceAttacksItBeforeCrossingTheRiver)
{
    // The attack test applies no river rule: the repetition rule sees this pawn as a threat.
    auto state = positionFromFen("3k5/9/9/9/9/9/2Pr5/9/9/4K4 w");
    copyToSearchBoard(*state);
    EXPECT_EQ(isAttacked(*state, squareAt("d3"), Dark), 1);
    EXPECT_EQ(isAttacked(*state, squareAt("d4"), Dark), 0);
}

TEST(MoveGeneration, HasLegalMoveIsFalseWhenMatedOrStalemated)
{
    // Light king in the corner of its palace, held by two rooks: no move at all.
    auto mated = positionFromFen("3k5/9/9/9/9/9/9/9/4r4/3K1r3 w");
    EXPECT_EQ(hasLegalMove(*mated), 0);
    // Not in check, yet every move walks into an attack or faces the other king.
    auto stalemated = positionFromFen("3k5/9/9/9/9/9/9/9/5r3/4K4 w");
    EXPECT_EQ(hasLegalMove(*stalemated), 0);
    auto free = positionFromFen("3k5/9/9/9/9/9/9/9/9/4K4 w");
    EXPECT_EQ(hasLegalMove(*free), 1);
}

}  // namespace
}  // namespace torvex
