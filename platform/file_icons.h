#pragma once

#include <QString>

#include "platform/image_list.h"

namespace platform {

// The system's list of small (16 x 16) file icons. It belongs to the system: controls borrow it and
// nobody destroys it. Built on first use, on the UI thread.
const ImageList& systemSmallIcons();

// The index in systemSmallIcons() of the icon for a file of that name, judged by the name alone as a
// normal file (the file itself is never read).
int systemSmallIconIndex(const QString& fileName);

}  // namespace platform
