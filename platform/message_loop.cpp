#include "platform/message_loop.h"

#include <atomic>
#include <chrono>

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

namespace platform {

namespace {
std::atomic<bool> quitting{false};
const auto programStart = std::chrono::steady_clock::now();
}  // namespace

int runMainLoop()
{
    quitting = false;
    return QCoreApplication::exec();
}

void quitMainLoop(int exitCode)
{
    quitting = true;
    // Ends the main loop and every nested loop running inside it.
    QCoreApplication::exit(exitCode);
}

bool quitRequested()
{
    return quitting;
}

bool pumpOneMessage()
{
    if (quitting) return false;
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return !quitting;
}

bool onUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return !app || QThread::currentThread() == app->thread();
}

void runOnUiThreadBlocking(const std::function<void()>& fn)
{
    if (onUiThread()) {
        fn();
        return;
    }
    // Called directly above when already on the UI thread: a blocking queued call to oneself deadlocks.
    // Once the program is ending nobody may serve the call any more: do not wait for it.
    if (quitting) return;
    QMetaObject::invokeMethod(QCoreApplication::instance(), fn, Qt::BlockingQueuedConnection);
}

void postToUiThread(std::function<void()> fn)
{
    if (QCoreApplication* app = QCoreApplication::instance())
        QMetaObject::invokeMethod(app, std::move(fn), Qt::QueuedConnection);
}

std::uint32_t tickCount()
{
    const auto elapsed = std::chrono::steady_clock::now() - programStart;
    return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

}  // namespace platform
