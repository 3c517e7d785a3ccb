// Popup screens by dialog template number. Start-up registers each screen's
// procedure here, so the board screen opens popups without knowing them.
#pragma once

#include "platform/window.h"

namespace torvex {

// Template numbers of the popup screens the board screen opens itself.
inline constexpr int MenuScreenTemplate = 332;
inline constexpr int RecordPanelTemplate = 159;
inline constexpr int MessageBoxTemplate = 352;
inline constexpr int AboutTemplate = 295;
inline constexpr int GameSettingsTemplate = 346;
inline constexpr int SkinSoundTemplate = 376;
inline constexpr int PiecePaletteTemplate = 180;

void registerPanel(int templateNumber, platform::MessageHandler procedure);
bool isPanelRegistered(int templateNumber);

// Runs the popup of that template modally over owner (nullptr: no owner) and
// answers its result; -1 when no such popup is registered.
int openPanel(int templateNumber, platform::Window* owner);

}  // namespace torvex
