#include "platform/testing/test_driver.h"

#include <QtTest/qtestmouse.h>
#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include "platform/screen.h"

namespace platform::testing {

namespace {

int timestamp = 0;
Qt::MouseButtons buttons = Qt::NoButton;
// Set while a screenshot serves events to bring the screen up to date: a
// script runs no further step then, so the picture shows the screen as the
// step that takes it left it.
bool grabbing = false;
// Loop level of the events the driver serves right after it has delivered a
// synthesized press, move or release; -1 outside them. A script runs no step
// from there: the step would meet the input half handled, a press without its
// release. A dialog the input opens runs a loop of its own, one level deeper,
// and the steps go on inside it.
int flushingAt = -1;

int loopLevel()
{
    return QThread::currentThread()->loopLevel();
}

QWindow* screenWindow()
{
    QWidget* widget = Screen::instance().widget();
    if (!widget->isVisible()) Screen::instance().show();
    return widget->windowHandle();
}

void mouse(QEvent::Type type, int x, int y)
{
    QWindow* window = screenWindow();
    const QPointF local(x, y);
    const QPointF global = window->mapToGlobal(local.toPoint());
    // Far apart in time, so no two taps ever count as a double tap.
    timestamp += 1000;
    if (type == QEvent::MouseButtonPress) buttons = Qt::LeftButton;
    if (type == QEvent::MouseButtonRelease) buttons = Qt::NoButton;
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    qt_handleMouseEvent(window, local, global, buttons, button, type, Qt::NoModifier, timestamp);
    const int outer = flushingAt;
    flushingAt = loopLevel();
    QCoreApplication::processEvents();
    flushingAt = outer;
}

}  // namespace

void press(int x, int y)
{
    mouse(QEvent::MouseButtonPress, x, y);
}

void moveTo(int x, int y)
{
    mouse(QEvent::MouseMove, x, y);
}

void release(int x, int y)
{
    mouse(QEvent::MouseButtonRelease, x, y);
}

void tap(int x, int y)
{
    press(x, y);
    release(x, y);
}

void drag(int fromX, int fromY, int toX, int toY, int steps)
{
    press(fromX, fromY);
    for (int i = 1; i <= steps; ++i)
        moveTo(fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps);
    release(toX, toY);
}

void key(int qtKey)
{
    key(qtKey, Qt::NoModifier);
}

void key(int qtKey, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = Screen::instance().widget();
    QTest::keyClick(target, static_cast<Qt::Key>(qtKey), modifiers);
}

void typeText(const QString& text)
{
    QWidget* target = QApplication::focusWidget();
    if (!target) target = Screen::instance().widget();
    QTest::keyClicks(target, text);
}

void processEvents(int milliseconds)
{
    QElapsedTimer timer;
    timer.start();
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::sendPostedEvents();
    } while (timer.elapsed() < milliseconds);
}

bool waitUntil(const std::function<bool()>& cond, int timeoutMs)
{
    QElapsedTimer timer;
    timer.start();
    while (!cond()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    return true;
}

void tick(Window& window, int timerId, int n)
{
    for (int i = 0; i < n; ++i) window.send(MsgTimer, static_cast<std::uintptr_t>(timerId));
}

QImage grabScreen()
{
    QWidget* widget = Screen::instance().widget();
    if (!widget->isVisible()) Screen::instance().show();
    grabbing = true;
    processEvents();
    grabbing = false;
    QScreen* screen = widget->screen();
    return screen->grabWindow(widget->winId(), 0, 0, kScreenWidth, kScreenHeight)
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

QRgb pixelAt(const QImage& screenshot, int x, int y)
{
    return screenshot.pixel(x, y) & 0xFFFFFFu;
}

Script& Script::when(std::function<bool()> ready, std::function<void()> action)
{
    steps_.push_back({std::move(ready), std::move(action)});
    return *this;
}

Script& Script::then(std::function<void()> action)
{
    return when([] { return true; }, std::move(action));
}

Script& Script::waitFor(std::function<bool()> ready)
{
    return when(std::move(ready), [] {});
}

Script& Script::waitForModal()
{
    if (steps_.empty()) then([] {});
    // The dialog on top when the previous step ran is remembered then; a new one must replace it.
    steps_.back().action = [this, previous = steps_.back().action] {
        lastTop_ = Dialog::topModal();
        previous();
    };
    return waitFor([this] {
        const Dialog* top = Dialog::topModal();
        return top && top != lastTop_;
    });
}

Script& Script::waitForDialog(int number)
{
    return waitFor([number] {
        const Dialog* top = Dialog::topModal();
        return top && top->templateNumber() == number;
    });
}

Script& Script::waitForNoModal()
{
    return waitFor([] { return Dialog::topModal() == nullptr; });
}

Script& Script::tap(int x, int y)
{
    return then([x, y] { testing::tap(x, y); });
}

Script& Script::press(int x, int y)
{
    return then([x, y] { testing::press(x, y); });
}

Script& Script::release(int x, int y)
{
    return then([x, y] { testing::release(x, y); });
}

bool Script::run(int timeoutMs)
{
    QEventLoop loop;
    QObject context;  // pending ticks die with it
    int active = 0;
    bool timedOut = false;
    const QDeadlineTimer deadline(timeoutMs);
    // Each tick is a fresh single-shot timer: Qt never re-enters a timer that is still running, and
    // an action may sit inside a dialog's loop while the later steps must go on.
    std::function<void()> tick;
    auto schedule = [&] { QTimer::singleShot(5, &context, [&] { tick(); }); };
    tick = [&] {
        if (deadline.hasExpired()) {
            timedOut = true;
            // Close what a failed step left open, so the test can end.
            while (Dialog* top = Dialog::topModal()) top->end(-1);
            loop.exit();
            return;
        }
        if (grabbing || flushingAt == loopLevel() || steps_.empty() || !steps_.front().ready()) {
            if (steps_.empty() && active == 0)
                loop.exit();
            else
                schedule();
            return;
        }
        std::function<void()> action = std::move(steps_.front().action);
        steps_.pop_front();
        schedule();
        ++active;
        action();
        --active;
    };
    schedule();
    loop.exec();
    return !timedOut && steps_.empty();
}

}  // namespace platform::testing
