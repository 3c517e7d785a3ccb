// The skinned vertical scroll bar laid over the right edge of a skinned
// list: caps, arrows, track and thumb drawn from pictures on the skin colour.
#pragma once

#include "controls/skin_scroll_bar_base.h"
#include "platform/bitmap.h"

namespace torvex {

// Pictures of the vertical bar.
inline constexpr int VBarUpArrowPicture = 356;
inline constexpr int VBarBottomCapPicture = 363;
inline constexpr int VBarTopCapPicture = 365;
inline constexpr int VBarTrackPicture = 366;
inline constexpr int VBarDownArrowPicture = 367;
inline constexpr int VBarThumbPicture = 368;

class CSkinVScrollBar : public CSkinScrollBarBase {
public:
    static constexpr int ThumbOrigin = 36;
    // Pictures cover the bar's left 12 pixels; the rest shows the skin colour.
    static constexpr int PictureWidth = 12;

    CSkinVScrollBar();
    ~CSkinVScrollBar() override;

protected:
    platform::Rect ThumbRect(int pos) const override;
    platform::Rect DecArrowRect() const override;
    platform::Rect IncArrowRect() const override;
    int Along(platform::Point point) const override { return point.y; }
    void ScrollSteps(platform::ListView& list, int steps) override;
    void LoadBitmaps() override;
    void Draw(platform::DrawContext& dc) override;

private:
    platform::Bitmap m_bmpTrack;
    platform::Bitmap m_bmpUpArrow;
    platform::Bitmap m_bmpDownArrow;
    platform::Bitmap m_bmpBottomCap;
    platform::Bitmap m_bmpTopCap;
    platform::Bitmap m_bmpThumb;
};

}  // namespace torvex
