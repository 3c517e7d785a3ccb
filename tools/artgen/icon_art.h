#pragma once

#include "picture.h"

// The folder tree's 16 x 16 icons with an alpha channel: closed and open folder, device and selected device.
PictureList iconPictures();
