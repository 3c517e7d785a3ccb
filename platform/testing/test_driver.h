#pragma once

#include <deque>
#include <functional>

#include <QImage>
#include <QString>

#include "platform/dialog.h"
#include "platform/window.h"

namespace platform::testing {

// Stylus input at device coordinates of the screen, delivered through the screen's native window so
// Qt finds the child window under the point, as a real tap would. Every coordinate is exact,
// (0, 0) included.
void press(int x, int y);
void moveTo(int x, int y);
void release(int x, int y);
void tap(int x, int y);
void drag(int fromX, int fromY, int toX, int toY, int steps = 4);

// Keys to the widget that has the keyboard focus (the screen when none has it), pressed and let go.
void key(int qtKey);
void key(int qtKey, Qt::KeyboardModifiers modifiers);
void typeText(const QString& text);

// Delivers queued events and paints, for about `milliseconds` at least once.
void processEvents(int milliseconds = 0);
// Processes events until cond holds or the time is up; answers cond().
bool waitUntil(const std::function<bool()>& cond, int timeoutMs = 2000);

// n timer messages with timerId, as the window's timer would send them.
void tick(Window& window, int timerId, int n = 1);

// The screen as the user sees it: 240 x 320 from the desktop's framebuffer, not a fresh repaint.
QImage grabScreen();
// Colour of one screen pixel in a grab.
QRgb pixelAt(const QImage& screenshot, int x, int y);

// Runs a UI scenario whose steps may open modal dialogs: each step waits for its condition, then
// acts. A step's action may block inside a dialog's loop; the next steps run from inside that loop.
class Script {
public:
    // Runs action once ready() holds.
    Script& when(std::function<bool()> ready, std::function<void()> action);
    Script& then(std::function<void()> action);
    Script& waitFor(std::function<bool()> ready);
    // Waits until a dialog is on top that was not there before the previous step.
    Script& waitForModal();
    // Waits until the dialog on top runs registered template `number`.
    Script& waitForDialog(int number);
    // Waits until no dialog is running.
    Script& waitForNoModal();
    Script& tap(int x, int y);
    Script& press(int x, int y);
    Script& release(int x, int y);

    // Drives the steps; true when all ran within the time.
    bool run(int timeoutMs = 5000);
    // What was left when run() gave up, for the failure message.
    int stepsLeft() const { return static_cast<int>(steps_.size()); }

private:
    struct Step {
        std::function<bool()> ready;
        std::function<void()> action;
    };
    std::deque<Step> steps_;
    const Dialog* lastTop_ = nullptr;
};

}  // namespace platform::testing
