// The handheld's soft input panel. The desktop has none, so moving it has no
// effect; the calls stay where the board screen makes them.
#pragma once

namespace torvex {

// Moves the input panel so that its lower edge lies on y = bottom.
void moveInputPanel(int bottom);

inline constexpr int InputPanelDownBottom = 320;  // while the game covers the screen
inline constexpr int InputPanelHomeBottom = 294;  // where the shell keeps it

}  // namespace torvex
