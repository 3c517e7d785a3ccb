#include "app/board_screen_globals.h"

namespace torvex {

CTORVEXView* theView = nullptr;
CTORVEXDoc* theDocument = nullptr;
platform::Window* mainFrameWindow = nullptr;
platform::Point lastTapPoint;
int timerTicks = 0;
bool settingsCancelled = false;

}  // namespace torvex
