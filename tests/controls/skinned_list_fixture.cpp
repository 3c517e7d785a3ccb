/*
 * Builds the window, list and skin that the scroll bar and list tests share, and turns bar
 * positions into screen points. SetUp makes the parent and an unattached skin; makeList must run
 * before the list or its bars are used, since it creates the list and links the skin to it.
 */
#include "skinned_list_fixture.h"

#include "palette/palette.h"
#include "platform/testing/test_driver.h"
#include "res/resources.h"

namespace torvex::testing {

void SkinnedListTest::SetUp()
{
    torvexInitResources();
    parent = std::make_unique<platform::Window>(
        [](platform::Window& w, const platform::Message& m) -> std::intptr_t {
            if (m.id == platform::MsgPaint && m.paint) {
                // A plain black ground keeps the parent's own painting uniform around the list.
                m.paint->fillSolid(w.clientRect(), platform::rgb(0, 0, 0));
                return 0;
            }
            return w.defaultHandling(m);
        });
    ASSERT_TRUE(parent->create(nullptr, {0, 0, 240, 320}));
    skin = std::make_unique<CSkinListCtrl>();
}

void SkinnedListTest::TearDown()
{
    // The windows go first, while the objects behind them still exist. After pending events have
    // run, the skin is released before the list it was attached to.
    if (parent) parent->destroy();
    platform::testing::processEvents();
    skin.reset();
    listView.reset();
    parent.reset();
}

void SkinnedListTest::makeList(const platform::Rect& rect, int rows, int columnWidth, unsigned flags)
{
    if (listView) listView->destroy();
    listView = std::make_unique<platform::ListView>(flags);
    ASSERT_TRUE(listView->create(parent.get(), rect));
    skin->SubclassWindow(*listView);
    skin->CreateBars();
    listView->insertColumn(0, QString(), columnWidth);
    listView->insertColumn(1, QString(), columnWidth);
    for (int row = 0; row < rows; ++row) {
        listView->insertItem(row, QStringLiteral("row %1").arg(row));
        listView->setItemText(row, 1, QStringLiteral("reply %1").arg(row));
    }
    listView->setTextColor(torvex::palette::ListText.as<platform::Color>());
    listView->setFullRowSelect(true);
    platform::testing::processEvents(20);
    // The bars are laid out once the rows are in and events have run, then given time to paint.
    skin->LayoutBars();
    platform::testing::processEvents(20);
}

platform::Point SkinnedListTest::onBar(const platform::Window& bar, int x, int y) const
{
    const platform::Rect r = bar.windowRect();
    return {r.left + x, r.top + y};
}

// Right and bottom edges are excluded and alpha is ignored; the rectangle must lie within the
// image.
int countColour(const QImage& image, const platform::Rect& rect, platform::Color colour)
{
    int count = 0;
    for (int y = rect.top; y < rect.bottom; ++y)
        for (int x = rect.left; x < rect.right; ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour.toQRgb() & 0xFFFFFFu)) ++count;
    return count;
}

}  // namespace torvex::testing
