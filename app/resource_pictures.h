// Numbered pictures as the program's resources hold them: decoded once and
// then handed out from memory, as a device reads pictures straight out of its
// resource section. Paints "load" their pictures from here every time.
#pragma once

#include "platform/bitmap.h"

namespace torvex {

// UI thread only. A picture that does not exist is null.
platform::Bitmap loadResourcePicture(int number);

}  // namespace torvex
