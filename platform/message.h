#pragma once

#include <cstdint>

#include "platform/geometry.h"

namespace platform {

class DrawContext;
class Window;

// Standard messages of the layer. The game's private messages (1127 and up) keep their own numbers;
// every standard message lies below kFirstPrivateMessage so the two never meet.
enum Msg : int {
    MsgCreate = 1,      // the handler answers -1 to refuse the window
    MsgDestroy = 2,     // the window is going away; it is already hidden
    MsgPaint = 3,       // Message::paint is the drawing context, clipped to the invalid region
    MsgTimer = 5,       // wParam = timer id
    MsgCommand = 6,     // wParam = control id | (notification << 16); lParam = source Window*
    MsgInitDialog = 7,  // dialogs only, after the controls exist and before the dialog shows
    MsgStylusDown = 8,  // lParam = packPoint(x, y) in client pixels
    MsgStylusMove = 9,  // only while the stylus is down
    MsgStylusUp = 10,
    MsgKeyDown = 11,  // wParam = Qt::Key
    MsgKeyUp = 12,
    MsgVScroll = 13,  // wParam = ScrollCode; sent to lists by scroll bars
    MsgHScroll = 14,
    MsgSetFocus = 15,   // the window got the keyboard focus
    MsgKillFocus = 16,  // the window lost the keyboard focus
};

constexpr int kFirstPrivateMessage = 1024;

// The game's private messages, all sent to the view window.
enum GameMsg : int {
    WM_START_THINKING = 1127,
    WM_REDRAW_SQUARE = 1129,
    WM_OPEN_PANEL = 1130,
    WM_SHOW_MESSAGE = 1131,
    WM_HIDE_SIP_BUTTON = 1132,
    WM_THINKING_ENDED = 1152,  // posted by the thinking thread as it ends
};

// Notification codes carried in the high 16 bits of a MsgCommand wParam.
enum Notification : int {
    NotifyClicked = 0,           // push button tapped
    NotifySelectionChanged = 1,  // combo box, tree or list selection changed
    NotifyTapped = 2,            // tree or list item tapped
    NotifySetFocus = 3,          // edit box got the focus
    NotifyKillFocus = 4,         // edit box lost the focus
    NotifyTextChanged = 5,       // edit box text edited by the user
};

// Codes of MsgVScroll and MsgHScroll.
enum ScrollCode : int {
    ScrollLineBack = 0,  // line up / left
    ScrollLineForward = 1,
    ScrollPageBack = 2,
    ScrollPageForward = 3,
};

struct Message {
    int id = 0;
    std::uintptr_t wParam = 0;
    std::intptr_t lParam = 0;
    DrawContext* paint = nullptr;  // MsgPaint only
};

// Stylus points travel in lParam: x in the low 16 bits, y in the high 16 bits, both unsigned.
constexpr std::intptr_t packPoint(int x, int y)
{
    return static_cast<std::intptr_t>((static_cast<std::uint32_t>(x) & 0xFFFFu) |
                                      ((static_cast<std::uint32_t>(y) & 0xFFFFu) << 16));
}
constexpr Point unpackPoint(std::intptr_t lParam)
{
    const auto bits = static_cast<std::uint32_t>(lParam);
    return {static_cast<int>(bits & 0xFFFFu), static_cast<int>((bits >> 16) & 0xFFFFu)};
}
inline Point stylusPoint(const Message& m)
{
    return unpackPoint(m.lParam);
}

constexpr std::uintptr_t makeCommand(int controlId, int notification)
{
    return (static_cast<std::uintptr_t>(controlId) & 0xFFFFu) |
           ((static_cast<std::uintptr_t>(notification) & 0xFFFFu) << 16);
}
constexpr int commandId(const Message& m)
{
    return static_cast<int>(m.wParam & 0xFFFFu);
}
constexpr int commandNotification(const Message& m)
{
    return static_cast<int>((m.wParam >> 16) & 0xFFFFu);
}
inline Window* commandSource(const Message& m)
{
    return reinterpret_cast<Window*>(m.lParam);
}

}  // namespace platform
