// A program run as a child process with its standard input and output on
// pipes (its errors go to /dev/null), spoken to line by line under deadlines.
// Nothing here blocks past a deadline, and writing to a child that has gone
// raises no SIGPIPE. The child is killed and reaped when this object ends.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace torvex::uci {

using Clock = std::chrono::steady_clock;
// Asked every few milliseconds while waiting for a line; true ends the wait.
using StopCheck = std::function<bool()>;

class ChildProcess {
public:
    // Longest line kept; a longer one is an error, not a reason to buffer more.
    static constexpr std::size_t MaxLineBytes = 64 * 1024;

    ChildProcess() = default;
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Runs `program` (a path, not looked up on PATH) without arguments; false
    // with the system's reason when it cannot be started.
    bool start(const std::string& program, std::string& error);
    bool running() const { return pid > 0; }

    enum class WriteResult { Done, Closed, TimedOut };
    WriteResult write(std::string_view text, Clock::time_point deadline);

    enum class ReadResult { Line, Closed, TimedOut, TooLong, Stopped };
    // The next line without its end (a "\r" before the "\n" is dropped).
    ReadResult readLine(std::string& line, Clock::time_point deadline, const StopCheck& stop = {});

    // Bytes read since the last reset, for a cap on what one answer may print.
    std::size_t bytesRead() const { return received; }
    void resetBytesRead() { received = 0; }

    // After its output closed: how the child ended ("crashed (signal 11)",
    // "exited (status 1)"), waiting a moment for it; empty if it still runs.
    std::string endDescription(std::chrono::milliseconds wait);

    // Waits up to `grace` for the child to end by itself, then kills it;
    // always reaps it and closes the pipes.
    void finish(std::chrono::milliseconds grace);
    void kill() { finish(std::chrono::milliseconds(0)); }

private:
    bool reap(bool block);
    void closePipes();

    pid_t pid = -1;
    int status = 0;
    bool ended = false;  // reaped; status holds how
    int toChild = -1;
    int fromChild = -1;
    std::string buffer;
    std::size_t received = 0;
};

}  // namespace torvex::uci
