// The popup frame: wood tile, edge strips tiled past the window's end, and
// the four corners drawn last, each with its mask colour left out.
#include <gtest/gtest.h>

#include "app/board_painter.h"
#include "app/resource_pictures.h"
#include "platform/draw_context.h"
#include "popups/popup_kit.h"
#include "res/resources.h"

namespace torvex {
namespace {

QRgb rgbAt(const QImage& image, int x, int y)
{
    return image.pixel(x, y) & 0xFFFFFFu;
}

class PopupFrameTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override
    {
        torvexInitResources();
        boardPainter.InitLayout();
        boardPainter.SetSkin(0);
    }
};

TEST_P(PopupFrameTest, TileEdgesAndCornersStandWhereTheyBelong)
{
    const bool small = GetParam();
    const int w = 128;  // an exact multiple of the edge tiles
    const int h = 100;
    platform::MemoryContext dc(w, h);
    DrawPopupFrame(dc, {0, 0, w, h}, small);
    dc.finish();
    const QImage& shown = dc.image();

    const QImage tile = loadResourcePicture(LightWoodTile).image();
    const QImage horizontal = loadResourcePicture(HorizontalEdge).image();
    const QImage vertical = loadResourcePicture(VerticalEdge).image();
    const QImage corners = loadResourcePicture(small ? SmallCorners : LargeCorners).image();
    ASSERT_FALSE(tile.isNull() || horizontal.isNull() || vertical.isNull() || corners.isNull());
    const int cw = small ? 21 : 34;
    const int ch = small ? 26 : 39;

    // Wood inside, from the window's origin.
    for (const auto& [x, y] : {std::pair{50, 40}, {64, 50}, {70, 60}})
        EXPECT_EQ(rgbAt(shown, x, y), rgbAt(tile, x % tile.width(), y % tile.height())) << x << "," << y;
    // Top and bottom edges: the 64 x 6 strip repeated; left and right: five columns of the 6 x 64 strip.
    for (int x = cw; x < w - cw; x += 7) {
        EXPECT_EQ(rgbAt(shown, x, 2), rgbAt(horizontal, x % 64, 2)) << x;
        EXPECT_EQ(rgbAt(shown, x, h - 6 + 3), rgbAt(horizontal, x % 64, 3)) << x;
    }
    for (int y = ch; y < h - ch; y += 5) {
        EXPECT_EQ(rgbAt(shown, 1, y), rgbAt(vertical, 1, y % 64)) << y;
        EXPECT_EQ(rgbAt(shown, w - 5 + 4, y), rgbAt(vertical, 4, y % 64)) << y;
    }
    // Corners over everything, their red left out.
    const int originX[4] = {0, w - cw, 0, w - cw};
    const int originY[4] = {0, 0, h - ch, h - ch};
    for (int cell = 0; cell < 4; ++cell) {
        int opaque = 0;
        int matching = 0;
        int maskShown = 0;
        for (int j = 0; j < ch; ++j) {
            for (int i = 0; i < cw; ++i) {
                const QRgb corner = rgbAt(corners, cell * cw + i, j);
                const QRgb pixel = rgbAt(shown, originX[cell] + i, originY[cell] + j);
                if (corner == 0xFF0000u) {
                    if (pixel == corner) ++maskShown;
                    continue;
                }
                ++opaque;
                if (pixel == corner) ++matching;
            }
        }
        EXPECT_GT(opaque, 0) << cell;
        EXPECT_EQ(matching, opaque) << cell;
        EXPECT_EQ(maskShown, 0) << cell;
    }
}

INSTANTIATE_TEST_SUITE_P(Corners, PopupFrameTest, ::testing::Values(true, false));

}  // namespace
}  // namespace torvex
