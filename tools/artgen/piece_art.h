#pragma once

#include "picture.h"

// The two piece strips, 15 cells of 25 x 25 each: Light's pawn, advisor, elephant, horse, cannon, rook and
// king, then Dark's seven in the same order, then the selection mark; one strip per board skin, keyed to
// that skin's mask colour.
PictureList piecePictures();
