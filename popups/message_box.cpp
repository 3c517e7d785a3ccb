#include "popups/message_box.h"

#include "app/board_screen_globals.h"
#include "app/torvex_view.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

platform::Rect closeButton;
int pressed = 0;

void paint(platform::Window& dialog, platform::DrawContext& dc)
{
    const platform::Rect client = dialog.clientRect();
    const int w = client.width();
    DrawPopupFrame(dc, client, true);

    // The text height is that of the context's font before the label font.
    const int textHeight = dc.textMetrics().height;
    LabelFont font(dc);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    setSkinCaptionColor(dc);

    // Drawn by the first paint only: later repaints of the button keep it,
    // a repaint of the whole box shows it empty.
    if (theView) {
        dc.drawText(QString::fromStdString(theView->messageText), {0, 20, w, 40}, platform::TextCenter);
        theView->messageText.clear();
    }

    closeButton.left = (w - ButtonWidth) / 2;
    closeButton.right = closeButton.left + ButtonWidth;
    closeButton.top = 45;
    closeButton.bottom = 65;
    drawButtonFace(dc, closeButton);
    dc.setTextColor(DarkBrown);
    drawButtonLabel(dc, QStringLiteral("Close"), closeButton, textHeight, 5);
}

}  // namespace

std::intptr_t MessageBoxProc(platform::Window& dialog, const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            placePopup(dialog, PopupPlace::TwoList);
            break;
        case platform::MsgPaint:
            if (message.paint) paint(dialog, *message.paint);
            break;
        case platform::MsgStylusDown:
            if (closeButton.contains(popupStylusPoint(message))) {
                pressed = 1;
                dialog.invalidate(closeButton);
            }
            break;
        case platform::MsgStylusUp:
            if (closeButton.contains(popupStylusPoint(message))) {
                pressed = 0;
                dialog.invalidate(closeButton);
                dialog.destroy();
            }
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace torvex
