#include "popups/two_list_dialog.h"

#include "app/board_painter.h"
#include "platform/combo_look.h"
#include "platform/dialog.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

constexpr int CancelLabelInset = 12;

// The list's window rectangle in the dialog's client coordinates, raised by
// one text height: the caption stands just above its list.
platform::Rect captionRect(platform::Window& dialog, int boxId, int textHeight)
{
    platform::ComboBox* box = twoListBox(dialog, boxId);
    if (!box) return {};
    const platform::Rect window = dialog.windowRect();
    return box->windowRect().translated(-window.left, -window.top - textHeight);
}

// Dark text on the light wood, light text on the dark wood; the boxes take
// the colours of the wood they sit on.
platform::ComboLook woodComboLook()
{
    if (boardPainter.skin == 1)
        return {platform::rgb(92, 46, 22), LightGrey, platform::rgb(52, 22, 8), LightGrey,
                platform::rgb(92, 46, 22)};
    return {platform::rgb(244, 222, 178), DarkBrown, platform::rgb(150, 84, 30), DarkBrown, White};
}

}  // namespace

platform::DialogTemplate twoListTemplate(int upperBoxId, int lowerBoxId)
{
    platform::DialogTemplate t;
    t.cx = 103;
    t.cy = 71;
    constexpr unsigned flags = platform::ItemVisible | platform::ItemVScroll;
    t.items.emplace_back(upperBoxId, platform::ControlKind::ComboBox, 19, 17, 65, 48, flags);
    t.items.emplace_back(lowerBoxId, platform::ControlKind::ComboBox, 19, 38, 65, 49, flags);
    return t;
}

platform::ComboBox* twoListBox(platform::Window& dialog, int boxId)
{
    auto* owner = dynamic_cast<platform::Dialog*>(&dialog);
    return owner ? owner->itemAs<platform::ComboBox>(boxId) : nullptr;
}

int listSelection(platform::Window& dialog, int boxId)
{
    const platform::ComboBox* box = twoListBox(dialog, boxId);
    return box ? box->currentSelection() : -1;
}

void fillTwoListBox(platform::ComboBox* box, const QString* texts, int count, int selection)
{
    if (!box) return;
    platform::setComboLook(*box, woodComboLook());
    box->clear();
    for (int i = 0; i < count; ++i) box->addString(texts[i]);
    box->setCurrentSelection(selection);
}

void paintTwoListDialog(platform::Window& dialog, platform::DrawContext& dc, const TwoListCaptions& captions,
                        TwoListButtons& buttons)
{
    DrawPopupFrame(dc, dialog.clientRect(), true);
    LabelFont font(dc);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    const int textHeight = dc.textMetrics().height;

    if (buttons.pressed)
        dc.setTextColor(White);
    else
        setSkinCaptionColor(dc);
    const platform::Rect upper = captionRect(dialog, captions.upperBoxId, textHeight);
    const platform::Rect lower = captionRect(dialog, captions.lowerBoxId, textHeight);
    dc.drawText(captions.upperCaption, upper, platform::TextLeft);
    dc.drawText(captions.lowerCaption, lower, platform::TextLeft);

    buttons.ok = {lower.left - 10, lower.bottom + 20, lower.left + 54, lower.bottom + 40};
    buttons.cancel = {lower.right - 54, lower.bottom + 20, lower.right + 10, lower.bottom + 40};
    drawButtonFace(dc, buttons.ok);
    drawButtonFace(dc, buttons.cancel);

    dc.setTextColor(buttons.pressed ? White : DarkBrown);
    drawButtonLabel(dc, QStringLiteral("OK"), buttons.ok, textHeight, 0);
    drawButtonLabel(dc, QStringLiteral("Cancel"), buttons.cancel, textHeight, CancelLabelInset);
}

void pressTwoListButton(platform::Window& dialog, platform::Point point, TwoListButtons& buttons)
{
    for (const platform::Rect* button : {&buttons.ok, &buttons.cancel}) {
        if (!button->contains(point)) continue;
        buttons.pressed = 1;
        dialog.invalidate(*button);
    }
}

TwoListAction releaseTwoListButton(platform::Window& dialog, platform::Point point, TwoListButtons& buttons)
{
    if (buttons.ok.contains(point)) {
        buttons.pressed = 0;
        dialog.invalidate(buttons.ok);
        return TwoListAction::Ok;
    }
    if (buttons.cancel.contains(point)) {
        buttons.pressed = 0;
        dialog.invalidate(buttons.cancel);
        return TwoListAction::Cancel;
    }
    return TwoListAction::None;
}

std::intptr_t handleTwoListMessage(platform::Window& dialog, const platform::Message& message,
                                   const TwoListCaptions& captions, TwoListButtons& buttons,
                                   const TwoListSteps& steps)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            steps.init(dialog);
            break;
        case platform::MsgPaint:
            if (message.paint) paintTwoListDialog(dialog, *message.paint, captions, buttons);
            break;
        case platform::MsgStylusDown:
            pressTwoListButton(dialog, popupStylusPoint(message), buttons);
            break;
        case platform::MsgKeyDown:
            // Escape is "Cancel".
            if (message.wParam == Qt::Key_Escape) steps.cancel(dialog);
            break;
        case platform::MsgStylusUp:
            switch (releaseTwoListButton(dialog, popupStylusPoint(message), buttons)) {
                case TwoListAction::Ok:
                    steps.ok(dialog);
                    break;
                case TwoListAction::Cancel:
                    steps.cancel(dialog);
                    break;
                case TwoListAction::None:
                    break;
            }
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace torvex
