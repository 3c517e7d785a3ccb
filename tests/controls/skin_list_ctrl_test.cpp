#include <gtest/gtest.h>

#include <QImage>

#include "controls/skin_colors.h"
#include "platform/bitmap.h"
#include "platform/testing/test_driver.h"
#include "skinned_list_fixture.h"

namespace torvex::testing {

namespace driver = platform::testing;

TEST_F(SkinnedListTest, BarsCoverTheListsOwnScrollBars)
{
    makeList({10, 20, 150, 200}, 40);
    EXPECT_EQ(vBar().rectInParent(), platform::Rect::fromSize(137, 21, 13, 178));
    EXPECT_EQ(hBar().rectInParent(), platform::Rect::fromSize(10, 187, 127, 12));
    EXPECT_EQ(vBar().GetList(), skin.get());
    EXPECT_EQ(hBar().GetList(), skin.get());
}

TEST_F(SkinnedListTest, SelectedRowIsDrawnInTheSkinColourAndStaysSelected)
{
    makeList({10, 20, 178, 210}, 5);
    list().tapItem(1);
    driver::processEvents(50);
    const QImage screen = driver::grabScreen();
    const platform::Rect row = list().itemRect(1).translated(10, 20);
    ASSERT_FALSE(row.isEmpty());
    const platform::Rect cells{row.left, row.top, row.left + 150, row.bottom};
    EXPECT_EQ(countColour(screen, cells, SkinBackground), cells.width() * cells.height());
    // An unselected row shows its text in the list's text colour.
    const platform::Rect other = list().itemRect(2).translated(10, 20);
    EXPECT_GT(countColour(screen, {other.left, other.top, other.left + 150, other.bottom},
                          platform::rgb(222, 222, 222)),
              0);
    EXPECT_TRUE(list().isSelected(1));
}

TEST_F(SkinnedListTest, HeaderShowsTheStripWithoutTitles)
{
    makeList({10, 20, 178, 210}, 40);
    list().insertColumn(2, QStringLiteral("Title"), 60);
    driver::processEvents(50);
    const platform::Rect header = list().headerRect().translated(10, 20);
    ASSERT_FALSE(header.isEmpty());
    ASSERT_GT(header.height(), 12);
    const QImage screen = driver::grabScreen();
    const QImage strip = platform::Bitmap::load(357).image();
    ASSERT_FALSE(strip.isNull());
    // Left of the vertical bar: the strip's rows, then the skin colour.
    const platform::Rect shown{header.left, header.top, header.right - 13, header.bottom};
    int strayPixels = 0;
    for (int y = shown.top; y < shown.bottom; ++y) {
        const int row = y - header.top;
        const QRgb expected = row < 12 ? strip.pixel(0, row) : SkinBackground.toQRgb();
        for (int x = shown.left; x < shown.right; ++x)
            if ((screen.pixel(x, y) & 0xFFFFFFu) != (expected & 0xFFFFFFu)) ++strayPixels;
    }
    EXPECT_EQ(strayPixels, 0) << "no titles, no section lines, nothing of the rows";
}

TEST_F(SkinnedListTest, ListWithoutHeaderPaintsItsRows)
{
    makeList({10, 20, 178, 210}, 5, 80, platform::ItemNoHeader);
    EXPECT_TRUE(list().headerRect().isEmpty());
    driver::processEvents(50);
    const QImage screen = driver::grabScreen();
    const platform::Rect row = list().itemRect(0).translated(10, 20);
    EXPECT_EQ(row.top, 20);
    EXPECT_GT(countColour(screen, row, platform::rgb(222, 222, 222)), 0);
}

}  // namespace torvex::testing
