#pragma once

#include <functional>
#include <thread>

namespace platform {

// Starts fn on a new thread that runs one step below normal priority.
std::thread startLowPriorityThread(std::function<void()> fn);
// Lowers the calling thread one step below normal priority.
void lowerCurrentThreadPriority();

}  // namespace platform
