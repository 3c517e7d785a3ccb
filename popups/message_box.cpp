#include "popups/message_box.h"

#include <map>

#include <QString>

#include "app/board_screen_globals.h"
#include "app/torvex_view.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

platform::Rect closeButton;
// The text of each open box. The box takes the view's message at its first
// paint and empties it there, and keeps its own copy so that a repaint of
// the whole box, when the desktop uncovers it, still shows the message.
std::map<const platform::Window*, QString> shownTexts;

const QString& textOf(const platform::Window& dialog)
{
    auto shown = shownTexts.find(&dialog);
    if (shown == shownTexts.end()) {
        QString text;
        if (theView) {
            text = QString::fromStdString(theView->messageText);
            theView->messageText.clear();
        }
        shown = shownTexts.emplace(&dialog, text).first;
    }
    return shown->second;
}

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

    dc.drawText(textOf(dialog), {0, 20, w, 40}, platform::TextCenter);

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
        case platform::MsgDestroy:
            shownTexts.erase(&dialog);
            break;
        case platform::MsgStylusDown:
        case platform::MsgStylusUp:
            if (paintedButtonReleased(dialog, closeButton, message)) dialog.destroy();
            break;
        case platform::MsgKeyDown:
            // Escape is "Close".
            if (message.wParam == Qt::Key_Escape) dialog.destroy();
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace torvex
