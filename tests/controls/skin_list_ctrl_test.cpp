#include <gtest/gtest.h>

#include <QImage>

#include "controls/skin_colors.h"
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

}  // namespace torvex::testing
