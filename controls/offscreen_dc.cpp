#include "controls/offscreen_dc.h"

#include <algorithm>

namespace torvex {

namespace {

// The memory picture reaches from the origin to the far corner, so a
// rectangle away from the origin keeps its coordinates; both users pass
// client rectangles, where this is exactly the rectangle's size.
int extent(int far)
{
    return std::max(far, 0);
}

}  // namespace

COffscreenDC::COffscreenDC(platform::DrawContext& target, const platform::Rect& rect)
    : platform::MemoryContext(extent(rect.right), extent(rect.bottom)), m_pTarget(&target), m_rect(rect)
{
    intersectClip(rect);
}

COffscreenDC::~COffscreenDC()
{
    finish();
    if (!m_rect.isEmpty())
        m_pTarget->blit(m_rect.left, m_rect.top, m_rect.width(), m_rect.height(), *this, m_rect.left,
                        m_rect.top);
}

}  // namespace torvex
