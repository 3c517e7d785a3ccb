/*
 * Draws through an off-screen surface laid over a 240 by 320 memory target, then counts the
 * target's pixels by colour. The surface lives in an inner block because leaving that block is
 * what copies its pixels to the target; target.finish() follows, before the final counts.
 */
#include <gtest/gtest.h>

#include <QImage>

#include "controls/offscreen_dc.h"
#include "platform/draw_context.h"

namespace torvex {

namespace {

constexpr platform::Color Red = platform::rgb(255, 0, 0);
constexpr platform::Color Green = platform::rgb(0, 255, 0);
constexpr platform::Color White = platform::rgb(255, 255, 255);

// Pixels of `colour` inside and outside a rectangle of an image.
struct Split {
    int inside = 0;
    int outside = 0;
};

// The alpha byte is masked off, so only red, green and blue have to match.
Split count(const QImage& image, const platform::Rect& rect, platform::Color colour)
{
    Split split;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour.toQRgb() & 0xFFFFFFu))
                ++(rect.contains(x, y) ? split.inside : split.outside);
    return split;
}

TEST(OffscreenDC, ReachesTheTargetInOneCopyWhenClosed)
{
    platform::MemoryContext target(240, 320);
    const platform::Rect area{0, 0, 240, 100};
    {
        COffscreenDC surface(target, area);
        EXPECT_EQ(surface.image().size(), QSize(240, 100));
        surface.fillSolid(area, Red);
        // Outside the area: kept neither in memory nor on the target.
        surface.fillSolid({0, 150, 240, 200}, Green);
        EXPECT_EQ(count(target.image(), area, Red).inside, 0)
            << "nothing reaches the target before the close";
    }
    target.finish();
    const Split red = count(target.image(), area, Red);
    EXPECT_EQ(red.inside, 240 * 100);
    EXPECT_EQ(red.outside, 0);
    EXPECT_EQ(count(target.image(), area, Green).outside, 0);
    // The 320 rows less the area's 100 leave 220 rows of untouched white, so the green fill left
    // no trace there either.
    EXPECT_EQ(count(target.image(), area, White).outside, 240 * 220);
}

TEST(OffscreenDC, LeavesTheTargetsStateAndHonoursItsClipping)
{
    platform::MemoryContext target(240, 320);
    target.setTextColor(Green);
    target.excludeClip({0, 0, 50, 100});
    const platform::Rect clipBefore = target.clipBox();
    {
        COffscreenDC surface(target, {0, 0, 240, 100});
        surface.setTextColor(Red);
        surface.fillSolid({0, 0, 240, 100}, Red);
    }
    EXPECT_EQ(target.textColor(), Green);
    EXPECT_EQ(target.clipBox(), clipBefore);
    target.finish();
    // The excluded part, the way the list leaves its header alone.
    EXPECT_EQ(count(target.image(), {0, 0, 50, 100}, Red).inside, 0);
    // Excluding 50 of the 240 columns leaves 190 columns by 100 rows for the copy to reach.
    EXPECT_EQ(count(target.image(), {50, 0, 240, 100}, Red).inside, 190 * 100);
}

TEST(OffscreenDC, RectangleAwayFromTheOriginKeepsItsCoordinates)
{
    platform::MemoryContext target(240, 320);
    const platform::Rect area{20, 30, 60, 70};
    {
        COffscreenDC surface(target, area);
        // The fill uses the target's coordinates and is larger than the area. Only 60 - 20 by 70 -
        // 30, so 40 * 40 pixels, may arrive, and in the same place.
        surface.fillSolid({0, 0, 240, 320}, Red);
    }
    target.finish();
    const Split red = count(target.image(), area, Red);
    EXPECT_EQ(red.inside, 40 * 40);
    EXPECT_EQ(red.outside, 0);
}

}  // namespace

}  // namespace torvex
