#include "controls/skin_hscroll_bar.h"

#include "controls/skin_colors.h"
#include "platform/draw_context.h"

namespace torvex {

namespace {

constexpr ScrollBarAxis HorizontalAxis{
    platform::ScrollAxis::Horizontal, platform::MsgHScroll, CSkinHScrollBar::ThumbOrigin, 75, 26, 51, false};

}  // namespace

CSkinHScrollBar::CSkinHScrollBar() : CSkinScrollBarBase(HorizontalAxis) {}

CSkinHScrollBar::~CSkinHScrollBar() = default;

platform::Rect CSkinHScrollBar::ThumbRect(int pos) const
{
    return {pos, 0, pos + ThumbLength, HitHeight};
}

platform::Rect CSkinHScrollBar::DecArrowRect() const
{
    return {0, 0, 26, HitHeight};
}

platform::Rect CSkinHScrollBar::IncArrowRect() const
{
    const int length = Length();
    return {length - 26, 0, length, HitHeight};
}

// The list scrolls sideways by pixels.
void CSkinHScrollBar::ScrollSteps(platform::ListView& list, int steps)
{
    list.scrollBy(steps, 0);
}

void CSkinHScrollBar::LoadBitmaps()
{
    m_bmpStrip = platform::Bitmap::load(HBarStripPicture);
}

void CSkinHScrollBar::Draw(platform::DrawContext& dc)
{
    const platform::Rect strip{0, 0, clientRect().width(), StripHeight};
    // Without its picture the strip shows the list's colour.
    if (m_bmpStrip.isNull()) dc.fillSolid(strip, SkinBackground);
    dc.stretch(strip, m_bmpStrip);
}

}  // namespace torvex
