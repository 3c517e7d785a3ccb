/*
 * Drives the two skinned scroll bars with stylus presses, moves and releases, and compares the
 * list's position and the thumb's position with what each gesture should give. Expected line and
 * page steps are mostly measured by sending the same scroll command straight to the list, so the
 * tests do not depend on its row height or page size. The thumb is brought in line with the list
 * by SyncToList, which the scrollTo helpers call after moving the list. Other tests compare the
 * drawn bars with their pictures, pixel by pixel.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QImage>
#include <QTest>

#include "controls/skin_colors.h"
#include "platform/bitmap.h"
#include "platform/testing/test_driver.h"
#include "skinned_list_fixture.h"

namespace torvex::testing {

namespace {

namespace driver = platform::testing;

// 40 rows in a list as tall as the record panel's: several pages to scroll.
constexpr platform::Rect TallList{10, 20, 178, 210};

// Works on a 40-row list at row 0. The bar's length is measured once in SetUp, and positions near
// the bottom are given back from it, such as length - 24 on the down arrow.
class VScrollBarTest : public SkinnedListTest {
protected:
    void SetUp() override
    {
        SkinnedListTest::SetUp();
        makeList(TallList, 40);
        length = vBar().clientRect().height();
        ASSERT_GT(topLimit(), 10);
    }

    void scrollTo(int row)
    {
        // The position is counted in rows but scrollBy takes pixels, so the difference is
        // multiplied by the row height: from row 0 to row 5 is five row heights.
        list().scrollBy(0, (row - top()) * list().itemRect(0).height());
        ASSERT_EQ(top(), row);
        vBar().SyncToList();
    }

    // Where the list stands after one command sent straight to it from `row`.
    int afterCommand(int row, platform::ScrollCode code)
    {
        scrollTo(row);
        list().send(platform::MsgVScroll, code);
        const int result = top();
        // Puts the list back, so that a second command is measured from the same row.
        scrollTo(row);
        return result;
    }

    // The down arrow's picture starts at length - 37 and the up arrow's at 11, so both points lie
    // 13 pixels into their picture.
    platform::Point downArrow() const { return onBar(vBar(), 6, length - 24); }
    platform::Point upArrow() const { return onBar(vBar(), 6, 24); }

    int length = 0;
};

TEST_F(VScrollBarTest, TapsScrollOnReleaseOnly)
{
    const int row = 5;
    const int pageDown = afterCommand(row, platform::ScrollPageForward);
    const int pageUp = afterCommand(row, platform::ScrollPageBack);
    // A page must be longer than a line, or the cases below could not tell a page tap from an
    // arrow tap.
    ASSERT_GT(pageDown, row + 1);
    scrollTo(row);
    // At its lowest the thumb stands at length - 62 and covers one row of the arrow at length -
    // 37. It is therefore 26 pixels high, and 13 is its middle.
    const int thumbMiddle = vBar().ThumbPos() + 13;

    struct Case {
        const char* gesture;
        platform::Point down;
        platform::Point up;
        int expected;
    };
    // The point length - 45 is on the track just above the down arrow. The point 38 is track only
    // because row 5 has moved the thumb down from its topmost position, 36.
    const Case cases[] = {
        {"down arrow", downArrow(), downArrow(), row + 1},
        {"up arrow", upArrow(), upArrow(), row - 1},
        {"thumb without moving", onBar(vBar(), 6, thumbMiddle), onBar(vBar(), 6, thumbMiddle), row},
        {"track below the thumb", onBar(vBar(), 6, length - 45), onBar(vBar(), 6, length - 45), pageDown},
        {"track above the thumb", onBar(vBar(), 6, 38), onBar(vBar(), 6, 38), pageUp},
        // The up arrow was not pressed, so the release there is a page tap.
        {"track, released on the up arrow", onBar(vBar(), 6, length - 45), upArrow(), pageUp},
        {"up arrow, released on the down arrow", upArrow(), downArrow(), pageDown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        scrollTo(row);
        driver::press(c.down.x, c.down.y);
        EXPECT_EQ(top(), row) << "nothing scrolls on the down event";
        driver::release(c.up.x, c.up.y);
        EXPECT_EQ(top(), c.expected);
        // No pressed or grabbed state may survive the release, or it would carry over into the
        // next gesture.
        EXPECT_FALSE(vBar().IncPressed() || vBar().DecPressed() || vBar().ThumbGrabbed());
    }
}

TEST_F(VScrollBarTest, HoldingAnArrowRepeatsAfterTheDelay)
{
    const platform::Point arrow = downArrow();
    driver::press(arrow.x, arrow.y);
    driver::tick(vBar(), CSkinScrollBarBase::RepeatDelayTimer);
    EXPECT_EQ(top(), 0) << "the delay ends without scrolling";
    // Ticks stand in for real waiting: three repeats take the list from row 0 to row 3.
    driver::tick(vBar(), CSkinScrollBarBase::RepeatTimer, 3);
    EXPECT_EQ(top(), 3);
    // Still on the arrow at the release: one more line.
    driver::release(arrow.x, arrow.y);
    EXPECT_EQ(top(), 4);
}

TEST_F(VScrollBarTest, RepeatRunsOnTheBarsOwnTimers)
{
    const platform::Point arrow = upArrow();
    scrollTo(20);
    QElapsedTimer clock;
    driver::press(arrow.x, arrow.y);
    clock.start();
    ASSERT_TRUE(driver::waitUntil([&] { return top() < 20; }, 5000));
    // Lower bounds hold on a loaded machine; the margin is for Qt's coarse
    // timers, which may fire up to 5 per cent early.
    EXPECT_GE(clock.elapsed(), 270) << "first repeat after 250 + 50 ms";
    // Row 16 is the fourth repeat, due after 300 + 3 * 50 = 450 ms, and the bound of 410 leaves
    // the margin. The 5000 is only the longest wait before the test gives up.
    ASSERT_TRUE(driver::waitUntil([&] { return top() <= 16; }, 5000));
    EXPECT_GE(clock.elapsed(), 410) << "then one line every 50 ms";
    // The stylus is lifted 40 pixels to the side, off the arrow, and the repeat has to stop all
    // the same.
    driver::release(arrow.x + 40, arrow.y);
    const int stopped = top();
    driver::processEvents(200);
    EXPECT_EQ(top(), stopped) << "the release stops the repeat";
}

TEST_F(VScrollBarTest, DraggingTheThumbToTheBottomReachesTheLastPage)
{
    const platform::Point start = onBar(vBar(), 6, vBar().ThumbPos() + 13);
    driver::press(start.x, start.y);
    EXPECT_TRUE(vBar().ThumbGrabbed());
    // The stylus goes on to the last screen row, 319, far below the list's bottom at 210, so the
    // thumb has to stop at its limit of length - 62 instead of following.
    for (int y = start.y; y <= 319; y += 7) {
        driver::moveTo(start.x, y);
        EXPECT_GE(vBar().ThumbPos(), 36);
        EXPECT_LE(vBar().ThumbPos(), length - 62);
    }
    EXPECT_EQ(vBar().ThumbPos(), length - 62);
    driver::release(start.x, 319);
    EXPECT_EQ(top(), topLimit());
    EXPECT_EQ(vBar().ThumbPos(), length - 62);

    // Back up past the bar's top edge: to the first row, not the last.
    const platform::Point bottom = onBar(vBar(), 6, length - 62 + 13);
    driver::press(bottom.x, bottom.y);
    driver::moveTo(bottom.x, 60);
    driver::moveTo(bottom.x, 2);
    EXPECT_EQ(vBar().ThumbPos(), 36);
    driver::release(bottom.x, 2);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(vBar().ThumbPos(), 36);
}

// Letting go of a dragged thumb ends the drag; wherever the stylus is then,
// beside the bar included, it does not page the list on from there.
TEST_F(VScrollBarTest, ReleaseAfterAThumbDragLeavesTheListWhereTheDragLeftIt)
{
    struct Case {
        const char* drag;
        int from;  // the row at the top before the drag
        int by;    // pixels along the bar
    };
    const Case cases[] = {{"down the bar", 0, 45}, {"up the bar", topLimit(), -45}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        scrollTo(c.from);
        const platform::Point start = onBar(vBar(), 6, vBar().ThumbPos() + 13);
        driver::press(start.x, start.y);
        ASSERT_TRUE(vBar().ThumbGrabbed());
        driver::moveTo(start.x, start.y + c.by / 2);
        driver::moveTo(start.x, start.y + c.by);
        const int dragged = top();
        EXPECT_NE(dragged, c.from) << "the drag scrolls the list";
        // Let go beside the bar, off the thumb.
        driver::moveTo(start.x - 40, start.y + c.by);
        driver::release(start.x - 40, start.y + c.by);
        EXPECT_EQ(top(), dragged);
        EXPECT_FALSE(vBar().ThumbGrabbed());
    }
}

TEST_F(VScrollBarTest, ThumbFollowsTheListAtTheKeyRelease)
{
    list().setFocus();
    list().tapItem(0);
    QWidget* widget = list().widget();
    // The first page key only moves the selection to the page's last row.
    QTest::keyClick(widget, Qt::Key_PageDown);
    const int before = vBar().ThumbPos();
    const int rowBefore = top();
    // Press and release are sent apart, so the thumb can be read between them.
    QTest::keyPress(widget, Qt::Key_PageDown);
    ASSERT_GT(top(), rowBefore);
    EXPECT_EQ(vBar().ThumbPos(), before) << "the bar is synced before the list acts on a press";
    QTest::keyRelease(widget, Qt::Key_PageDown);
    EXPECT_GT(vBar().ThumbPos(), before);
    // The thumb starts at 36 and moves Scale pixels for each row scrolled, with the fraction cut
    // off.
    EXPECT_EQ(vBar().ThumbPos(), static_cast<int>(top() * vBar().Scale()) + 36);
}

// Cuts the bar out of the screen, so (0, 0) in the result is the bar's top left corner.
QImage barPicture(const platform::Window& bar)
{
    driver::processEvents(30);
    const platform::Rect r = bar.windowRect();
    return driver::grabScreen().copy(r.toQRect());
}

// The picture from its row `skip` on is shown at (x, y + skip).
bool showsPicture(const QImage& shot, int picture, int x, int y, int skip = 0)
{
    const QImage image = platform::Bitmap::load(picture).image();
    if (image.isNull()) return false;
    for (int j = skip; j < image.height(); ++j)
        for (int i = 0; i < image.width(); ++i)
            if ((shot.pixel(x + i, y + j) & 0xFFFFFFu) != (image.pixel(i, j) & 0xFFFFFFu)) return false;
    return true;
}

TEST_F(VScrollBarTest, DrawsItsPicturesOnTheSkinColour)
{
    scrollTo(topLimit() / 2);
    QImage shot = barPicture(vBar());
    ASSERT_EQ(shot.height(), length);
    const int thumb = vBar().ThumbPos();
    // The track is sampled at row 40 below, which must lie above the thumb.
    ASSERT_GT(thumb, 40);
    EXPECT_TRUE(showsPicture(shot, 365, 0, 0)) << "top cap";
    EXPECT_TRUE(showsPicture(shot, 356, 0, 11)) << "up arrow";
    EXPECT_TRUE(showsPicture(shot, 367, 0, length - 37)) << "down arrow";
    EXPECT_TRUE(showsPicture(shot, 363, 1, length - 11)) << "bottom cap";
    EXPECT_TRUE(showsPicture(shot, 368, 0, thumb)) << "thumb";
    const QImage track = platform::Bitmap::load(366).image();
    for (int x = 0; x < 12; ++x)
        EXPECT_EQ(shot.pixel(x, 40) & 0xFFFFFFu, track.pixel(x, 0) & 0xFFFFFFu) << "track column " << x;
    // The pictures are matched on columns 0 to 11; column 12, the bar's last, shows the skin
    // colour from top to bottom.
    EXPECT_EQ(countColour(shot, {12, 0, 13, length}, SkinBackground), length);

    // At the bottom the thumb covers the down arrow's first row.
    scrollTo(topLimit());
    shot = barPicture(vBar());
    EXPECT_TRUE(showsPicture(shot, 368, 0, length - 62)) << "thumb at the bottom";
    EXPECT_TRUE(showsPicture(shot, 367, 0, length - 37, 1)) << "down arrow below the thumb";
}

TEST_F(SkinnedListTest, ShortListShowsNoThumbAndIgnoresItsArrows)
{
    makeList(TallList, 3);
    ASSERT_EQ(topLimit(), 0);
    EXPECT_EQ(vBar().ThumbPos(), 36);
    const int length = vBar().clientRect().height();
    const QImage shot = barPicture(vBar());
    const QImage track = platform::Bitmap::load(366).image();
    // A thumb resting at 36 would cover rows 36 to 61, so track pixels here prove that none is
    // drawn.
    for (int y = 37; y < 62; ++y)
        EXPECT_EQ(shot.pixel(4, y) & 0xFFFFFFu, track.pixel(4, 0) & 0xFFFFFFu) << "no thumb at row " << y;

    const platform::Point down = onBar(vBar(), 6, length - 24);
    driver::tap(down.x, down.y);
    // Row 49 is 36 + 13, the middle of where a thumb would be, so this tries to drag one that is
    // not there.
    const platform::Point thumb = onBar(vBar(), 6, 49);
    driver::press(thumb.x, thumb.y);
    driver::moveTo(thumb.x, thumb.y + 60);
    driver::release(thumb.x, thumb.y + 60);
    EXPECT_EQ(top(), 0);
    EXPECT_EQ(vBar().ThumbPos(), 36);
}

TEST_F(SkinnedListTest, UnlinkedBarDoesNothing)
{
    CSkinVScrollBar bar;
    ASSERT_TRUE(bar.Create(parent.get()));
    bar.move({200, 20, 213, 220});
    bar.SyncToList();
    // The bar is 200 high and starts at y 20, so the tap lands at 180, on the down arrow that
    // begins at 200 - 37 = 163.
    driver::tap(206, 200);
    driver::tick(bar, CSkinScrollBarBase::RepeatTimer, 2);
    EXPECT_EQ(bar.ThumbPos(), 36);
    bar.destroy();
}

// Wide columns give the list room to scroll sideways.
class HScrollBarTest : public SkinnedListTest {
protected:
    void SetUp() override
    {
        SkinnedListTest::SetUp();
        // Two columns of 150 make 300 pixels, against 168 for the list less 13 for the vertical
        // bar.
        makeList(TallList, 40, 150);
        length = hBar().clientRect().width();
        ASSERT_GT(list().scrollLimit(platform::ScrollAxis::Horizontal), 120);
    }

    void scrollTo(int x)
    {
        // The horizontal position is already in pixels, so the difference is passed on as it is.
        list().scrollBy(x - left(), 0);
        ASSERT_EQ(left(), x);
        hBar().SyncToList();
    }

    int afterCommand(int x, platform::ScrollCode code)
    {
        scrollTo(x);
        list().send(platform::MsgHScroll, code);
        const int result = left();
        scrollTo(x);
        return result;
    }

    int length = 0;
};

TEST_F(HScrollBarTest, ShowsOnlyItsStrip)
{
    // Away from the left end, a thumb drawn by mistake would show up inside the strip.
    scrollTo(40);
    const QImage shot = barPicture(hBar());
    const QImage strip = platform::Bitmap::load(369).image();
    ASSERT_FALSE(strip.isNull());
    int different = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            if ((shot.pixel(x, y) & 0xFFFFFFu) != (strip.pixel(0, y) & 0xFFFFFFu)) ++different;
    EXPECT_EQ(different, 0) << "no arrows and no thumb over the strip";
}

TEST_F(HScrollBarTest, AnswersTapsOnItsHiddenArrowsAndThumb)
{
    const int start = 100;
    const int lineLeft = afterCommand(start, platform::ScrollLineBack);
    const int lineRight = afterCommand(start, platform::ScrollLineForward);
    ASSERT_LT(lineLeft, start);
    ASSERT_GT(lineRight, start);

    struct Case {
        const char* gesture;
        int downX;
        int upX;
        int expected;
    };
    const Case cases[] = {
        {"left arrow", 10, 10, lineLeft},
        {"right arrow", length - 10, length - 10, lineRight},
        // Unlike the vertical bar, a release on an arrow scrolls a line
        // wherever the stylus went down.
        {"track, released on the left arrow", length - 40, 10, lineLeft},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gesture);
        scrollTo(start);
        const platform::Point down = onBar(hBar(), c.downX, 6);
        const platform::Point up = onBar(hBar(), c.upX, 6);
        driver::press(down.x, down.y);
        EXPECT_EQ(left(), start);
        driver::release(up.x, up.y);
        EXPECT_EQ(left(), c.expected);
    }

    // Dragging the thumb to the right end scrolls to the last pixel.
    scrollTo(0);
    // The thumb rests at 25 when the list is at its left end, and 13 more is its middle.
    const platform::Point thumb = onBar(hBar(), 25 + 13, 6);
    driver::press(thumb.x, thumb.y);
    driver::moveTo(thumb.x + 60, thumb.y);
    // Column 239 is the screen's last and lies past the bar's end, so the thumb is held at length
    // - 51.
    driver::moveTo(239, thumb.y);
    EXPECT_EQ(hBar().ThumbPos(), length - 51);
    driver::release(239, thumb.y);
    EXPECT_EQ(left(), list().scrollLimit(platform::ScrollAxis::Horizontal));
}

}  // namespace

}  // namespace torvex::testing
