#include "popups/popup_kit.h"

#include "app/board_painter.h"
#include "app/label_font.h"
#include "app/resource_pictures.h"
#include "platform/bitmap.h"
#include "platform/image_list.h"
#include "platform/screen.h"

namespace torvex {

platform::ImageList pictureCells(int number, int cellWidth, platform::Color mask)
{
    platform::ImageList cells;
    cells.addStrip(loadResourcePicture(number), cellWidth, mask);
    return cells;
}

void DrawPopupFrame(platform::DrawContext& dc, const platform::Rect& rect, bool smallCorners)
{
    const int w = rect.right - rect.left;
    const int h = rect.bottom - rect.top;

    // Only skins 0 and 1 have tiles; any other skin shows the light wood.
    const platform::Bitmap tile = loadResourcePicture(boardPainter.skin == 1 ? DarkWoodTile : LightWoodTile);
    dc.fillPattern(rect, tile);

    // The edges are tiled one piece further than needed; the window clips it.
    const platform::Bitmap horizontal = loadResourcePicture(HorizontalEdge);
    for (int k = 0; k < w / 64 + 1; ++k) {
        dc.blit(64 * k, 0, 64, 6, horizontal, 0, 0);
        dc.blit(64 * k, h - 6, 64, 6, horizontal, 0, 0);
    }
    const platform::Bitmap vertical = loadResourcePicture(VerticalEdge);
    for (int k = 0; k < h / 64 + 1; ++k) {
        dc.blit(0, 64 * k, 5, 64, vertical, 0, 0);
        dc.blit(w - 5, 64 * k, 5, 64, vertical, 0, 0);
    }

    const int cw = smallCorners ? 21 : 34;
    const int ch = smallCorners ? 26 : 39;
    const platform::ImageList corners =
        pictureCells(smallCorners ? SmallCorners : LargeCorners, cw, CornerMask);
    corners.draw(dc, 0, 0, 0);
    corners.draw(dc, 1, w - cw, 0);
    corners.draw(dc, 2, 0, h - ch);
    corners.draw(dc, 3, w - cw, h - ch);
}

bool setSkinCaptionColor(platform::DrawContext& dc)
{
    platform::Color color;
    if (!boardPainter.SkinTextColor(color)) return false;
    dc.setTextColor(color);
    return true;
}

LabelFont::LabelFont(platform::DrawContext& context)
    : dc(context), font(labelFontSpec()), previous(context.selectFont(&font))
{
}

LabelFont::~LabelFont()
{
    dc.selectFont(previous);
}

void drawButtonFace(platform::DrawContext& dc, const platform::Rect& button)
{
    const platform::ImageList face = pictureCells(ButtonFace, 32, White);
    face.draw(dc, 0, button.left, button.top);
    face.draw(dc, 1, button.left + 32, button.top);
}

void drawMenuItemFace(platform::DrawContext& dc, const platform::Rect& item)
{
    const platform::ImageList face = pictureCells(MenuItemFace, 23, White);
    for (int cell = 0; cell < 5; ++cell) face.draw(dc, cell, item.left + 23 * cell, item.top);
}

void drawButtonLabel(platform::DrawContext& dc, const QString& label, const platform::Rect& button,
                     int textHeight, int inset)
{
    const platform::Rect area{button.left + inset, button.top + textHeight / 4, button.right, button.bottom};
    dc.drawText(label, area, platform::TextCenter);
}

void placePopup(platform::Window& popup, PopupPlace place)
{
    const platform::Rect client = popup.clientRect();
    const int w = client.width();
    const int h = client.height();
    int x = (platform::kScreenWidth - w) / 2;
    int y = 0;
    switch (place) {
        case PopupPlace::Centred:
            y = (platform::kScreenHeight - h) / 2;
            break;
        case PopupPlace::RecordPanel:
            y = (290 - h) / 2;
            break;
        case PopupPlace::TwoList:
            y = (270 - w) / 2;
            break;
        case PopupPlace::Palette:
            x = platform::kScreenWidth - w;
            y = 285 - h;
            break;
    }
    popup.move(platform::Rect::fromSize(x, y, w, h), false);
}

bool paintedButtonReleased(platform::Window& dialog, const platform::Rect& button,
                           const platform::Message& message)
{
    if (message.id != platform::MsgStylusDown && message.id != platform::MsgStylusUp) return false;
    if (!button.contains(popupStylusPoint(message))) return false;
    dialog.invalidate(button);
    return message.id == platform::MsgStylusUp;
}

}  // namespace torvex
