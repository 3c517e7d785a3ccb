#include "app/input_panel.h"

namespace torvex {

void moveInputPanel(int) {}

}  // namespace torvex
