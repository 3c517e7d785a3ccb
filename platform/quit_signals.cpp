#include "platform/quit_signals.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include <QCoreApplication>
#include <QSocketNotifier>

namespace platform {

namespace {

constexpr int QuitSignals[] = {SIGTERM, SIGHUP, SIGINT};

// The pipe's ends; the handler may touch nothing else.
int signalPipe[2] = {-1, -1};

extern "C" void noteQuitSignal(int number)
{
    const int savedErrno = errno;
    const char byte = static_cast<char>(number);
    // A full pipe already holds a signal not yet served: this one adds nothing.
    [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void restoreDefaultActions()
{
    for (const int number : QuitSignals) std::signal(number, SIG_DFL);
}

}  // namespace

bool installQuitSignals(std::function<void()> onQuit)
{
    if (signalPipe[0] >= 0 || !QCoreApplication::instance()) return false;
    if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return false;
    auto* notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [notifier, onQuit = std::move(onQuit)] {
        char bytes[16];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) {
        }
        // Served once: shut-down is under way, and a further signal ends the program outright.
        notifier->setEnabled(false);
        restoreDefaultActions();
        if (onQuit) onQuit();
    });
    struct sigaction action {};
    action.sa_handler = &noteQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : QuitSignals) {
        if (sigaction(number, &action, nullptr) != 0) {
            restoreDefaultActions();
            return false;
        }
    }
    return true;
}

}  // namespace platform
