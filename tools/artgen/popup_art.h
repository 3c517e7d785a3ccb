#pragma once

#include "picture.h"

// The popup painting kit: wood tiles of both skins, frame edges, large and small corners, the menu item
// face, the button face and the logo.
PictureList popupPictures();
