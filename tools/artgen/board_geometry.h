#pragma once

// Where the board screen puts things, in screen pixels. Pieces are 25 x 25 pictures whose top-left corner
// is at (27 * file, 27 * row + 6), one pixel further right on file 2, so their centre pixels are below.
namespace board_geometry {

constexpr int kFiles = 9;
constexpr int kRows = 10;
constexpr int kCell = 27;
constexpr int kPieceSize = 25;
constexpr int kPieceTop = 6;

constexpr int pieceLeft(int file)
{
    return file * kCell + (file == 2 ? 1 : 0);
}

constexpr int pointX(int file)
{
    return pieceLeft(file) + kPieceSize / 2;
}

constexpr int pointY(int row)
{
    return row * kCell + kPieceTop + kPieceSize / 2;
}

static_assert(pointX(0) == 12 && pointX(2) == 67 && pointX(8) == 228);
static_assert(pointY(0) == 18 && pointY(9) == 261);

// The toolbar band below the board and the clock's text area inside it.
constexpr int kToolbarTop = 277;
constexpr int kButtonTop = 284;
constexpr int kButtonFace = 32;
constexpr int kButtonPitch = 35;
constexpr int kButtons = 5;
constexpr int kClockLeft = 180;
constexpr int kClockTop = 288;
constexpr int kClockRight = 236;
constexpr int kClockBottom = 307;

}  // namespace board_geometry
