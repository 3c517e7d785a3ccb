#include "popups/about_screen.h"

#include "app/board_painter.h"
#include "platform/dialog.h"
#include "platform/screen.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

platform::Rect closeButton;

// The hidden button's place, centred on the screen's width and raised by 20.
platform::Rect closeButtonRect(platform::Window& dialog)
{
    const auto* about = dynamic_cast<platform::Dialog*>(&dialog);
    platform::Window* placeholder = about ? about->item(AboutCloseButtonId) : nullptr;
    if (!placeholder) return {};
    const platform::Rect window = dialog.windowRect();
    platform::Rect r = placeholder->windowRect().translated(-window.left, -window.top);
    const int bw = r.width();
    r.left = (platform::kScreenWidth - bw) / 2;
    r.right = r.left + bw;
    r.top -= 20;
    r.bottom -= 20;
    return r;
}

void paint(platform::Window& dialog, platform::DrawContext& dc)
{
    DrawPopupFrame(dc, dialog.clientRect(), false);
    boardPainter.PieceImages().draw(dc, 6, 10, 20);
    boardPainter.PieceImages().draw(dc, 13, 200, 20);

    LabelFont font(dc);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    setSkinCaptionColor(dc);
    const int textHeight = dc.textMetrics().height;
    dc.drawText(QStringLiteral("  Brivane chinese chess "), {45, 20, 240, 320});
    dc.drawText(QStringLiteral("         Version 1.0    "), {45, 36, 240, 320});

    closeButton = closeButtonRect(dialog);
    drawButtonFace(dc, closeButton);
    dc.setTextColor(DarkBrown);
    drawButtonLabel(dc, QStringLiteral("Close"), closeButton, textHeight, 12);
}

}  // namespace

std::intptr_t AboutProc(platform::Window& dialog, const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            placePopup(dialog, PopupPlace::Centred);
            break;
        case platform::MsgPaint:
            if (message.paint) paint(dialog, *message.paint);
            break;
        case platform::MsgStylusDown:
        case platform::MsgStylusUp:
            if (paintedButtonReleased(dialog, closeButton, message)) platform::endDialog(dialog, 2);
            break;
        case platform::MsgKeyDown:
            // Escape is "Close".
            if (message.wParam == Qt::Key_Escape) platform::endDialog(dialog, 2);
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace torvex
