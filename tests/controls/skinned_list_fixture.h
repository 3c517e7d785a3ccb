// A skinned list on a plain parent window that fills the screen, so client
// coordinates of the parent are screen coordinates for the stylus.
#pragma once

#include <memory>

#include <gtest/gtest.h>

#include <QImage>

#include "controls/skin_list_ctrl.h"
#include "platform/geometry.h"
#include "platform/list_view.h"
#include "platform/window.h"

namespace torvex::testing {

class SkinnedListTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A fresh list at `rect` of the parent with two columns and `rows` rows,
    // skinned and with its bars laid out.
    void makeList(const platform::Rect& rect, int rows, int columnWidth = 80, unsigned flags = 0);

    platform::ListView& list() const { return *listView; }
    CSkinVScrollBar& vBar() const { return skin->VerticalBar(); }
    CSkinHScrollBar& hBar() const { return skin->HorizontalBar(); }
    int top() const { return listView->scrollPosition(platform::ScrollAxis::Vertical); }
    int left() const { return listView->scrollPosition(platform::ScrollAxis::Horizontal); }
    int topLimit() const { return listView->scrollLimit(platform::ScrollAxis::Vertical); }
    // Screen point of a point in a bar's client area.
    platform::Point onBar(const platform::Window& bar, int x, int y) const;

    std::unique_ptr<platform::Window> parent;
    std::unique_ptr<platform::ListView> listView;
    std::unique_ptr<CSkinListCtrl> skin;
};

// Pixels of exactly this colour in a rectangle of an image.
int countColour(const QImage& image, const platform::Rect& rect, platform::Color colour);

}  // namespace torvex::testing
