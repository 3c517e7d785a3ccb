// The skinned horizontal scroll bar laid over the bottom edge of a skinned
// list. It shows a plain strip, yet answers taps on its arrow and thumb
// areas like the vertical bar.
#pragma once

#include "controls/skin_scroll_bar_base.h"
#include "platform/bitmap.h"

namespace torvex {

inline constexpr int HBarStripPicture = 369;

class CSkinHScrollBar : public CSkinScrollBarBase {
public:
    static constexpr int ThumbOrigin = 25;
    static constexpr int StripHeight = 12;
    // Arrows and thumb answer taps 20 pixels down; the window is lower and
    // cuts them to its height.
    static constexpr int HitHeight = 20;

    CSkinHScrollBar();
    ~CSkinHScrollBar() override;

protected:
    platform::Rect ThumbRect(int pos) const override;
    platform::Rect DecArrowRect() const override;
    platform::Rect IncArrowRect() const override;
    int Along(platform::Point point) const override { return point.x; }
    void ScrollSteps(platform::ListView& list, int steps) override;
    void LoadBitmaps() override;
    void Draw(platform::DrawContext& dc) override;

private:
    platform::Bitmap m_bmpStrip;
};

}  // namespace torvex
