#include "app/main_frame.h"

#include "app/board_screen_globals.h"
#include "app/menu_commands.h"
#include "platform/message_loop.h"
#include "platform/screen.h"

namespace torvex {

namespace {
constexpr int CommandBarHeight = 26;
}  // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    if (mainFrameWindow == this) mainFrameWindow = nullptr;
}

bool CMainFrame::Create()
{
    return create(nullptr, {0, 0, platform::kScreenWidth, platform::kScreenHeight}, false);
}

std::intptr_t CMainFrame::OnCreate()
{
    if (!commandBar.create(this, {0, 0, platform::kScreenWidth, CommandBarHeight}, true)) return -1;
    mainFrameWindow = this;
    return 0;
}

void CMainFrame::ActivateFrame()
{
    EnterFullScreen();
    show(true);
}

void CMainFrame::EnterFullScreen()
{
    // The desktop has no task bar or input-panel button to hide.
    commandBar.show(false);
    move({0, 0, platform::kScreenWidth, platform::kScreenHeight}, true);
}

std::intptr_t CMainFrame::handleMessage(const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgCreate:
            return OnCreate();
        case SettingChangeMessage:
            return 0;
        case platform::MsgCommand:
            if (platform::commandId(message) == CommandExit) {
                destroy();
                platform::quitMainLoop();
                return 0;
            }
            break;
        default:
            break;
    }
    return defaultHandling(message);
}

}  // namespace torvex
