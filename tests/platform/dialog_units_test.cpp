#include <gtest/gtest.h>

#include "platform/dialog.h"

namespace platform {
namespace {

struct UnitCase {
    int units;
    int pixelsX;
    int pixelsY;
};

TEST(DialogUnits, ConvertToNearestPixel)
{
    // 7/4 horizontally and 13/8 vertically; halves round up.
    const UnitCase cases[] = {
        {0, 0, 0},       {1, 2, 2},       {2, 4, 3},       {3, 5, 5},      {4, 7, 7},
        {5, 9, 8},       {11, 19, 18},    {36, 63, 59},    {64, 112, 104}, {100, 175, 163},
        {109, 191, 177}, {153, 268, 249}, {120, 210, 195},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dialogUnitsToPixelsX(c.units), c.pixelsX) << c.units;
        EXPECT_EQ(dialogUnitsToPixelsY(c.units), c.pixelsY) << c.units;
    }
}

TEST(DialogUnits, ItemRectangles)
{
    DialogItem list{1003, ControlKind::ListView, 7, 11, 96, 117};
    EXPECT_EQ(dialogItemRect(list), Rect::fromSize(12, 18, 168, 190));

    // A closed drop-down list is 20 pixels tall; its template height is the dropped list.
    DialogItem combo{1052, ControlKind::ComboBox, 19, 17, 65, 48};
    EXPECT_EQ(dialogItemRect(combo), Rect::fromSize(33, 28, 114, 20));
}

}  // namespace
}  // namespace platform
