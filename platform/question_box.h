#pragma once

#include <QString>

namespace platform {

class Window;

constexpr int kAnswerOk = 1;
constexpr int kAnswerCancel = 2;

// The system's question box, drawn inside the screen: a caption bar, the text (wrapped), and the
// buttons "OK" and "Cancel". Modal; answers kAnswerOk or kAnswerCancel (also for Enter and Escape).
int askOkCancel(Window* owner, const QString& text, const QString& caption);

}  // namespace platform
