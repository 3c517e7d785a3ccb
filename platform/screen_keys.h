// The desktop keyboard on a device that has none: an application-wide filter
// hands every key press on the screen to one handler the program sets while
// no dialog is up, and gives Escape to the dialog on top, wherever the focus
// is within it, as a MsgKeyDown. A drop-down list that is open keeps its own
// Escape, which closes it.
#pragma once

#include <functional>

#include <Qt>

namespace platform {

// Answers true when it used the key; an unused key goes on to the widget
// that has the focus.
using ScreenKeyHandler = std::function<bool(int key, Qt::KeyboardModifiers modifiers)>;

// The handler for keys while no dialog is up; an empty one sets none.
void setScreenKeyHandler(ScreenKeyHandler handler);

// Installs the filter (initializePlatform does); safe to call again.
void installScreenKeys();

}  // namespace platform
