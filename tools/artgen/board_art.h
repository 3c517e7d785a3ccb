#pragma once

#include "picture.h"

// The two board screens (light and dark wood), 240 x 320 each: board, lines, river and toolbar band.
PictureList boardPictures();
