#include "uciengine/child_process.h"

#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <thread>

extern char** environ;

namespace torvex::uci {

namespace {

// The longest single wait, so that a stop request is seen promptly.
constexpr auto PollSlice = std::chrono::milliseconds(10);

int millisecondsUntil(Clock::time_point deadline, bool slice)
{
    auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
    if (left.count() < 0) left = std::chrono::milliseconds(0);
    if (slice) left = std::min<std::chrono::milliseconds>(left, PollSlice);
    return static_cast<int>(left.count());
}

// EAGAIN and EWOULDBLOCK are one number on Linux, two on some systems.
bool wouldBlock(int error)
{
#if EAGAIN == EWOULDBLOCK
    return error == EAGAIN;
#else
    return error == EAGAIN || error == EWOULDBLOCK;
#endif
}

// Blocks SIGPIPE on this thread for its lifetime; a SIGPIPE that a write
// raised meanwhile is taken off the thread, so neither the process is killed
// nor a handler of the program's own is run.
class SigpipeGuard {
public:
    SigpipeGuard()
    {
        sigemptyset(&pipeOnly);
        sigaddset(&pipeOnly, SIGPIPE);
        sigset_t pending;
        sigpending(&pending);
        wasPending = sigismember(&pending, SIGPIPE) == 1;
        pthread_sigmask(SIG_BLOCK, &pipeOnly, &previous);
    }
    ~SigpipeGuard()
    {
        if (raised && !wasPending) {
            const timespec zero{};
            while (sigtimedwait(&pipeOnly, nullptr, &zero) == -1 && errno == EINTR) {
            }
        }
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    }
    SigpipeGuard(const SigpipeGuard&) = delete;
    SigpipeGuard& operator=(const SigpipeGuard&) = delete;
    void noteRaised() { raised = true; }

private:
    sigset_t pipeOnly;
    sigset_t previous;
    bool wasPending = false;
    bool raised = false;
};

class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

}  // namespace

ChildProcess::~ChildProcess()
{
    kill();
}

bool ChildProcess::start(const std::string& program, std::string& error)
{
    finish(std::chrono::milliseconds(0));
    int input[2];
    int output[2];
    if (pipe2(input, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (pipe2(output, O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        ::close(input[0]);
        ::close(input[1]);
        return false;
    }

    // dup2 onto 0 and 1 clears close-on-exec there; every other descriptor of
    // ours, the pipes' other ends included, closes in the child.
    SpawnSetup setup;
    posix_spawn_file_actions_adddup2(&setup.actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&setup.actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&setup.actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    // Descriptors the program opened without close-on-exec stay ours too.
    posix_spawn_file_actions_addclosefrom_np(&setup.actions, STDERR_FILENO + 1);
#endif
    // The child starts with no signal blocked and SIGPIPE at its default,
    // whatever the calling thread has set.
    sigset_t none;
    sigemptyset(&none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigmask(&setup.attributes, &none);
    posix_spawnattr_setsigdefault(&setup.attributes, &defaults);
    posix_spawnattr_setflags(&setup.attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    std::string name = program;
    char* argv[] = {name.data(), nullptr};
    pid_t child = -1;
    const int result = posix_spawn(&child, program.c_str(), &setup.actions, &setup.attributes, argv, environ);
    ::close(input[0]);
    ::close(output[1]);
    if (result != 0) {
        error = std::strerror(result);
        ::close(input[1]);
        ::close(output[0]);
        return false;
    }
    pid = child;
    ended = false;
    toChild = input[1];
    fromChild = output[0];
    fcntl(toChild, F_SETFL, fcntl(toChild, F_GETFL) | O_NONBLOCK);
    fcntl(fromChild, F_SETFL, fcntl(fromChild, F_GETFL) | O_NONBLOCK);
    buffer.clear();
    received = 0;
    return true;
}

ChildProcess::WriteResult ChildProcess::write(std::string_view text, Clock::time_point deadline)
{
    if (toChild < 0) return WriteResult::Closed;
    SigpipeGuard guard;
    while (!text.empty()) {
        const ssize_t written = ::write(toChild, text.data(), text.size());
        if (written > 0) {
            text.remove_prefix(static_cast<std::size_t>(written));
            continue;
        }
        if (written < 0 && errno == EINTR) continue;
        if (written < 0 && errno == EPIPE) {
            guard.noteRaised();
            return WriteResult::Closed;
        }
        if (written < 0 && !wouldBlock(errno)) return WriteResult::Closed;
        // The child does not read: wait until the pipe has room again.
        pollfd wait{toChild, POLLOUT, 0};
        const int timeout = millisecondsUntil(deadline, false);
        if (timeout == 0) return WriteResult::TimedOut;
        if (poll(&wait, 1, timeout) < 0 && errno != EINTR) return WriteResult::Closed;
        if ((wait.revents & (POLLERR | POLLHUP)) != 0) return WriteResult::Closed;
    }
    return WriteResult::Done;
}

ChildProcess::ReadResult ChildProcess::readLine(std::string& line, Clock::time_point deadline,
                                                const StopCheck& stop)
{
    for (;;) {
        const std::size_t end = buffer.find('\n');
        if (end != std::string::npos) {
            if (end > MaxLineBytes) return ReadResult::TooLong;
            line.assign(buffer, 0, end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            buffer.erase(0, end + 1);
            return ReadResult::Line;
        }
        if (buffer.size() > MaxLineBytes) return ReadResult::TooLong;
        if (fromChild < 0) return ReadResult::Closed;
        if (stop && stop()) return ReadResult::Stopped;

        char chunk[4096];
        const ssize_t got = ::read(fromChild, chunk, sizeof chunk);
        if (got > 0) {
            buffer.append(chunk, static_cast<std::size_t>(got));
            received += static_cast<std::size_t>(got);
            continue;
        }
        if (got == 0) return ReadResult::Closed;
        if (errno == EINTR) continue;
        if (!wouldBlock(errno)) return ReadResult::Closed;

        const int timeout = millisecondsUntil(deadline, static_cast<bool>(stop));
        if (timeout == 0 && Clock::now() >= deadline) return ReadResult::TimedOut;
        pollfd wait{fromChild, POLLIN, 0};
        if (poll(&wait, 1, timeout) < 0 && errno != EINTR) return ReadResult::Closed;
    }
}

bool ChildProcess::reap(bool block)
{
    if (pid <= 0 || ended) return ended;
    for (;;) {
        const pid_t result = waitpid(pid, &status, block ? 0 : WNOHANG);
        if (result == pid) {
            ended = true;
            return true;
        }
        if (result == 0) return false;
        if (errno == EINTR) continue;
        // ECHILD: someone else reaped it (a SIGCHLD set to be ignored does).
        ended = true;
        status = 0;
        return true;
    }
}

std::string ChildProcess::endDescription(std::chrono::milliseconds wait)
{
    const auto until = Clock::now() + wait;
    while (!reap(false)) {
        if (Clock::now() >= until) return {};
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (WIFSIGNALED(status)) return "crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    if (WIFEXITED(status)) return "exited (status " + std::to_string(WEXITSTATUS(status)) + ")";
    return "ended";
}

void ChildProcess::finish(std::chrono::milliseconds grace)
{
    closePipes();
    if (pid <= 0) return;
    const auto until = Clock::now() + grace;
    while (!reap(false) && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (!ended) {
        ::kill(pid, SIGKILL);
        reap(true);
    }
    pid = -1;
    ended = false;
}

void ChildProcess::closePipes()
{
    if (toChild >= 0) ::close(toChild);
    if (fromChild >= 0) ::close(fromChild);
    toChild = -1;
    fromChild = -1;
    buffer.clear();
}

}  // namespace torvex::uci
