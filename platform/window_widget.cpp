#include "platform/window_widget.h"

#include <cmath>

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>

#include "platform/draw_context.h"
#include "platform/window.h"

namespace platform {

WindowWidget::WindowWidget(QWidget* parent, Window* window) : QWidget(parent), window_(window)
{
    // Invalidating never erases: the paint handler draws over what is there.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    setAutoFillBackground(false);
    setFocusPolicy(Qt::ClickFocus);
}

void WindowWidget::paintEvent(QPaintEvent* event)
{
    if (!window_) return;
    PaintContext dc(this, event->region());
    Message m;
    m.id = MsgPaint;
    m.paint = &dc;
    window_->dispatch(m);
}

void WindowWidget::sendStylus(int id, QMouseEvent* event)
{
    if (!window_) return;
    const QPointF p = event->position();
    const int x = static_cast<int>(std::floor(p.x()));
    const int y = static_cast<int>(std::floor(p.y()));
    window_->send(id, 0, packPoint(x, y));
}

void WindowWidget::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    sendStylus(MsgStylusDown, event);
}

void WindowWidget::mouseDoubleClickEvent(QMouseEvent*)
{
    // Qt has already delivered the second tap as a press; the stylus knows no double taps.
}

void WindowWidget::mouseMoveEvent(QMouseEvent* event)
{
    if (!(event->buttons() & Qt::LeftButton)) return;
    sendStylus(MsgStylusMove, event);
}

void WindowWidget::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) return;
    sendStylus(MsgStylusUp, event);
}

void WindowWidget::keyPressEvent(QKeyEvent* event)
{
    if (window_) window_->send(MsgKeyDown, static_cast<std::uintptr_t>(event->key()));
}

void WindowWidget::keyReleaseEvent(QKeyEvent* event)
{
    if (event->isAutoRepeat()) return;
    if (window_) window_->send(MsgKeyUp, static_cast<std::uintptr_t>(event->key()));
}

void WindowWidget::focusInEvent(QFocusEvent*)
{
    if (window_) window_->send(MsgSetFocus);
}

void WindowWidget::focusOutEvent(QFocusEvent*)
{
    if (window_) window_->send(MsgKillFocus);
}

}  // namespace platform
