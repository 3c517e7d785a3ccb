#include "popups/popup_screens.h"

#include "app/panel_table.h"
#include "platform/dialog.h"
#include "popups/about_screen.h"
#include "popups/menu_screen.h"
#include "popups/message_box.h"
#include "popups/piece_palette.h"
#include "popups/popup_kit.h"
#include "popups/record_panel.h"

namespace torvex {

namespace {

platform::DialogTemplate messageBoxTemplate()
{
    platform::DialogTemplate t;
    t.cx = 96;
    t.cy = 44;
    return t;
}

platform::DialogTemplate aboutTemplate()
{
    platform::DialogTemplate t;
    t.cx = 135;
    t.cy = 118;
    platform::DialogItem logo;
    logo.id = AboutLogoPictureId;
    logo.kind = platform::ControlKind::Picture;
    logo.x = 38;
    logo.y = 43;
    logo.cx = 64;
    logo.cy = 16;
    logo.picture = AboutLogo;
    t.items.push_back(logo);
    platform::DialogItem close;
    close.id = AboutCloseButtonId;
    close.kind = platform::ControlKind::PushButton;
    close.x = 71;
    close.y = 102;
    close.cx = 36;
    close.cy = 11;
    close.flags = 0;  // hidden: its place holds the painted button
    t.items.push_back(close);
    return t;
}

}  // namespace

void registerPopupScreens()
{
    platform::registerDialogTemplateOnce(MessageBoxTemplate, messageBoxTemplate());
    registerPanel(MessageBoxTemplate, &MessageBoxProc);
    platform::registerDialogTemplateOnce(AboutTemplate, aboutTemplate());
    registerPanel(AboutTemplate, &AboutProc);
    // The menu screen with the game settings and skin and sound dialogs.
    registerMenuScreens();
    registerRecordPanel();
    registerPiecePalette();
}

}  // namespace torvex
