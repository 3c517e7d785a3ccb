#pragma once

namespace platform {

// Keeps stylus and key input away from every window outside the topmost running dialog.
void installModalInputFilter();

}  // namespace platform
