// A drawing context that draws into memory and reaches its target in one
// copy when it closes, so a window never shows a half-drawn picture.
#pragma once

#include "platform/draw_context.h"
#include "platform/geometry.h"

namespace torvex {

// A local object of one paint routine: open it over the target, draw through
// it, and let it go out of scope. Points have the same coordinates in the
// surface as in the target; nothing drawn outside the rectangle is kept.
class COffscreenDC : public platform::MemoryContext {
public:
    COffscreenDC(platform::DrawContext& target, const platform::Rect& rect);
    // Copies the rectangle to the same place in the target, under the
    // target's clipping of that moment.
    ~COffscreenDC() override;
    COffscreenDC(const COffscreenDC&) = delete;
    COffscreenDC& operator=(const COffscreenDC&) = delete;

    const platform::Rect& area() const { return m_rect; }

private:
    platform::DrawContext* m_pTarget;
    platform::Rect m_rect;
};

}  // namespace torvex
