// The skin and sound dialog: light or dark wood for board, pieces and popups,
// and whether a sound follows every move.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace torvex {

inline constexpr int SkinBoxId = 1057;
inline constexpr int SoundBoxId = 1058;

std::intptr_t SkinSoundProc(platform::Window& dialog, const platform::Message& message);

// Registers template 376 (unless one is registered) and the procedure.
void registerSkinSound();

}  // namespace torvex
