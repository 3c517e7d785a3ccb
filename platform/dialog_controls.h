#pragma once

#include <memory>

#include "platform/dialog.h"

namespace platform {

// The control a template item stands for, not yet created.
std::unique_ptr<Window> createDialogControl(const DialogItem& item);

}  // namespace platform
