#pragma once

#include <QWidget>

namespace platform {

class Window;

// The widget behind a plain window: turns Qt's paint, stylus, key and focus events into messages.
class WindowWidget : public QWidget {
public:
    WindowWidget(QWidget* parent, Window* window);
    void detach() { window_ = nullptr; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void sendStylus(int id, QMouseEvent* event);
    Window* window_;
};

}  // namespace platform
