#include "popups/piece_palette.h"

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/panel_table.h"
#include "app/setup_mode.h"
#include "app/torvex_view.h"
#include "popups/popup_kit.h"

namespace torvex {

namespace {

static_assert(PalettePieceCount == PieceIndexCount);

// The places of the pictures, in client pixels, as the last paint found them.
platform::Rect pieceRects[PalettePieceCount];

void paint(platform::Window& dialog, platform::DrawContext& dc)
{
    DrawPopupFrame(dc, dialog.clientRect(), true);
    const auto* palette = dynamic_cast<platform::Dialog*>(&dialog);
    const platform::Rect window = dialog.windowRect();
    for (int i = 0; i < PalettePieceCount; ++i) {
        platform::Window* place = palette ? palette->item(FirstPalettePieceId + i) : nullptr;
        pieceRects[i] = place ? place->windowRect().translated(-window.left, -window.top) : platform::Rect{};
        boardPainter.PieceImages().draw(dc, i, pieceRects[i].left, pieceRects[i].top);
    }
}

// The first place that holds the point; the two columns share their edge
// pixel, and a tap there must pick one piece, not two.
int pieceAt(platform::Point point)
{
    for (int i = 0; i < PalettePieceCount; ++i)
        if (pieceRects[i].contains(point)) return i;
    return -1;
}

// Answers false when the piece is out of stock: the message is shown and
// the palette stays open for another choice.
bool pick(CTORVEXView& view, int index)
{
    if (view.pieceStock[index] < 1) {
        view.messageText = "Can't add this piece";
        openPanel(MessageBoxTemplate, &view);
        view.messageText.clear();
        return false;
    }
    view.pickedKind = static_cast<std::int16_t>(kindOfPieceIndex(index));
    view.pickedSide = static_cast<std::int16_t>(sideOfPieceIndex(index));
    --view.pieceStock[index];
    return true;
}

void stylusUp(platform::Window& dialog, platform::Point point)
{
    // The palette belongs to the view that opened it.
    const auto* palette = dynamic_cast<platform::Dialog*>(&dialog);
    auto* view = palette ? dynamic_cast<CTORVEXView*>(palette->owner()) : nullptr;
    if (!view) view = theView;
    if (!view) return;
    view->pickedKind = Empty;
    view->pickedSide = NoSide;
    const int index = pieceAt(point);
    if (index >= 0 && !pick(*view, index)) return;
    dialog.destroy();
}

}  // namespace

std::intptr_t PiecePaletteProc(platform::Window& dialog, const platform::Message& message)
{
    switch (message.id) {
        case platform::MsgInitDialog:
            placePopup(dialog, PopupPlace::Palette);
            break;
        case platform::MsgPaint:
            if (message.paint) paint(dialog, *message.paint);
            break;
        case platform::MsgStylusUp:
            stylusUp(dialog, popupStylusPoint(message));
            break;
        case platform::MsgKeyDown:
            // Escape closes without a pick, as a tap beside the pieces does.
            if (message.wParam == Qt::Key_Escape) stylusUp(dialog, {-1, -1});
            break;
        default:
            break;
    }
    return 0;
}

platform::DialogTemplate piecePaletteTemplate()
{
    platform::DialogTemplate t;
    t.cx = 39;
    t.cy = 101;
    constexpr int columnX[2] = {6, 20};
    constexpr int rowY[7] = {5, 18, 31, 44, 57, 70, 83};
    for (int i = 0; i < PalettePieceCount; ++i) {
        // Hidden: the buttons only mark where the pictures go.
        t.items.emplace_back(FirstPalettePieceId + i, platform::ControlKind::PushButton,
                             columnX[sideOfPieceIndex(i) == Light ? 0 : 1], rowY[kindOfPieceIndex(i)], 14, 13,
                             platform::ItemOwnerDraw);
    }
    return t;
}

void registerPiecePalette()
{
    platform::registerDialogTemplateOnce(PiecePaletteTemplate, piecePaletteTemplate());
    registerPanel(PiecePaletteTemplate, &PiecePaletteProc);
}

}  // namespace torvex
