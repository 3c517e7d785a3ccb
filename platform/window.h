#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <type_traits>
#include <utility>

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "platform/geometry.h"
#include "platform/message.h"

namespace platform {

class Window;

// Answers one message. Unhandled messages should return window.defaultHandling(message).
using MessageHandler = std::function<std::intptr_t(Window& window, const Message& message)>;

// A window of the device: a rectangle inside its parent (the screen when it has none), a visible flag,
// a z-order place among its siblings and a message handler. Behind it is one QWidget.
// All calls except send() and post() belong on the UI thread.
class Window {
public:
    Window();
    explicit Window(MessageHandler handler);
    virtual ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Creates the window at rect (parent's client coordinates) on top of its siblings and sends
    // MsgCreate; false (and no window) when the handler answers -1 or the window already exists.
    bool create(Window* parent, const Rect& rect, bool visible = true);
    // Sends MsgDestroy to the window and its children, hides it at once and frees the widget once
    // control is back in the event loop, so a handler may destroy its own window.
    void destroy();
    bool exists() const;

    void setHandler(MessageHandler handler);
    // Runs the handler now. From another thread the call is queued to the UI thread and blocks until
    // it has run; nested modal loops on the UI thread keep serving such calls.
    std::intptr_t send(int id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Queues the message; safe from any thread. Dropped if the window is gone by then.
    void post(int id, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // Runs the handler on a message built by the caller (MsgPaint from a paint event, tests).
    std::intptr_t dispatch(const Message& message);
    std::intptr_t defaultHandling(const Message& message);

    // Marks part of the client area for the next paint; never erases.
    void invalidate(const Rect& rect);
    void invalidate();
    // Repaints the whole window at once, without waiting for the event loop.
    void updateNow();

    Rect clientRect() const;  // (0, 0, width, height)
    Rect windowRect() const;  // in screen coordinates
    Rect rectInParent() const;
    void move(const Rect& rectInParent, bool repaint = true);
    void show(bool visible);
    bool isVisible() const;
    void enable(bool enabled);
    bool isEnabled() const;
    void bringToTop();
    void setFocus();
    Window* parent() const;

    // Control number inside a dialog; 0 for plain windows.
    int controlId() const { return controlId_; }
    void setControlId(int id) { controlId_ = id; }

    // MsgTimer with wParam = timerId every period; setting an existing id restarts it.
    void setTimer(int timerId, int milliseconds);
    void killTimer(int timerId);

    // Stylus moves and the release go to this window until released (a press grabs implicitly).
    void captureStylus();
    void releaseStylus();

    QWidget* widget() const { return widget_; }
    static Window* fromWidget(const QWidget* widget);

protected:
    // Builds the widget behind the window; controls build their Qt widget here.
    virtual QWidget* makeWidget(QWidget* parent);
    // Default: the handler if one is set, else defaultHandling.
    virtual std::intptr_t handleMessage(const Message& message);
    // Called once the widget exists and before MsgCreate is sent.
    virtual void widgetCreated() {}
    // Called at the end of destroy(), after MsgDestroy.
    virtual void windowDestroyed() {}

    struct Life {
        Window* window;
    };
    // Wraps a callback from Qt so that it does nothing once this object is gone: a widget can
    // outlive its window object by a turn of the event loop.
    template <class Fn>
    auto whileAlive(Fn fn) const
    {
        return [life = life_, fn](auto&&... args) {
            if (!life->window) return;
            callWithSignalArguments(fn, std::forward<decltype(args)>(args)...);
        };
    }
    // Qt passes a signal's arguments; a callback may take fewer of them (none). A template of
    // its own, so that the call without arguments is only looked at where it is made.
    template <class Fn, class... Args>
    static void callWithSignalArguments(const Fn& fn, Args&&... args)
    {
        if constexpr (std::is_invocable_v<const Fn&, Args...>)
            fn(std::forward<Args>(args)...);
        else
            fn();
    }

private:
    MessageHandler handler_;
    QPointer<QWidget> widget_;
    Window* parent_ = nullptr;
    int controlId_ = 0;
    bool destroying_ = false;
    std::map<int, QPointer<QTimer>> timers_;
    std::shared_ptr<Life> life_;
};

}  // namespace platform
