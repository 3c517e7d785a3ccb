// The colours several folders must agree on: the mask colours the artwork generator keys the pictures to
// and the painters draw transparent, the label colours the board screen and the popups share, and the
// colours of the skinned list. Header only and free of Qt, so every folder may include it.
#pragma once

#include <cstdint>

namespace torvex::palette {

// An exact 24-bit colour. `as<T>()` gives it as the caller's own colour type (`platform::Color`,
// `QColor`), built from the three channels.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;

    template <typename Color>
    constexpr Color as() const
    {
        return Color{red, green, blue};
    }

    friend constexpr bool operator==(const Rgb&, const Rgb&) = default;
};

// Mask colours: every pixel of a picture in exactly this colour is transparent.
inline constexpr Rgb LightPieceMask{223, 175, 116};  // piece strip 183 (light board)
inline constexpr Rgb DarkPieceMask{139, 51, 19};     // piece strip 184 (dark board)
inline constexpr Rgb FaceMask{255, 255, 255};        // button faces 345, 355, 347 and the menu face 336
inline constexpr Rgb CornerMask{255, 0, 0};          // frame corners 343 and 351

// Labels drawn on the button and menu faces and in the popups.
inline constexpr Rgb LabelBrown{127, 42, 1};       // on the light skin
inline constexpr Rgb LabelGrey{200, 200, 200};     // on the dark skin
inline constexpr Rgb PressedLabel{255, 255, 255};  // on a button held down

// The board screen's marks, drawn over both woods as square frames around a point, unlike the
// selection's blue corner brackets: the two points of the last move, and the king in check, whose red
// frame has a white line inside it so that it reads on the dark wood's red-brown too.
inline constexpr Rgb LastMoveMark{0, 176, 80};
inline constexpr Rgb CheckMark{235, 20, 40};
inline constexpr Rgb CheckMarkInner{255, 255, 255};
// The hint's two points, a frame like the last move's in a colour of its own.
inline constexpr Rgb HintMark{30, 120, 255};

// The skinned list (the record panel's moves), its header and its bars.
inline constexpr Rgb ListMaroon{173, 80, 96};            // background
inline constexpr Rgb ListText{222, 222, 222};            // text, also of the selected row
inline constexpr Rgb SelectedRowBackground{92, 30, 38};  // the selected row, the dark maroon of the rails

}  // namespace torvex::palette
