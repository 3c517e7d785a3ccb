// SIGTERM, SIGHUP and SIGINT (a logout, a shutdown, Ctrl+C in the terminal)
// end the program the way the window's close button does, so that shut-down
// runs in full. The handler only writes a byte to a pipe; the UI thread
// reads it and runs the callback.
#pragma once

#include <functional>

namespace platform {

// Call once after QApplication exists. The first signal runs `onQuit` on the
// UI thread; a second one while shut-down is still under way ends the
// program at once, as the signal would have without this. False when the
// pipe or the handlers cannot be set up (the signals then act as before).
bool installQuitSignals(std::function<void()> onQuit);

}  // namespace platform
