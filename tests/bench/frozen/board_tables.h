// A frozen copy of the engine before its speed work, for search_compare_bench: keep it unchanged.
// Constant tables of the board: the padded 14 x 13 cell grid that move
// generation walks, piece steps, leg and eye offsets, the per-square masks of
// where each kind may go, and the points where setup may place pieces.
#pragma once

#include <cstdint>

#include "engine/game_state.h"

namespace torvex::frozen {

inline constexpr int CellCount = 182;  // 14 rows x 13 columns; the board sits at rows 2-11, columns 2-10
inline constexpr int CellColumns = 13;
inline constexpr std::int16_t NoSquare = -1;

// clang-format off

// Cell of each square: 28 + 13 * row + file.
inline constexpr std::int16_t cellOfSquare[BoardSquares] = {
     28,  29,  30,  31,  32,  33,  34,  35,  36,
     41,  42,  43,  44,  45,  46,  47,  48,  49,
     54,  55,  56,  57,  58,  59,  60,  61,  62,
     67,  68,  69,  70,  71,  72,  73,  74,  75,
     80,  81,  82,  83,  84,  85,  86,  87,  88,
     93,  94,  95,  96,  97,  98,  99, 100, 101,
    106, 107, 108, 109, 110, 111, 112, 113, 114,
    119, 120, 121, 122, 123, 124, 125, 126, 127,
    132, 133, 134, 135, 136, 137, 138, 139, 140,
    145, 146, 147, 148, 149, 150, 151, 152, 153,
};

// Square in each cell, -1 in the two-cell margin.
inline constexpr std::int16_t squareOfCell[CellCount] = {
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1,  0,  1,  2,  3,  4,  5,  6,  7,  8, -1, -1,
    -1, -1,  9, 10, 11, 12, 13, 14, 15, 16, 17, -1, -1,
    -1, -1, 18, 19, 20, 21, 22, 23, 24, 25, 26, -1, -1,
    -1, -1, 27, 28, 29, 30, 31, 32, 33, 34, 35, -1, -1,
    -1, -1, 36, 37, 38, 39, 40, 41, 42, 43, 44, -1, -1,
    -1, -1, 45, 46, 47, 48, 49, 50, 51, 52, 53, -1, -1,
    -1, -1, 54, 55, 56, 57, 58, 59, 60, 61, 62, -1, -1,
    -1, -1, 63, 64, 65, 66, 67, 68, 69, 70, 71, -1, -1,
    -1, -1, 72, 73, 74, 75, 76, 77, 78, 79, 80, -1, -1,
    -1, -1, 81, 82, 83, 84, 85, 86, 87, 88, 89, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
};

// Step offsets in cells per kind; a 0 ends a row. The pawn row is Dark's
// (towards row 9); a Light pawn subtracts each step.
inline constexpr std::int16_t pieceSteps[7][8] = {
    { -1,  +1, +13,   0,   0,   0,   0,   0},  // pawn
    {-12, -14, +12, +14,   0,   0,   0,   0},  // advisor
    {-28, -24, +24, +28,   0,   0,   0,   0},  // elephant
    {-11, -15, -25, -27, +11, +15, +25, +27},  // horse
    { -1,  +1, -13, +13,   0,   0,   0,   0},  // cannon
    { -1,  +1, -13, +13,   0,   0,   0,   0},  // rook
    { -1,  +1, -13, +13,   0,   0,   0,   0},  // king
};

// How many times a piece repeats one step: the sliders cross the whole board.
inline constexpr std::int16_t stepCount[7] = {1, 1, 1, 1, 9, 9, 1};

// For each horse step, the square offset of the point it must not be blocked at.
inline constexpr std::int16_t horseLeg[8] = {+1, -1, -9, -9, -1, +1, +9, +9};

// For each elephant step, the square offset of the point it jumps over.
inline constexpr std::int16_t elephantEye[4] = {-10, -8, +8, +10};

// For each horse step taken back from an attacked square, the offset from that
// square to the attacking horse's leg.
inline constexpr std::int16_t attackLeg[8] = {-8, -10, -8, -10, +8, +10, +8, +10};

// Mask bit per kind: 1 anywhere (horse, cannon, rook), 2 palace (advisor,
// king), 4 elephant points, 8 pawn points.
inline constexpr std::uint8_t kindBit[8] = {8, 2, 4, 1, 1, 1, 2, 0};

// Kinds allowed on each square, seen from the mover's own half with its back
// row first: indexed by the target for Dark and by 89 - target for Light.
inline constexpr std::uint8_t squareMask[BoardSquares] = {
    1, 1,  5, 3, 3, 3,  5, 1, 1,
    1, 1,  1, 3, 3, 3,  1, 1, 1,
    5, 1,  1, 3, 7, 3,  1, 1, 5,
    1, 1,  1, 1, 1, 1,  1, 1, 1,
    9, 1, 13, 1, 9, 1, 13, 1, 9,
    9, 9,  9, 9, 9, 9,  9, 9, 9,
    9, 9,  9, 9, 9, 9,  9, 9, 9,
    9, 9,  9, 9, 9, 9,  9, 9, 9,
    9, 9,  9, 9, 9, 9,  9, 9, 9,
    9, 9,  9, 9, 9, 9,  9, 9, 9,
};

// Palace points of Dark and of Light; the king is searched in this order.
inline constexpr std::int16_t palaceSquares[2][9] = {
    { 3,  4,  5, 12, 13, 14, 21, 22, 23},
    {66, 67, 68, 75, 76, 77, 84, 85, 86},
};

// Where setup may put an advisor and an elephant, for Dark and for Light.
inline constexpr std::int16_t advisorPlacement[2][5] = {
    { 3,  5, 13, 21, 23},
    {66, 68, 76, 84, 86},
};
inline constexpr std::int16_t elephantPlacement[2][7] = {
    { 2,  6, 18, 22, 26, 38, 42},
    {47, 51, 63, 67, 71, 83, 87},
};

// clang-format on

static_assert(sizeof(cellOfSquare) / sizeof(cellOfSquare[0]) == BoardSquares);
static_assert(sizeof(squareOfCell) / sizeof(squareOfCell[0]) == CellCount);
static_assert(cellOfSquare[0] == 28 && cellOfSquare[8] == 36 && cellOfSquare[9] == 41 &&
              cellOfSquare[89] == 153);
static_assert(squareOfCell[28] == 0 && squareOfCell[153] == 89 && squareOfCell[37] == -1 &&
              squareOfCell[40] == -1);
static_assert(pieceSteps[Horse][7] == 27 && pieceSteps[Pawn][3] == 0);
static_assert(squareMask[22] == 7 && squareMask[38] == 13 && squareMask[36] == 9 && squareMask[89] == 9);
static_assert(palaceSquares[Dark][1] == 4 && palaceSquares[Light][7] == 85);

constexpr bool cellTablesAgree()
{
    for (int square = 0; square < BoardSquares; ++square) {
        if (cellOfSquare[square] != 28 + CellColumns * (square / 9) + square % 9) return false;
        if (squareOfCell[cellOfSquare[square]] != square) return false;
    }
    int onBoard = 0;
    for (std::int16_t square : squareOfCell) onBoard += square >= 0;
    return onBoard == BoardSquares;
}
static_assert(cellTablesAgree());

// The straight directions in cells: left, right, up, down.
inline constexpr std::int16_t straightSteps[4] = {-1, +1, -13, +13};

// Every straight line from a square to the board's edge, nearest point first,
// in the directions of straightSteps: sliders and the attack test walk these
// instead of stepping cell by cell and testing for the margin. Each line ends
// with RayEnd, so a walk over a board with a wall at that index needs no count.
inline constexpr std::uint8_t RayEnd = BoardSquares;
struct StraightRays {
    std::uint8_t square[BoardSquares][4][10];
    std::uint8_t length[BoardSquares][4];
};

constexpr StraightRays makeStraightRays()
{
    StraightRays rays{};
    for (int square = 0; square < BoardSquares; ++square) {
        for (int direction = 0; direction < 4; ++direction) {
            int count = 0;
            for (int cell = cellOfSquare[square] + straightSteps[direction]; squareOfCell[cell] >= 0;
                 cell += straightSteps[direction]) {
                rays.square[square][direction][count++] = static_cast<std::uint8_t>(squareOfCell[cell]);
            }
            rays.length[square][direction] = static_cast<std::uint8_t>(count);
            rays.square[square][direction][count] = RayEnd;
        }
    }
    return rays;
}

inline constexpr StraightRays straightRays = makeStraightRays();
static_assert(straightRays.length[0][0] == 0 && straightRays.length[0][1] == 8 &&
              straightRays.length[0][3] == 9);
static_assert(straightRays.square[40][2][0] == 31 && straightRays.square[40][3][4] == 85 &&
              straightRays.square[40][3][5] == RayEnd && straightRays.square[0][0][0] == RayEnd);

// The points from which a horse could strike each square, with the leg point
// (next to the square) that must be empty for it to do so.
struct HorseAttackers {
    std::uint8_t count[BoardSquares];
    std::uint8_t horse[BoardSquares][8];
    std::uint8_t leg[BoardSquares][8];
};

constexpr HorseAttackers makeHorseAttackers()
{
    HorseAttackers attackers{};
    for (int square = 0; square < BoardSquares; ++square) {
        int count = 0;
        for (int i = 0; i < 8; ++i) {
            const int horse = squareOfCell[cellOfSquare[square] + pieceSteps[Horse][i]];
            if (horse < 0) continue;
            attackers.horse[square][count] = static_cast<std::uint8_t>(horse);
            attackers.leg[square][count] = static_cast<std::uint8_t>(square + attackLeg[i]);
            ++count;
        }
        attackers.count[square] = static_cast<std::uint8_t>(count);
    }
    return attackers;
}

inline constexpr HorseAttackers horseAttackers = makeHorseAttackers();
static_assert(horseAttackers.count[0] == 2 && horseAttackers.count[40] == 8);

}  // namespace torvex::frozen
