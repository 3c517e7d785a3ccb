#include "platform/control.h"

namespace platform {

void Control::notifyParent(int notification)
{
    if (Window* p = parent())
        p->send(MsgCommand, makeCommand(controlId(), notification), reinterpret_cast<std::intptr_t>(this));
}

}  // namespace platform
