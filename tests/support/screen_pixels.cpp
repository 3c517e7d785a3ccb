#include "screen_pixels.h"

namespace torvex::testing {

double cellMatch(const QImage& screenshot, const platform::ImageList& images, int cell, int x, int y)
{
    const QImage& picture = images.cell(cell);
    int visible = 0;
    int matching = 0;
    for (int j = 0; j < picture.height(); ++j) {
        for (int i = 0; i < picture.width(); ++i) {
            const QRgb p = picture.pixel(i, j);
            // Parts beyond the screen's edge are not shown.
            if (qAlpha(p) < 255 || !screenshot.valid(x + i, y + j)) continue;
            ++visible;
            if ((screenshot.pixel(x + i, y + j) & 0xFFFFFFu) == (p & 0xFFFFFFu)) ++matching;
        }
    }
    return visible == 0 ? 0.0 : static_cast<double>(matching) / visible;
}

int countColour(const QImage& screenshot, const platform::Rect& rect, platform::Color colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((screenshot.pixel(x, y) & 0xFFFFFFu) == (colour.toQRgb() & 0xFFFFFFu)) ++count;
    return count;
}

}  // namespace torvex::testing
