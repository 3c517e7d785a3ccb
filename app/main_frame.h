// The main frame: always covers the whole screen, holds the (hidden) command
// bar and ends the program on the exit command.
#pragma once

#include <cstdint>

#include "platform/window.h"

namespace torvex {

class CMainFrame : public platform::Window {
public:
    CMainFrame();
    ~CMainFrame() override;

    // Creates the frame window over the whole screen.
    bool Create();
    // The framework's activation step: full screen before the frame is seen.
    void ActivateFrame();
    void EnterFullScreen();

    // Holds the menu and toolbar on the handheld; never shown here.
    platform::Window commandBar;

protected:
    std::intptr_t handleMessage(const platform::Message& message) override;

private:
    std::intptr_t OnCreate();
};

// A change of the shell's settings, swallowed so the frame is never resized.
inline constexpr int SettingChangeMessage = 26;

}  // namespace torvex
