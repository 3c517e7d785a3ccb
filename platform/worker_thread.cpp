#include "platform/worker_thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>

namespace platform {

void lowerCurrentThreadPriority()
{
    // On Linux the nice value is per thread when addressed by thread id.
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    errno = 0;
    const int current = getpriority(PRIO_PROCESS, tid);
    if (errno == 0) setpriority(PRIO_PROCESS, tid, current + 1);
}

std::thread startLowPriorityThread(std::function<void()> fn)
{
    return std::thread([fn = std::move(fn)] {
        lowerCurrentThreadPriority();
        fn();
    });
}

}  // namespace platform
