// What every popup screen shares: the framed wood background, the label font
// and colours, the painted buttons and where each screen is placed.
#pragma once

#include <QString>

#include "palette/palette.h"
#include "platform/draw_context.h"
#include "platform/font.h"
#include "platform/geometry.h"
#include "platform/image_list.h"
#include "platform/window.h"

namespace torvex {

inline constexpr platform::Color DarkBrown = palette::LabelBrown.as<platform::Color>();
inline constexpr platform::Color LightGrey = palette::LabelGrey.as<platform::Color>();
inline constexpr platform::Color DarkRed = platform::rgb(174, 0, 0);
inline constexpr platform::Color White = platform::rgb(255, 255, 255);
inline constexpr platform::Color CornerMask = palette::CornerMask.as<platform::Color>();
inline constexpr platform::Color RecordListBackground = palette::ListMaroon.as<platform::Color>();
inline constexpr platform::Color RecordListText = palette::ListText.as<platform::Color>();

// Pictures of the popups.
inline constexpr int LightWoodTile = 333;
inline constexpr int DarkWoodTile = 378;
inline constexpr int HorizontalEdge = 338;
inline constexpr int VerticalEdge = 344;
inline constexpr int LargeCorners = 343;
inline constexpr int SmallCorners = 351;
inline constexpr int MenuItemFace = 336;
inline constexpr int ButtonFace = 347;
inline constexpr int AboutLogo = 382;

// A painted button is 64 x 20; its face reaches 3 pixels lower.
inline constexpr int ButtonWidth = 64;
inline constexpr int ButtonHeight = 20;
// A menu item is 115 x 24.
inline constexpr int MenuItemWidth = 115;
inline constexpr int MenuItemHeight = 24;

// Wood background, edges and corners of a popup whose client rectangle is
// rect; small corners are 21 x 26, large ones 34 x 39.
void DrawPopupFrame(platform::DrawContext& dc, const platform::Rect& rect, bool smallCorners);

// The text colour of captions on the current skin; false (colour left as it
// is) for a skin that has none.
bool setSkinCaptionColor(platform::DrawContext& dc);

// The label font, selected for one paint and put back when it ends.
class LabelFont {
public:
    explicit LabelFont(platform::DrawContext& context);
    ~LabelFont();
    LabelFont(const LabelFont&) = delete;
    LabelFont& operator=(const LabelFont&) = delete;

private:
    platform::DrawContext& dc;
    platform::Font font;
    const platform::Font* previous;
};

// An image list cut from a numbered picture, for one paint.
platform::ImageList pictureCells(int number, int cellWidth, platform::Color mask);

// The two-cell button face at the button's top-left corner.
void drawButtonFace(platform::DrawContext& dc, const platform::Rect& button);
// The five-cell menu item face at the item's top-left corner.
void drawMenuItemFace(platform::DrawContext& dc, const platform::Rect& item);
// A label centred in its button, lowered by a quarter of the text height and
// moved right by the screen's inset.
void drawButtonLabel(platform::DrawContext& dc, const QString& label, const platform::Rect& button,
                     int textHeight, int inset);

enum class PopupPlace {
    Centred,      // menu screen, About screen
    RecordPanel,  // centred above the toolbar
    TwoList,      // settings dialogs and message box: y from the width
    Palette,      // bottom right, above the toolbar
};

// Moves a popup, keeping its size, to its place on the 240 x 320 screen.
void placePopup(platform::Window& popup, PopupPlace place);

// The stylus point of a message, in client pixels.
inline platform::Point popupStylusPoint(const platform::Message& message)
{
    return platform::stylusPoint(message);
}

// The stylus on a painted button that acts when let go: a tap down or up on
// the button repaints it, and a tap up on it answers true for the popup to
// act (close, for a "Close" button).
bool paintedButtonReleased(platform::Window& dialog, const platform::Rect& button,
                           const platform::Message& message);

}  // namespace torvex
