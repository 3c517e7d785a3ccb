#include "popups/menu_screen.h"

#include "app/board_screen_globals.h"
#include "app/game_file_commands.h"
#include "app/panel_table.h"
#include "app/setup_mode.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "platform/dialog.h"
#include "popups/game_settings.h"
#include "popups/popup_kit.h"
#include "popups/skin_sound.h"

namespace torvex {

namespace {

constexpr const char* ItemLabels[MenuItemCount] = {
    "New game", "Posture", "Setting", "Load game", "Save game", "Hint", "About", "Return",
};
// Posted by the menu to itself: an item chosen by a key, acted on once the menu runs.
constexpr int ActOnItemMessage = 1301;

// The eight items share 194 pixels of height, centred in the window.
constexpr int ReservedHeight = 194;

platform::Rect itemRects[MenuItemCount];
// Whether an item is held down: the labels turn white meanwhile.
bool pressed = false;
// Where the stylus went down on an item; (0, 0) after every release, and no
// item reaches that corner.
platform::Point pressPoint;

platform::DialogTemplate menuTemplate()
{
    platform::DialogTemplate t;
    t.cx = 100;
    t.cy = 136;
    return t;
}

void paint(platform::Window& dialog, platform::DrawContext& dc)
{
    const platform::Rect client = dialog.clientRect();
    DrawPopupFrame(dc, client, false);
    LabelFont font(dc);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int textHeight = dc.textMetrics().height;
    dc.setTextColor(pressed ? White : DarkBrown);
    for (int i = 0; i < MenuItemCount; ++i) {
        itemRects[i] = menuItemRect(i, client.width(), client.height());
        drawMenuItemFace(dc, itemRects[i]);
        drawButtonLabel(dc, QString::fromLatin1(ItemLabels[i]), itemRects[i], textHeight, 0);
    }
}

// Closes the menu and runs the browser; a cancelled browser brings the menu
// back unchanged. True when a file was chosen.
bool browseFromMenu(platform::Window& menu, CTORVEXView& view, FileDialogMode mode)
{
    menu.destroy();
    if (browseForGameFile(view, mode)) return true;
    openPanel(MenuScreenTemplate, &view);
    return false;
}

// Runs an item's action. Where a screen opens after the menu has closed, it
// runs from here, with the menu's window already gone.
void act(platform::Window& menu, int item)
{
    if (!theView) return;
    CTORVEXView& view = *theView;
    switch (item) {
        case NewGameItem:
            view.boardMode = Play;
            menu.destroy();
            openPanel(GameSettingsTemplate, &view);
            break;
        case PostureItem:
            EnterSetupMode(view);
            menu.destroy();
            break;
        case SettingItem:
            menu.destroy();
            openPanel(SkinSoundTemplate, &view);
            break;
        case LoadGameItem: {
            // A loaded game replaces the snapshot: nothing is restored. A
            // refused file changed nothing, so the paused game goes on as
            // after "Return" instead of standing with its clock stopped.
            if (browseFromMenu(menu, view, FileDialogMode::Load) &&
                runLoadCommand(view, view.fileDialog) != GameFileResult::Loaded)
                resumeGame(view);
            break;
        }
        case SaveGameItem:
            if (!browseFromMenu(menu, view, FileDialogMode::Save)) break;
            runSaveCommand(view, view.fileDialog);
            resumeGame(view);
            break;
        case HintItem:
            // Back to the game, whose player to move gets the hint; where
            // "Undo" would be refused nothing more happens.
            resumeGame(view);
            menu.destroy();
            view.AskForHint();
            break;
        case AboutItem:
            // The menu stays beneath and is active again when About closes.
            openPanel(AboutTemplate, &view);
            break;
        case ReturnItem:
            // The computer's turn is asked for while the menu still stands.
            resumeGame(view);
            menu.destroy();
            break;
        default:
            break;
    }
}

void stylusDown(platform::Window& dialog, platform::Point point)
{
    for (const platform::Rect& item : itemRects) {
        if (!item.contains(point)) continue;
        pressed = true;
        dialog.invalidate(item);
        pressPoint = point;
    }
}

// The item under the press point acts; where the stylus came up is not looked at.
void stylusUp(platform::Window& dialog)
{
    const platform::Point taken = pressPoint;
    pressPoint = {};
    for (int i = 0; i < MenuItemCount; ++i) {
        if (!itemRects[i].contains(taken)) continue;
        pressed = false;
        dialog.invalidate(itemRects[i]);
        act(dialog, i);
        // The action may have closed the window; items never overlap anyway.
        return;
    }
}

}  // namespace

platform::Rect menuItemRect(int item, int w, int h)
{
    const int left = (w - MenuItemWidth) / 2;
    const int top = (h - ReservedHeight) / 2 + MenuItemHeight * item;
    return {left, top, left + MenuItemWidth, top + MenuItemHeight};
}

std::intptr_t MenuScreenProc(platform::Window& dialog, const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            placePopup(dialog, PopupPlace::Centred);
            if (theView && theView->pendingMenuItem >= 0) {
                dialog.post(ActOnItemMessage, static_cast<std::uintptr_t>(theView->pendingMenuItem));
                theView->pendingMenuItem = -1;
            }
            return 0;
        case ActOnItemMessage:
            act(dialog, static_cast<int>(message.wParam));
            return 0;
        case platform::MsgKeyDown:
            // Escape is "Return".
            if (message.wParam == Qt::Key_Escape) act(dialog, ReturnItem);
            return 0;
        case platform::MsgPaint:
            if (message.paint) paint(dialog, *message.paint);
            return 0;
        case platform::MsgStylusDown:
            stylusDown(dialog, popupStylusPoint(message));
            return 0;
        case platform::MsgStylusUp:
            stylusUp(dialog);
            return 0;
        default:
            return dialog.defaultHandling(message);
    }
}

void resumeGame(CTORVEXView& view)
{
    view.ResumeFromSnapshot();
}

void registerMenuScreens()
{
    platform::registerDialogTemplateOnce(MenuScreenTemplate, menuTemplate());
    registerPanel(MenuScreenTemplate, &MenuScreenProc);
    registerGameSettings();
    registerSkinSound();
}

}  // namespace torvex
