#pragma once

#include <QString>

namespace platform {

// Empty when there is a display to open the window on; else one line that says there is none and
// what to do. Checked before Qt starts, which would abort with a message of its own. Platforms that
// need no desktop (QT_QPA_PLATFORM=offscreen and the like) always pass.
QString missingDisplayMessage();

}  // namespace platform
