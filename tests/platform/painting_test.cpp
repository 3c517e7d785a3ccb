/*
 * Paints known colours through a DrawContext, grabs the screen and compares single pixels, which
 * pins down edges, clipping, transparency and the place of text. paintWith installs a paint
 * function in the fixture, invalidates the window, lets the events run and returns the resulting
 * picture; the window's handler calls that function on MsgPaint and records the number of paints
 * and the last clip. The paint functions first fill the whole window with a ground colour or rely
 * on an earlier fill, so an untouched pixel can be told from a painted one. The font metrics test
 * needs no window and stands outside the fixture.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "platform/draw_context.h"
#include "platform/image_list.h"
#include "platform/testing/test_driver.h"
#include "platform/window.h"

namespace platform {
namespace {

using testing::grabScreen;
using testing::pixelAt;

// Written without alpha bits, the form in which pixelAt returns a pixel.
constexpr QRgb kRed = 0xFF0000;
constexpr QRgb kBlue = 0x0000FF;
constexpr QRgb kGreen = 0x00FF00;

// A window over the whole screen whose paint handler is set by each test.
class PaintingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_.setHandler([this](Window& w, const Message& m) -> std::intptr_t {
            if (m.id == MsgPaint) {
                ++paints_;
                lastClip_ = m.paint->clipRegion();
                // A paint may arrive before a test has set a function, and calling an empty
                // std::function throws.
                if (paint_) paint_(*m.paint);
                return 0;
            }
            return w.defaultHandling(m);
        });
        ASSERT_TRUE(window_.create(nullptr, {0, 0, 240, 320}));
    }

    // Paints with fn and waits for the paint to reach the screen.
    QImage paintWith(std::function<void(DrawContext&)> fn)
    {
        // The function stays installed after this call, so whatever it captures by reference must
        // stay alive for later paints too.
        paint_ = std::move(fn);
        window_.invalidate();
        // Without running the events here, the grab would show the screen as it was before the
        // paint.
        testing::processEvents();
        return grabScreen();
    }

    Window window_;
    std::function<void(DrawContext&)> paint_;
    // Compare this as a difference: paints made earlier in the same test are counted too.
    int paints_ = 0;
    QRegion lastClip_;
};

// A picture made in the test: cells of w x h filled with colour per cell.
Bitmap solidStrip(const std::vector<QRgb>& cellColours, int w, int h)
{
    // The cells lie side by side: {red, blue} with w 3 and h 2 gives a 6 x 2 picture, red in
    // columns 0 to 2 and blue in 3 to 5.
    QImage image(w * static_cast<int>(cellColours.size()), h, QImage::Format_RGB32);
    for (std::size_t i = 0; i < cellColours.size(); ++i)
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) image.setPixel(static_cast<int>(i) * w + x, y, cellColours[i]);
    return Bitmap(image);
}

// Bounding box of the pixels in r that are not the background colour.
QRect inkBox(const QImage& shot, const QRect& r, QRgb background)
{
    // Starts null, and uniting a null rectangle with a pixel gives just that pixel. An area
    // without ink therefore comes back empty, which callers test with isEmpty.
    QRect box;
    // The right and bottom of a QRect are inclusive, hence <=, unlike those of the platform's
    // Rect.
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (pixelAt(shot, x, y) != background) box = box.united(QRect(x, y, 1, 1));
    return box;
}

TEST_F(PaintingTest, OnlyTheInvalidRegionReachesTheScreen)
{
    QImage shot = paintWith([](DrawContext& dc) { dc.fillSolid({0, 0, 240, 320}, rgb(255, 0, 0)); });
    ASSERT_EQ(pixelAt(shot, 120, 160), kRed);

    // The handler paints everything blue, but only two small rectangles were invalidated.
    paint_ = [](DrawContext& dc) { dc.fillSolid({0, 0, 240, 320}, rgb(0, 0, 255)); };
    const int before = paints_;
    window_.invalidate({10, 20, 30, 40});
    window_.invalidate({200, 290, 240, 320});
    testing::processEvents();
    shot = grabScreen();

    EXPECT_EQ(paints_ - before, 1) << "two invalidations before a paint give one paint";
    EXPECT_TRUE(lastClip_.contains(QRect(10, 20, 20, 20)));
    // The clip consists of the two rectangles, not of the box around them: that box, (10, 20) to
    // (240, 320), would contain (100, 100).
    EXPECT_FALSE(lastClip_.contains(QPoint(100, 100)));
    EXPECT_EQ(pixelAt(shot, 10, 20), kBlue);
    EXPECT_EQ(pixelAt(shot, 29, 39), kBlue);
    EXPECT_EQ(pixelAt(shot, 239, 319), kBlue);
    // Right and bottom edges are outside the rectangle.
    EXPECT_EQ(pixelAt(shot, 30, 39), kRed);
    EXPECT_EQ(pixelAt(shot, 29, 40), kRed);
    EXPECT_EQ(pixelAt(shot, 9, 20), kRed);
    EXPECT_EQ(pixelAt(shot, 120, 160), kRed);
}

TEST_F(PaintingTest, ExcludedClipIsLeftAlone)
{
    // This paint has to reach the screen first, because its red is what the excluded area must
    // still show after the second one.
    paintWith([](DrawContext& dc) { dc.fillSolid({0, 0, 240, 320}, rgb(255, 0, 0)); });
    const QImage shot = paintWith([](DrawContext& dc) {
        dc.excludeClip({50, 50, 100, 60});
        dc.fillSolid({0, 0, 240, 320}, rgb(0, 255, 0));
    });
    EXPECT_EQ(pixelAt(shot, 50, 50), kRed);
    EXPECT_EQ(pixelAt(shot, 99, 59), kRed);
    EXPECT_EQ(pixelAt(shot, 100, 59), kGreen);
    EXPECT_EQ(pixelAt(shot, 49, 50), kGreen);
}

TEST_F(PaintingTest, ImageListDrawsMaskColourTransparent)
{
    const Color mask = rgb(223, 175, 116);
    // Cell 0: a 6 x 6 square of mask colour with a blue 2 x 2 centre; cell 1 all red.
    QImage strip(12, 6, QImage::Format_RGB32);
    strip.fill(mask.toQRgb());
    for (int y = 2; y < 4; ++y)
        for (int x = 2; x < 4; ++x) strip.setPixel(x, y, kBlue);
    for (int y = 0; y < 6; ++y)
        for (int x = 6; x < 12; ++x) strip.setPixel(x, y, kRed);
    ImageList list;
    // The strip is 12 wide and is cut into cells of 6, hence the count of 2.
    ASSERT_TRUE(list.addStrip(Bitmap(strip), 6, mask));
    ASSERT_EQ(list.count(), 2);

    const QImage shot = paintWith([&](DrawContext& dc) {
        dc.fillSolid({0, 0, 240, 320}, rgb(0, 255, 0));
        list.draw(dc, 0, 100, 100);
        list.draw(dc, 1, 120, 100);
        // The false turns transparency off, so the cell's border is drawn in the mask colour.
        list.draw(dc, 0, 140, 100, false);
        list.draw(dc, 7, 160, 100);  // no such cell: nothing
    });
    EXPECT_EQ(pixelAt(shot, 100, 100), kGreen) << "mask colour shows the background";
    EXPECT_EQ(pixelAt(shot, 105, 105), kGreen);
    EXPECT_EQ(pixelAt(shot, 102, 102), kBlue);
    EXPECT_EQ(pixelAt(shot, 120, 100), kRed);
    EXPECT_EQ(pixelAt(shot, 125, 105), kRed);
    // 120 + 6 = 126 is the first column past the cell, so the background must show again.
    EXPECT_EQ(pixelAt(shot, 126, 100), kGreen);
    EXPECT_EQ(pixelAt(shot, 140, 100), mask.toQRgb() & 0xFFFFFFu) << "an opaque draw keeps the mask colour";
    EXPECT_EQ(pixelAt(shot, 160, 100), kGreen);

    // The same rule for a single picture.
    const QImage shot2 = paintWith([&](DrawContext& dc) {
        dc.fillSolid({0, 0, 240, 320}, rgb(0, 255, 0));
        dc.blitTransparent(10, 10, Bitmap(strip), mask);
    });
    EXPECT_EQ(pixelAt(shot2, 10, 10), kGreen);
    EXPECT_EQ(pixelAt(shot2, 12, 12), kBlue);
    // x 16 is column 6 of the strip, where the red half begins: this call draws the whole 12 x 6
    // picture and not a single cell.
    EXPECT_EQ(pixelAt(shot2, 16, 10), kRed);
}

TEST_F(PaintingTest, PatternRepeatsFromTheOriginAndBlitsCopyExactly)
{
    // A 2 x 2 tile: red, blue / blue, green.
    QImage tile(2, 2, QImage::Format_RGB32);
    tile.setPixel(0, 0, kRed);
    tile.setPixel(1, 0, kBlue);
    tile.setPixel(0, 1, kBlue);
    tile.setPixel(1, 1, kGreen);
    const Bitmap picture = solidStrip({kRed, kBlue}, 3, 2);

    const QImage shot = paintWith([&](DrawContext& dc) {
        dc.fillSolid({0, 0, 240, 320}, rgb(0, 0, 0));
        dc.fillPattern({5, 5, 9, 9}, Bitmap(tile));
        dc.blit(20, 20, picture);
        // Copies the 3 x 2 part of the picture that starts at x 3, which is the blue cell alone.
        dc.blit(40, 20, 3, 2, picture, 3, 0);
        // Stretching 6 x 2 to 12 x 4 doubles the pixels both ways: red covers x 60 to 65 and blue
        // 66 to 71.
        dc.stretch(Rect::fromSize(60, 20, 12, 4), picture);
        MemoryContext memory(4, 4);
        memory.fillSolid({0, 0, 4, 4}, rgb(0, 255, 0));
        dc.blit(80, 20, 4, 4, memory, 0, 0);
    });
    // The tile's pixel follows from the window coordinates modulo 2: (5, 5) gives (1, 1), green;
    // (6, 6) gives (0, 0), red; (6, 5) gives (0, 1), blue.
    EXPECT_EQ(pixelAt(shot, 5, 5), kGreen) << "(5, 5) of the tiling, not the tile's corner";
    EXPECT_EQ(pixelAt(shot, 6, 6), kRed);
    EXPECT_EQ(pixelAt(shot, 6, 5), kBlue);
    EXPECT_EQ(pixelAt(shot, 9, 9), 0u);
    EXPECT_EQ(pixelAt(shot, 22, 21), kRed);
    EXPECT_EQ(pixelAt(shot, 23, 21), kBlue);
    EXPECT_EQ(pixelAt(shot, 40, 20), kBlue);
    EXPECT_EQ(pixelAt(shot, 43, 20), 0u);
    EXPECT_EQ(pixelAt(shot, 65, 23), kRed);
    EXPECT_EQ(pixelAt(shot, 66, 20), kBlue);
    EXPECT_EQ(pixelAt(shot, 72, 20), 0u);
    EXPECT_EQ(pixelAt(shot, 83, 23), kGreen);
    EXPECT_EQ(pixelAt(shot, 84, 23), 0u);
}

struct CellCase {
    const char* face;
    int height;
    int weight;
};

// A positive height means the whole cell, ascent plus descent, so asking for 13 must give exactly
// 13 in whichever face is used.
TEST(Fonts, PositiveHeightIsTheCharacterCell)
{
    const CellCase cases[] = {
        {"Times New Roman", 13, 700}, {"Times New Roman", 13, 400}, {"Times New Roman", 20, 700},
        {"Tahoma", 13, 400},          {"System", 16, 700},          {"Courier New", 11, 400},
    };
    for (const auto& c : cases) {
        const Font font(FontSpec{c.height, c.weight, c.face});
        const TextMetrics m = font.metrics();
        EXPECT_EQ(m.height, c.height) << c.face << " " << c.height;
        EXPECT_EQ(m.ascent + m.descent, m.height) << c.face;
        EXPECT_GT(m.descent, 0) << c.face;
    }
    // The face asked for is served by another family, so the cell heights above have to hold for
    // that substitute.
    EXPECT_EQ(Font(FontSpec{13, 700, "Times New Roman"}).qfont().family(),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(defaultFont().metrics().height, 16);
}

TEST_F(PaintingTest, TextStaysInItsCellAndCentres)
{
    const Font label(FontSpec{13, 700, "Times New Roman"});
    // 19 tall for a 13-pixel font: the spare rows let the test see that the text stands at the top
    // of its rectangle and is not centred vertically.
    const Rect centred{35, 100, 70, 119};
    const Rect left{100, 100, 200, 119};
    const QImage shot = paintWith([&](DrawContext& dc) {
        dc.fillSolid({0, 0, 240, 320}, rgb(0, 0, 0));
        dc.selectFont(&label);
        dc.setBackgroundMode(BackgroundMode::Transparent);
        dc.setTextColor(rgb(255, 255, 255));
        dc.drawText(QStringLiteral("Undo"), centred, TextCenter);
        dc.drawText(QStringLiteral("Hstr"), left, TextLeft);
        // Clipped at the rectangle: nothing of this long text passes x 30.
        dc.drawText(QStringLiteral("a message far too long for its box"), {0, 200, 30, 220}, TextLeft);
    });
    // The searched area reaches past the rectangle on every side to catch stray ink, yet it ends
    // at x 89, before the second text begins at 100.
    const QRect ink = inkBox(shot, QRect(20, 90, 70, 40), 0);
    ASSERT_FALSE(ink.isEmpty());
    // right is inclusive, so 1 is added: ink from 40 to 64 has its centre at 52.5, midway between
    // 35 and 70.
    const double inkCentre = (ink.left() + ink.right() + 1) / 2.0;
    EXPECT_NEAR(inkCentre, (centred.left + centred.right) / 2.0, 1.5);
    EXPECT_GE(ink.top(), centred.top);
    EXPECT_LT(ink.bottom(), centred.top + 13);

    const QRect leftInk = inkBox(shot, QRect(95, 90, 120, 40), 0);
    ASSERT_FALSE(leftInk.isEmpty());
    EXPECT_GE(leftInk.left(), left.left);
    EXPECT_LE(leftInk.left(), left.left + 2);

    EXPECT_TRUE(inkBox(shot, QRect(30, 195, 60, 30), 0).isEmpty());
    // Ink left of x 30 proves that the text was drawn at all, so the empty area beside it is the
    // work of the clipping.
    EXPECT_FALSE(inkBox(shot, QRect(0, 195, 30, 30), 0).isEmpty());
}

TEST_F(PaintingTest, OpaqueBackgroundFillsTheTextCell)
{
    const QImage shot = paintWith([&](DrawContext& dc) {
        dc.fillSolid({0, 0, 240, 320}, rgb(0, 0, 0));
        dc.setBackgroundMode(BackgroundMode::Opaque);
        dc.setBackgroundColor(rgb(0, 0, 255));
        dc.setTextColor(rgb(255, 255, 255));
        // No font is selected, so the default one with its 16-pixel cell applies. The rectangle is
        // 90 tall, but the background fills the cell alone: rows 10 to 25 turn blue and row 26
        // stays black.
        dc.drawText(QStringLiteral("W"), {10, 10, 100, 100}, TextLeft);
    });
    EXPECT_EQ(pixelAt(shot, 10, 10 + 15), kBlue) << "bottom row of the 16-pixel default cell";
    EXPECT_EQ(pixelAt(shot, 10, 10 + 16), 0u);
}

}  // namespace
}  // namespace platform
