#pragma once

#include "platform/window.h"

namespace platform {

// A window that wraps a Qt widget. It tells its parent what happened with MsgCommand:
// wParam = makeCommand(controlId(), notification), lParam = this control.
class Control : public Window {
public:
    using Window::Window;

protected:
    void notifyParent(int notification);
};

}  // namespace platform
