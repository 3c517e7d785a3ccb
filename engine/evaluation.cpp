#include "engine/evaluation.h"

namespace torvex {

namespace {

constexpr int CornerSlot = 6;
constexpr std::int16_t CornerPenalty = -10;

}  // namespace

std::int16_t countTerm(const GameState& state)
{
    // Step 1. Every piece a side owns weighs slightly against it.
    std::int16_t weight[2][7] = {{-2, -3, -3, -4, -4, -5, 0}, {-2, -3, -3, -4, -4, -5, 0}};

    // Step 2. A palace short of an advisor or an elephant makes the
    // opponent's attackers weigh less against the opponent.
    for (int side = Dark; side <= Light; ++side) {
        std::int16_t* opponent = weight[1 - side];
        if (state.pieceCount[side][Advisor] < 2) {
            opponent[Rook] += 4;
            opponent[Horse] += 2;
            opponent[Pawn] += 1;
        }
        if (state.pieceCount[side][Elephant] < 2) {
            opponent[Rook] += 2;
            opponent[Cannon] += 2;
            opponent[Pawn] += 1;
        }
    }

    // Step 3. A rook still shut in its corner behind its own horse.
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    const auto holds = [&](int square, PieceKind piece, Side side) {
        return kind[square] == piece && sideOf[square] == side;
    };
    if (holds(0, Rook, Dark) && holds(1, Horse, Dark)) weight[Dark][CornerSlot] += CornerPenalty;
    if (holds(8, Rook, Dark) && holds(7, Horse, Dark)) weight[Dark][CornerSlot] += CornerPenalty;
    if (holds(81, Rook, Light) && holds(82, Horse, Light)) weight[Light][CornerSlot] += CornerPenalty;
    if (holds(89, Rook, Light) && holds(88, Horse, Light)) weight[Light][CornerSlot] += CornerPenalty;

    // Step 4. The difference between the two sides, seen from searchSide.
    const int me = state.searchSide;
    const int opp = state.searchOther;
    std::int16_t term = static_cast<std::int16_t>(weight[me][CornerSlot] - weight[opp][CornerSlot]);
    for (int piece = Pawn; piece <= Rook; ++piece) {
        term = static_cast<std::int16_t>(term + weight[me][piece] * state.pieceCount[me][piece] -
                                         weight[opp][piece] * state.pieceCount[opp][piece]);
    }
    return term;
}

std::int16_t tableSum(const GameState& state)
{
    // Board codes are always below 8, so every square indexes the table
    // without a test; the sum wraps like the 16-bit sum it is.
    int sum = 0;
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    for (int square = 0; square < BoardSquares; ++square)
        sum += signedPieceValue(sideOf[square], kind[square], square);
    return static_cast<std::int16_t>(sum);
}

}  // namespace torvex
