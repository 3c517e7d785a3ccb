#pragma once

#include "picture.h"

// The toolbar button faces of both skins: 5 cells of 32 x 32 on white.
PictureList toolbarPictures();
