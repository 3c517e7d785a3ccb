// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
#include "tests/bench/frozen/evaluation.h"

namespace torvex::frozen {

namespace {

constexpr int CornerPenalty = -10;

// The weights of one side's pieces, summed: every piece it owns weighs
// slightly against it, its attackers less so when the opponent's palace is
// short of an advisor or an elephant.
inline int weightedCount(const std::int8_t* own, const std::int8_t* opponent)
{
    int weight = -2 * own[Pawn] - 3 * own[Advisor] - 3 * own[Elephant] - 4 * own[Horse] - 4 * own[Cannon] -
                 5 * own[Rook];
    if (opponent[Advisor] < 2) weight += 4 * own[Rook] + 2 * own[Horse] + own[Pawn];
    if (opponent[Elephant] < 2) weight += 2 * own[Rook] + 2 * own[Cannon] + own[Pawn];
    return weight;
}

}  // namespace

std::int16_t countTerm(const GameState& state)
{
    return countTermBetween(state, state.searchSide, state.searchOther);
}

std::int16_t countTermBetween(const GameState& state, int me, int opp)
{
    // Step 3. A rook still shut in its corner behind its own horse.
    const PieceKind* kind = state.searchKind;
    const Side* sideOf = state.searchSideOf;
    // Plain ands: the tests are cheaper than the branches they would take.
    const auto holds = [&](int square, PieceKind piece, Side side) {
        return static_cast<int>(kind[square] == piece) & static_cast<int>(sideOf[square] == side);
    };
    int corners[2];
    corners[Dark] =
        (holds(0, Rook, Dark) & holds(1, Horse, Dark)) + (holds(8, Rook, Dark) & holds(7, Horse, Dark));
    corners[Light] = (holds(81, Rook, Light) & holds(82, Horse, Light)) +
                     (holds(89, Rook, Light) & holds(88, Horse, Light));

    // Step 4. The difference between the two sides, seen from `me`.
    // The terms are far inside 16 bits, so summing in int wraps nowhere.
    const int term = CornerPenalty * (corners[me] - corners[opp]) +
                     weightedCount(state.pieceCount[me], state.pieceCount[opp]) -
                     weightedCount(state.pieceCount[opp], state.pieceCount[me]);
    return static_cast<std::int16_t>(term);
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

}  // namespace torvex::frozen
