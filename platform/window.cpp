#include "platform/window.h"

#include <QCoreApplication>
#include <QTimer>
#include <QVariant>
#include <QWidget>

#include "platform/message_loop.h"
#include "platform/screen.h"
#include "platform/window_widget.h"

namespace platform {

namespace {
constexpr const char* kWindowProperty = "torvexWindow";

// A handler may kill the timer whose tick it is handling: free it only after the tick.
void stopAndFree(QTimer* timer)
{
    if (!timer) return;
    timer->stop();
    timer->deleteLater();
}

void setWindowProperty(QWidget* widget, Window* window)
{
    widget->setProperty(kWindowProperty, QVariant::fromValue(reinterpret_cast<quintptr>(window)));
}
}  // namespace

Window::Window() : life_(std::make_shared<Life>(Life{this})) {}

Window::Window(MessageHandler handler)
    : handler_(std::move(handler)), life_(std::make_shared<Life>(Life{this}))
{
}

Window::~Window()
{
    life_->window = nullptr;
    // A window that outlives the application has nothing left to take down.
    if (!QCoreApplication::instance()) return;
    for (auto& [id, timer] : timers_) stopAndFree(timer);
    timers_.clear();
    if (widget_) {
        // No messages from a destructor: the derived parts are gone already.
        setWindowProperty(widget_, nullptr);
        if (auto* own = dynamic_cast<WindowWidget*>(widget_.data())) own->detach();
        QObject::disconnect(widget_, nullptr, nullptr, nullptr);
        widget_->hide();
        widget_->deleteLater();
    }
}

Window* Window::fromWidget(const QWidget* widget)
{
    if (!widget) return nullptr;
    return reinterpret_cast<Window*>(widget->property(kWindowProperty).value<quintptr>());
}

QWidget* Window::makeWidget(QWidget* parent)
{
    return new WindowWidget(parent, this);
}

bool Window::create(Window* parent, const Rect& rect, bool visible)
{
    if (widget_) return false;
    QWidget* parentWidget = parent ? parent->widget() : Screen::instance().widget();
    if (!parentWidget) return false;
    parent_ = parent;
    QWidget* w = makeWidget(parentWidget);
    widget_ = w;
    setWindowProperty(w, this);
    w->setGeometry(rect.toQRect());
    widgetCreated();
    if (send(MsgCreate) == -1) {
        setWindowProperty(w, nullptr);
        if (auto* own = dynamic_cast<WindowWidget*>(w)) own->detach();
        widget_ = nullptr;
        delete w;
        return false;
    }
    if (!widget_) return false;  // the handler destroyed it
    w->raise();
    w->setVisible(visible);
    return true;
}

void Window::destroy()
{
    if (!widget_ || destroying_) return;
    destroying_ = true;
    QWidget* w = widget_;
    w->hide();
    if (QWidget::mouseGrabber() == w) w->releaseMouse();
    send(MsgDestroy);
    const auto children = w->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
    for (QWidget* child : children) {
        if (Window* childWindow = fromWidget(child)) childWindow->destroy();
    }
    for (auto& [id, timer] : timers_) stopAndFree(timer);
    timers_.clear();
    setWindowProperty(w, nullptr);
    if (auto* own = dynamic_cast<WindowWidget*>(w)) own->detach();
    // Deferred: the handler that asked for this may still be running inside the widget's event.
    w->deleteLater();
    widget_ = nullptr;
    destroying_ = false;
    windowDestroyed();
}

bool Window::exists() const
{
    return widget_ != nullptr;
}

void Window::setHandler(MessageHandler handler)
{
    handler_ = std::move(handler);
}

std::intptr_t Window::send(int id, std::uintptr_t wParam, std::intptr_t lParam)
{
    Message m;
    m.id = id;
    m.wParam = wParam;
    m.lParam = lParam;
    if (onUiThread()) return dispatch(m);
    std::intptr_t result = 0;
    std::shared_ptr<Life> life = life_;
    runOnUiThreadBlocking([&result, life, m] {
        if (life->window) result = life->window->dispatch(m);
    });
    return result;
}

void Window::post(int id, std::uintptr_t wParam, std::intptr_t lParam)
{
    Message m;
    m.id = id;
    m.wParam = wParam;
    m.lParam = lParam;
    std::shared_ptr<Life> life = life_;
    postToUiThread([life, m] {
        if (life->window) life->window->dispatch(m);
    });
}

std::intptr_t Window::dispatch(const Message& message)
{
    if (!widget_) return 0;
    return handleMessage(message);
}

std::intptr_t Window::handleMessage(const Message& message)
{
    if (handler_) return handler_(*this, message);
    return defaultHandling(message);
}

std::intptr_t Window::defaultHandling(const Message&)
{
    return 0;
}

void Window::invalidate(const Rect& rect)
{
    if (widget_ && !rect.isEmpty()) widget_->update(rect.toQRect());
}

void Window::invalidate()
{
    if (widget_) widget_->update();
}

void Window::updateNow()
{
    if (widget_) widget_->repaint();
}

Rect Window::clientRect() const
{
    if (!widget_) return {};
    return {0, 0, widget_->width(), widget_->height()};
}

Rect Window::windowRect() const
{
    if (!widget_) return {};
    QWidget* screen = Screen::instance().widget();
    const QPoint topLeft = widget_->mapTo(screen, QPoint(0, 0));
    return Rect::fromSize(topLeft.x(), topLeft.y(), widget_->width(), widget_->height());
}

Rect Window::rectInParent() const
{
    if (!widget_) return {};
    return Rect::fromQRect(widget_->geometry());
}

void Window::move(const Rect& rect, bool)
{
    // Qt repaints what a move uncovers in any case; the flag is kept for callers' clarity.
    if (widget_) widget_->setGeometry(rect.toQRect());
}

void Window::show(bool visible)
{
    if (widget_) widget_->setVisible(visible);
}

bool Window::isVisible() const
{
    return widget_ && widget_->isVisible();
}

void Window::enable(bool enabled)
{
    if (widget_) widget_->setEnabled(enabled);
}

bool Window::isEnabled() const
{
    return widget_ && widget_->isEnabled();
}

void Window::bringToTop()
{
    if (widget_) widget_->raise();
}

void Window::setFocus()
{
    if (widget_) widget_->setFocus(Qt::OtherFocusReason);
}

Window* Window::parent() const
{
    return parent_;
}

void Window::setTimer(int timerId, int milliseconds)
{
    if (!widget_) return;
    killTimer(timerId);
    auto* timer = new QTimer(widget_);
    std::shared_ptr<Life> life = life_;
    QObject::connect(timer, &QTimer::timeout, timer, [life, timerId] {
        if (life->window) life->window->send(MsgTimer, static_cast<std::uintptr_t>(timerId));
    });
    timer->start(milliseconds);
    timers_[timerId] = timer;
}

void Window::killTimer(int timerId)
{
    auto it = timers_.find(timerId);
    if (it == timers_.end()) return;
    stopAndFree(it->second);
    timers_.erase(it);
}

void Window::captureStylus()
{
    if (widget_) widget_->grabMouse();
}

void Window::releaseStylus()
{
    if (widget_ && QWidget::mouseGrabber() == widget_) widget_->releaseMouse();
}

}  // namespace platform
