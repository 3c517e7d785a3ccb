// The static evaluation of the search board: a piece-square term that holds
// each piece's material and placement value, and a small term on the number
// of pieces each side still has.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex {

// clang-format off

// Value of a piece by kind, side and square. The two sides' boards are close
// to, but not exactly, mirror images of each other; both are used as written.
inline constexpr std::int16_t pieceSquare[7][2][BoardSquares] = {
    {
        {  // pawn, Dark
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
              10,    0,   10,    0,   20,    0,   10,    0,   10,
              10,    0,   10,    0,   15,    0,   10,    0,   10,
              20,   20,   22,   20,   20,   20,   22,   20,   20,
              21,   21,   21,   21,   21,   21,   21,   21,   21,
              22,   22,   22,   22,   22,   22,   22,   22,   22,
              22,   22,   22,   22,   22,   22,   22,   22,   22,
              11,   11,   11,   11,   11,   11,   11,   11,   11,
        },
        {  // pawn, Light
              11,   11,   11,   11,   11,   11,   11,   11,   11,
              22,   22,   22,   22,   22,   22,   22,   22,   22,
              22,   22,   22,   22,   22,   22,   22,   22,   22,
              21,   21,   21,   21,   21,   21,   21,   21,   21,
              20,   20,   20,   20,   20,   20,   20,   20,   20,
              10,    0,   10,    0,   15,    0,   10,    0,   10,
              10,    0,   10,    0,   20,    0,   10,    0,   10,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
        },
    },
    {
        {  // advisor, Dark
               0,    0,    0,   20,    0,   20,    0,    0,    0,
               0,    0,    0,    0,   22,    0,    0,    0,    0,
               0,    0,    0,   19,    0,   19,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
        },
        {  // advisor, Light
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,   19,    0,   19,    0,    0,    0,
               0,    0,    0,    0,   22,    0,    0,    0,    0,
               0,    0,    0,   20,    0,   20,    0,    0,    0,
        },
    },
    {
        {  // elephant, Dark
               0,    0,   25,    0,    0,    0,   25,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
              22,    0,    0,    0,   28,    0,    0,    0,   22,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,   22,    0,    0,    0,   22,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
        },
        {  // elephant, Light
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,   22,    0,    0,    0,   22,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
              22,    0,    0,    0,   28,    0,    0,    0,   22,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,   25,    0,    0,    0,   25,    0,    0,
        },
    },
    {
        {  // horse, Dark
              35,   35,   40,   40,   40,   40,   40,   35,   35,
              35,   41,   42,   40,   20,   40,   42,   41,   35,
              36,   42,   43,   40,   40,   40,   43,   42,   36,
              40,   42,   43,   43,   43,   43,   43,   42,   40,
              40,   48,   44,   51,   44,   51,   44,   48,   40,
              40,   51,   44,   44,   51,   44,   44,   51,   40,
              40,   51,   51,   51,   51,   51,   51,   51,   40,
              30,   43,   44,   51,   51,   51,   44,   43,   30,
              40,   41,   51,   42,   42,   42,   51,   41,   40,
              40,   40,   40,   40,   40,   40,   40,   40,   40,
        },
        {  // horse, Light
              40,   40,   40,   40,   40,   40,   40,   40,   40,
              40,   41,   51,   42,   42,   42,   51,   41,   40,
              40,   43,   44,   51,   51,   51,   44,   43,   40,
              40,   51,   51,   51,   44,   51,   51,   51,   40,
              40,   51,   44,   44,   51,   44,   44,   51,   40,
              40,   48,   44,   51,   44,   51,   44,   48,   40,
              40,   42,   43,   43,   43,   43,   43,   42,   40,
              36,   42,   43,   40,   40,   40,   43,   42,   36,
              35,   41,   42,   40,   20,   40,   42,   41,   35,
              35,   35,   40,   40,   40,   40,   40,   35,   35,
        },
    },
    {
        {  // cannon, Dark
              50,   50,   50,   50,   50,   50,   50,   50,   50,
              50,   50,   50,   50,   50,   50,   50,   50,   50,
              48,   50,   51,   50,   53,   50,   51,   50,   48,
              50,   50,   50,   50,   51,   50,   50,   50,   50,
              45,   45,   45,   45,   48,   45,   45,   45,   45,
              47,   47,   47,   47,   48,   47,   47,   47,   47,
              48,   48,   48,   48,   48,   48,   48,   48,   48,
              50,   50,   50,   50,   51,   50,   50,   50,   50,
              50,   50,   50,   50,   50,   50,   50,   50,   50,
              50,   50,   50,   50,   50,   50,   50,   50,   50,
        },
        {  // cannon, Light
              50,   50,   50,   50,   50,   50,   50,   50,   50,
              50,   50,   50,   50,   50,   50,   50,   50,   50,
              50,   50,   50,   50,   51,   50,   50,   50,   50,
              48,   48,   48,   48,   48,   48,   48,   48,   48,
              47,   47,   47,   47,   48,   47,   47,   47,   47,
              45,   45,   45,   45,   48,   45,   45,   45,   45,
              50,   50,   50,   50,   51,   50,   50,   50,   50,
              48,   50,   51,   50,   53,   50,   51,   50,   48,
              50,   50,   50,   50,   50,   50,   50,   50,   50,
              50,   50,   50,   50,   50,   50,   50,   50,   50,
        },
    },
    {
        {  // rook, Dark
             109,  115,  110,  115,  110,  115,  110,  115,  109,
             112,  115,  110,  115,  110,  115,  110,  115,  112,
             109,  115,  110,  115,  110,  115,  110,  115,  109,
             110,  115,  110,  115,  110,  115,  110,  115,  110,
             118,  118,  118,  118,  118,  118,  118,  118,  118,
             118,  118,  118,  118,  118,  118,  118,  118,  118,
             110,  115,  110,  115,  118,  115,  110,  115,  110,
             110,  115,  110,  115,  118,  115,  110,  115,  110,
             115,  115,  115,  115,  118,  115,  115,  115,  115,
             110,  110,  110,  119,  119,  119,  110,  110,  110,
        },
        {  // rook, Light
             110,  110,  110,  119,  119,  119,  110,  110,  110,
             115,  115,  115,  115,  118,  115,  115,  115,  115,
             110,  115,  110,  115,  118,  115,  110,  115,  110,
             110,  115,  110,  115,  118,  115,  110,  115,  110,
             118,  118,  118,  118,  118,  118,  118,  118,  118,
             118,  118,  118,  118,  118,  118,  118,  118,  118,
             110,  115,  110,  112,  110,  115,  110,  115,  110,
             109,  115,  110,  112,  110,  115,  110,  115,  109,
             112,  115,  110,  115,  110,  115,  110,  115,  112,
             109,  115,  110,  115,  110,  115,  110,  115,  109,
        },
    },
    {
        {  // king, Dark
               0,    0,    0, 1000, 1000, 1000,    0,    0,    0,
               0,    0,    0, 1000, 1000, 1000,    0,    0,    0,
               0,    0,    0, 1000, 1000, 1000,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
        },
        {  // king, Light
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0,    0,    0,    0,    0,    0,    0,
               0,    0,    0, 1000, 1000, 1000,    0,    0,    0,
               0,    0,    0, 1000, 1000, 1000,    0,    0,    0,
               0,    0,    0, 1000, 1000, 1000,    0,    0,    0,
        },
    },
};

