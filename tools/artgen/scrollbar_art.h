#pragma once

#include "picture.h"

// The skinned scroll bar parts (caps, arrows, track, thumb, horizontal strip) and the list header strip.
PictureList scrollbarPictures();
