#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Runs the main loop until quitMainLoop.
int runMainLoop();
// Ends the main loop and every modal loop inside it; pumpOneMessage answers false from now on.
void quitMainLoop(int exitCode = 0);
bool quitRequested();

// Waits for at least one message and dispatches what has arrived. False once the program is ending,
// so a wait loop built on it can stop.
bool pumpOneMessage();

// True on the thread that runs the windows.
bool onUiThread();
// Runs fn on the UI thread and waits for it (runs it directly when already there). Once the program
// is quitting, a call from another thread is dropped rather than left waiting.
void runOnUiThreadBlocking(const std::function<void()>& fn);
// Queues fn to the UI thread.
void postToUiThread(std::function<void()> fn);

// Milliseconds since the program started.
std::uint32_t tickCount();

}  // namespace platform
