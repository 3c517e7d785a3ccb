#include "engine/evaluation.h"

namespace torvex {

namespace {

constexpr int CornerPenalty = -10;

}  // namespace

std::int16_t countTerm(const GameState& state)
{
    return countTermBetween(state, state.searchSide, state.searchOther);
}

namespace {

// Rooks still shut in their corner behind their own horse, per side.
inline void shutInCorners(const GameState& state, int corners[2])
{
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    // Plain ands: the tests are cheaper than the branches they would take.
    const auto holds = [&](int square, PieceKind piece, Side side) {
        return static_cast<int>(kind[square] == piece) & static_cast<int>(sideOf[square] == side);
    };
    corners[Dark] =
        (holds(0, Rook, Dark) & holds(1, Horse, Dark)) + (holds(8, Rook, Dark) & holds(7, Horse, Dark));
    corners[Light] = (holds(81, Rook, Light) & holds(82, Horse, Light)) +
                     (holds(89, Rook, Light) & holds(88, Horse, Light));
}

}  // namespace

std::int16_t countTermBetween(const GameState& state, int me, int opp)
{
    // A rook still shut in its corner behind its own horse weighs against
    // its side; then the piece weights. The difference between the two
    // sides is seen from `me`. The terms are far inside 16 bits, so summing
    // in int wraps nowhere.
    int corners[2];
    shutInCorners(state, corners);
    const int term = CornerPenalty * (corners[me] - corners[opp]) +
                     weightedCount(state.pieceCount[me], state.pieceCount[opp]) -
                     weightedCount(state.pieceCount[opp], state.pieceCount[me]);
    return static_cast<std::int16_t>(term);
}

std::int16_t darkCornerTerm(const GameState& state)
{
    int corners[2];
    shutInCorners(state, corners);
    return static_cast<std::int16_t>(CornerPenalty * (corners[Dark] - corners[Light]));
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
