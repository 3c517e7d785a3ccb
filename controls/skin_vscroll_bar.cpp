#include "controls/skin_vscroll_bar.h"

#include "controls/offscreen_dc.h"
#include "controls/skin_colors.h"

namespace torvex {

namespace {

constexpr ScrollBarAxis VerticalAxis{
    platform::ScrollAxis::Vertical, platform::MsgVScroll, CSkinVScrollBar::ThumbOrigin, 98, 37, 62, true};

}  // namespace

CSkinVScrollBar::CSkinVScrollBar() : CSkinScrollBarBase(VerticalAxis) {}

CSkinVScrollBar::~CSkinVScrollBar() = default;

platform::Rect CSkinVScrollBar::ThumbRect(int pos) const
{
    return {0, pos, PictureWidth, pos + ThumbLength};
}

platform::Rect CSkinVScrollBar::DecArrowRect() const
{
    return {0, 11, PictureWidth, 37};
}

platform::Rect CSkinVScrollBar::IncArrowRect() const
{
    const int length = Length();
    return {0, length - 37, PictureWidth, length - 11};
}

void CSkinVScrollBar::ScrollSteps(platform::ListView& list, int steps)
{
    // The list scrolls vertically by whole rows, given in pixels.
    list.scrollBy(0, steps * list.itemRect(0).height());
}

void CSkinVScrollBar::LoadBitmaps()
{
    m_bmpTrack = platform::Bitmap::load(VBarTrackPicture);
    m_bmpUpArrow = platform::Bitmap::load(VBarUpArrowPicture);
    m_bmpDownArrow = platform::Bitmap::load(VBarDownArrowPicture);
    m_bmpBottomCap = platform::Bitmap::load(VBarBottomCapPicture);
    m_bmpTopCap = platform::Bitmap::load(VBarTopCapPicture);
    m_bmpThumb = platform::Bitmap::load(VBarThumbPicture);
}

void CSkinVScrollBar::Draw(platform::DrawContext& dc)
{
    const platform::Rect client = clientRect();
    const int length = client.height();
    // Drawn whole in memory first, so the thumb never flickers while it follows
    // the stylus or the repeat runs.
    COffscreenDC surface(dc, client);
    surface.fillSolid(client, SkinBackground);
    surface.blit(0, 0, m_bmpTopCap);
    surface.blit(0, 11, m_bmpUpArrow);
    surface.stretch({0, 37, PictureWidth, length}, m_bmpTrack);
    surface.blit(0, length - 37, m_bmpDownArrow);
    surface.blit(1, length - 11, m_bmpBottomCap);
    const platform::ListView* list = ListWindow();
    if (list && list->scrollLimit(platform::ScrollAxis::Vertical) != 0)
        surface.blit(0, m_nThumbPos, m_bmpThumb);
}

}  // namespace torvex