// clang-format on

static_assert(sizeof(pieceSquare) == 7 * 2 * BoardSquares * sizeof(std::int16_t));
static_assert(pieceSquare[King][Dark][4] == 1000 && pieceSquare[King][Light][85] == 1000);
static_assert(pieceSquare[Rook][Dark][0] == 109 && pieceSquare[Rook][Light][89] == 109);
static_assert(pieceSquare[Horse][Dark][63] == 30 && pieceSquare[Horse][Light][18] == 40);
static_assert(pieceSquare[Rook][Dark][57] == 115 && pieceSquare[Rook][Light][57] == 112);
static_assert(pieceSquare[Pawn][Dark][49] == 20 && pieceSquare[Pawn][Light][58] == 20);

// pieceSquare laid out for a branch-free scan of the board: indexed by
// side * 8 + kind, Dark's values as they are, Light's negated, and 0 for every
// other code, empty points included.
struct SignedPieceSquare {
    std::int16_t value[64][BoardSquares]{};
};

constexpr SignedPieceSquare makeSignedPieceSquare()
{
    SignedPieceSquare table;
    for (int kind = Pawn; kind <= King; ++kind) {
        for (int square = 0; square < BoardSquares; ++square) {
            table.value[Dark * 8 + kind][square] = pieceSquare[kind][Dark][square];
            table.value[Light * 8 + kind][square] =
                static_cast<std::int16_t>(-pieceSquare[kind][Light][square]);
        }
    }
    return table;
}

inline constexpr SignedPieceSquare signedPieceSquare = makeSignedPieceSquare();
static_assert(signedPieceSquare.value[Light * 8 + Rook][89] == -109);
static_assert(signedPieceSquare.value[NoSide * 8 + Empty][4] == 0);

