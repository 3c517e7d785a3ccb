#include "records/position_rules.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/setup_rules.h"

namespace torvex {
namespace {

const char* const kindNames[] = {"pawn", "advisor", "elephant", "horse", "cannon", "rook"};

std::string pointName(int square)
{
    return {static_cast<char>('a' + square % 9), static_cast<char>('0' + 9 - square / 9)};
}

// Every point of the board for every kind but the king, next to two kings
// that neither face nor attack each other: the tool takes exactly the points
// setup lets the piece stand on, and names any other.
TEST(PositionRules, TakeEveryPointSetupAcceptsAndNameTheOthers)
{
    const auto state = std::make_unique<GameState>();
    constexpr Square darkKing = 3;    // d9
    constexpr Square lightKing = 86;  // f0
    for (const Side side : {Dark, Light})
        for (PieceKind kind = Pawn; kind < King; ++kind)
            for (Square square = 0; square < BoardSquares; ++square) {
                if (square == darkKing || square == lightKing) continue;
                std::fill(std::begin(state->boardKind), std::end(state->boardKind), Empty);
                std::fill(std::begin(state->boardSide), std::end(state->boardSide), NoSide);
                state->boardKind[darkKing] = King;
                state->boardSide[darkKing] = Dark;
                state->boardKind[lightKing] = King;
                state->boardSide[lightKing] = Light;
                state->boardKind[square] = kind;
                state->boardSide[square] = side;
                // The piece's opponent moves, so a piece giving check is in order.
                state->sideToMove = static_cast<std::int16_t>(1 - side);
                state->otherSide = side;
                const std::string refusal = interop::positionRuleViolation(*state);
                if (canPlace(kind, side, square) != 0) {
                    EXPECT_EQ(refusal, "")
                        << kindNames[kind] << " of side " << int{side} << " on " << pointName(square);
                } else {
                    EXPECT_EQ(refusal, std::string(kindNames[kind]) + " on a point " + kindNames[kind] +
                                           "s never reach: " + pointName(square));
                }
            }
}

// Whole positions as FEN: what setup can build is taken, what it cannot is
// refused with the rule that fails.
TEST(PositionRules, ReadGamePositionChecksTheWholePosition)
{
    struct Case {
        const char* fen;
        const char* refusal;  // "" when taken
    };
    const Case cases[] = {
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR w", ""},
        {"rnbakabnr/9/1c5c1/p1p1p1p1p/9/9/P1P1P1P1P/1C5C1/9/RNBAKABNR b", ""},
        // Full stock crossed over: pawns anywhere past the river, elephants on far points of their half.
        {"PPPPP4/3k5/9/9/9/2B3B2/ppppp4/9/5K3/9 b", ""},
        {"4k4/9/9/9/9/9/1P7/9/9/3K5 w", "pawn on a point pawns never reach: b3"},
        {"4k4/9/9/9/9/9/9/9/3A5/5K3 w", "advisor on a point advisors never reach: d1"},
        {"4k4/9/9/9/2B6/9/9/9/9/3K5 w", "elephant on a point elephants never reach: c5"},
        {"3k5/9/9/9/9/9/RRRRRRRRR/9/9/RR2K4 b", "too many rooks for Light: 11 (at most 2)"},
        {"4k4/9/9/9/9/9/9/9/9/4K4 w", "the kings face each other with nothing between"},
        {"4k4/9/9/9/9/9/9/9/4R4/3K5 w", "Dark is in check but not to move"},
        {"4k4/9/9/9/9/9/9/9/4R4/3K5 b", ""},
        {"4k4/9/9/9/9/9/9/9/4R4/3K5", "the FEN gives no side to move ('w' or 'b' after the board)"},
        {"9/9/9/9/9/9/9/9/4R4/3K5 w", "the FEN is not a valid position"},
    };
    const auto state = std::make_unique<GameState>();
    for (const Case& c : cases) EXPECT_EQ(interop::readGamePosition(*state, c.fen), c.refusal) << c.fen;
}

}  // namespace
}  // namespace torvex
