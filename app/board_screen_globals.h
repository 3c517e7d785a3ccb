// Program-wide handles of the board screen, shared with the popup screens.
#pragma once

#include "platform/geometry.h"
#include "platform/window.h"

namespace torvex {

class CTORVEXView;
class CTORVEXDoc;

// Filled by the view's first paint; empty before it and after shut-down.
extern CTORVEXView* theView;
extern CTORVEXDoc* theDocument;
// The main frame's window.
extern platform::Window* mainFrameWindow;
// Where the stylus last went down on the view.
extern platform::Point lastTapPoint;
// Every tick of the view's timer, paused or not.
extern int timerTicks;
// 1 when the game settings dialog was last cancelled or refused the position.
extern bool settingsCancelled;

}  // namespace torvex