// What the piece of this side and kind on this square adds to the table sum.
inline std::int16_t signedPieceValue(Side side, PieceKind kind, int square)
{
    return signedPieceSquare.value[(side & 7) * 8 + (kind & 7)][square];
}

// The piece-square sum of the search board, positive for Dark.
std::int16_t tableSum(const GameState& state);

// The piece-count part of evaluate, for searchSide; reads pieceCount, which
// must match the search board.
std::int16_t countTerm(const GameState& state);

// The same seen from `me` against `opp`; swapping the two negates it.
std::int16_t countTermBetween(const GameState& state, int me, int opp);

// countTermBetween(state, Dark, Light) in its two parts, which sum to it:
// the corner rooks (changed only by a move from or to a corner point) and
// the piece weights (changed only by a capture).
// (darkMaterialTerm follows weightedCount below.)
std::int16_t darkCornerTerm(const GameState& state);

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

inline std::int16_t darkMaterialTerm(const GameState& state)
{
    return static_cast<std::int16_t>(weightedCount(state.pieceCount[Dark], state.pieceCount[Light]) -
                                     weightedCount(state.pieceCount[Light], state.pieceCount[Dark]));
}

// darkMaterialTerm once a piece of `kind` owned by `side` has been taken, from
// its value `before` and pieceCount as it is after the capture: the piece's
// own weight leaves, and the last but one advisor or elephant of a side
// leaving its palace short changes what the opponent's attackers weigh.
inline std::int16_t darkMaterialAfterCapture(const GameState& state, std::int16_t before, Side side,
                                             PieceKind kind)
{
    // Per kind: the plain weight, and what is added back while the opponent
    // is short of an advisor and of an elephant (as in weightedCount).
    // Static, so that no call builds them on the stack.
    static constexpr int plain[7] = {-2, -3, -3, -4, -4, -5, 0};
    static constexpr int shortOfAdvisor[7] = {1, 0, 0, 2, 0, 4, 0};
    static constexpr int shortOfElephant[7] = {1, 0, 0, 0, 2, 2, 0};
    static_assert(Pawn == 0 && Advisor == 1 && Elephant == 2 && Horse == 3 && Cannon == 4 && Rook == 5 &&
                  King == 6);
    const std::int8_t* own = state.pieceCount[side];
    const std::int8_t* opponent = state.pieceCount[1 - side];
    int lost = plain[kind];
    if (opponent[Advisor] < 2) lost += shortOfAdvisor[kind];
    if (opponent[Elephant] < 2) lost += shortOfElephant[kind];
    // What the opponent's weight gains (its pieces weigh less against it).
    int opponentGain = 0;
    if (kind == Advisor && own[Advisor] == 1)
        opponentGain = 4 * opponent[Rook] + 2 * opponent[Horse] + opponent[Pawn];
    if (kind == Elephant && own[Elephant] == 1)
        opponentGain = 2 * opponent[Rook] + 2 * opponent[Cannon] + opponent[Pawn];
    const int darkChange = -lost - opponentGain;
    return static_cast<std::int16_t>(side == Dark ? before + darkChange : before - darkChange);
}

// The points whose pieces the count term looks at besides pieceCount: the
// rooks and horses of the four corners.
inline constexpr bool isCornerPoint(int square)
{
    return square == 0 || square == 1 || square == 7 || square == 8 || square == 81 || square == 82 ||
           square == 88 || square == 89;
}

// isCornerPoint of every point, as a table: two loads tell whether a move
// touches one.
struct CornerPoints {
    bool at[BoardSquares]{};
};

constexpr CornerPoints makeCornerPoints()
{
    CornerPoints points;
    for (int square = 0; square < BoardSquares; ++square) points.at[square] = isCornerPoint(square);
    return points;
}

inline constexpr CornerPoints cornerPoints = makeCornerPoints();

// Whether a move from or to either point may change darkCornerTerm.
inline bool touchesCornerPoint(int from, int to)
{
    return cornerPoints.at[from] || cornerPoints.at[to];
}

// evaluate, given the board's tableSum (which a search can keep up to date
// move by move instead of scanning the board).
inline std::int16_t evaluateWithTableSum(const GameState& state, std::int16_t darkTableSum)
{
    const std::int16_t table =
        state.searchSide == Light ? static_cast<std::int16_t>(-darkTableSum) : darkTableSum;
    return static_cast<std::int16_t>(countTerm(state) + table);
}

// Score of the search board for searchSide: positive is good for it.
inline std::int16_t evaluate(const GameState& state)
{
    return evaluateWithTableSum(state, tableSum(state));
}

}  // namespace torvex
