/*
 * Checks how a skinned list looks and where its bars lie by building it with the fixture, acting
 * on it through the test driver and reading pixels from a grabbed screen. Rectangles from the list
 * are in its own coordinates, so they are shifted by the list's origin before they are used on the
 * screen. Events are processed before a grab, so that pending painting is in the picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include <QImage>
#include <QTest>
#include <QWidget>

#include "controls/skin_colors.h"
#include "palette/palette.h"
#include "platform/bitmap.h"
#include "platform/testing/test_driver.h"
#include "skinned_list_fixture.h"

namespace torvex::testing {

namespace driver = platform::testing;
constexpr platform::Color ListText = palette::ListText.as<platform::Color>();

TEST_F(SkinnedListTest, BarsCoverTheListsOwnScrollBars)
{
    makeList({10, 20, 150, 200}, 40);
    // The list spans x 10 to 150 and y 20 to 200, right and bottom excluded. The vertical bar
    // takes x 137 to 150 and y 21 to 199; the horizontal one takes y 187 to 199 and stops at x
    // 137, where the vertical one begins, so the two never overlap.
    EXPECT_EQ(vBar().rectInParent(), platform::Rect::fromSize(137, 21, 13, 178));
    EXPECT_EQ(hBar().rectInParent(), platform::Rect::fromSize(10, 187, 127, 12));
    EXPECT_EQ(vBar().GetList(), skin.get());
    EXPECT_EQ(hBar().GetList(), skin.get());
}

TEST_F(SkinnedListTest, SelectedRowStandsOutReadablyAndStaysSelected)
{
    makeList({10, 20, 178, 210}, 5);
    list().tapItem(1);
    driver::processEvents(50);
    const QImage screen = driver::grabScreen();
    const platform::Rect row = list().itemRect(1).translated(10, 20);
    ASSERT_FALSE(row.isEmpty());
    // The list is 168 wide and its vertical bar takes 13 of that, so 150 pixels from the row's
    // left edge stay clear of the bar.
    const platform::Rect cells{row.left, row.top, row.left + 150, row.bottom};
    const int area = cells.width() * cells.height();
    // The whole row is laid on the highlight, with its text in the light
    // colour on it; none of it is left in the list's own background.
    EXPECT_GT(countColour(screen, cells, SkinSelectedBackground), area / 2);
    EXPECT_GT(countColour(screen, cells, SkinSelectedText), 10);
    EXPECT_EQ(countColour(screen, cells, SkinBackground), 0);
    // The highlight differs clearly from the list and the text from the highlight.
    const auto distance = [](platform::Color a, platform::Color b) {
        const QRgb p = a.toQRgb(), q = b.toQRgb();
        // Sum of the differences of the three channels, from 0 for equal colours to 765 for black
        // against white.
        return std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
    };
    EXPECT_GT(distance(SkinSelectedBackground, SkinBackground), 120);
    EXPECT_GT(distance(SkinSelectedText, SkinSelectedBackground), 300);
    // An unselected row keeps the list's colours.
    const platform::Rect other = list().itemRect(2).translated(10, 20);
    const platform::Rect otherCells{other.left, other.top, other.left + 150, other.bottom};
    EXPECT_GT(countColour(screen, otherCells, ListText), 0);
    EXPECT_EQ(countColour(screen, otherCells, SkinSelectedBackground), 0);
    EXPECT_TRUE(list().isSelected(1));
}

TEST_F(SkinnedListTest, ScrolledRowsLookAsAfterAFullRepaint)
{
    makeList({10, 20, 178, 210}, 40);
    const platform::Rect shown = list().windowRect();
    QWidget* rows = list().widget()->findChild<QWidget*>("qt_scrollarea_viewport");
    ASSERT_NE(rows, nullptr);
    // Scrolling moves what is on the screen and repaints only the rows that
    // came into view (and those whose selection changed); all must land in
    // their own places.
    struct Case {
        const char* how;
        std::function<void()> scroll;
    };
    // The cases run on the same list without a reset, so each starts at the row where the one
    // before it stopped.
    const Case cases[] = {
        {"one line", [&] { list().send(platform::MsgVScroll, platform::ScrollLineForward); }},
        {"three lines",
         [&] {
             for (int i = 0; i < 3; ++i) list().send(platform::MsgVScroll, platform::ScrollLineForward);
         }},
        {"arrow keys",
         [&] {
             list().setFocus();
             list().tapItem(top() + 2);
             // Twelve steps take the selection from top + 2 to top + 14, past the rows in view,
             // which forces the list to scroll.
             for (int i = 0; i < 12; ++i) QTest::keyClick(list().widget(), Qt::Key_Down);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        const int before = top();
        c.scroll();
        ASSERT_GT(top(), before);
        driver::processEvents(50);
        const QImage scrolled = driver::grabScreen();
        // A full update of the viewport gives the reference picture; the list does not move
        // between the two grabs, so any differing pixel was left wrong by the scrolling.
        rows->update();
        driver::processEvents(50);
        const QImage repainted = driver::grabScreen();
        int different = 0;
        for (int y = shown.top; y < shown.bottom; ++y)
            for (int x = shown.left; x < shown.right; ++x)
                if (scrolled.pixel(x, y) != repainted.pixel(x, y)) ++different;
        EXPECT_EQ(different, 0);
        const platform::Rect lastRow = list().itemRect(top() + 7).translated(shown.left, shown.top);
        EXPECT_GT(countColour(scrolled, lastRow, ListText), 0) << "text of a row come into view";
    }
}

TEST_F(SkinnedListTest, HeaderShowsTheStripWithoutTitles)
{
    makeList({10, 20, 178, 210}, 40);
    // The fixture's own two columns have empty titles, so this third one is the only column with a
    // title.
    list().insertColumn(2, QStringLiteral("Title"), 60);
    driver::processEvents(50);
    const platform::Rect header = list().headerRect().translated(10, 20);
    ASSERT_FALSE(header.isEmpty());
    // With more than 12 rows, the header has both the strip's part and the plain part below it to
    // compare.
    ASSERT_GT(header.height(), 12);
    const QImage screen = driver::grabScreen();
    const QImage strip = platform::Bitmap::load(357).image();
    ASSERT_FALSE(strip.isNull());
    // Left of the vertical bar: the strip's rows, then the skin colour.
    const platform::Rect shown{header.left, header.top, header.right - 13, header.bottom};
    int strayPixels = 0;
    for (int y = shown.top; y < shown.bottom; ++y) {
        const int row = y - header.top;
        // Column 0 of the strip stands for its whole width. Header row 11 is compared with the
        // strip's row 11, and row 12 is the first in the skin colour.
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
    // With no header above it, the first row begins at the list's own top edge, 0 + 20 on the
    // screen.
    EXPECT_EQ(row.top, 20);
    EXPECT_GT(countColour(screen, row, ListText), 0);
}

}  // namespace torvex::testing
