#include "controls/skin_header_ctrl.h"

#include "controls/skin_colors.h"

namespace torvex {

CSkinHeaderCtrl::CSkinHeaderCtrl() = default;

CSkinHeaderCtrl::~CSkinHeaderCtrl() = default;

bool CSkinHeaderCtrl::SubclassWindow(platform::ListView& list)
{
    if (list.headerRect().isEmpty()) return false;
    m_bmpStrip = platform::Bitmap::load(HeaderStripPicture);
    list.setHeaderPainter(
        [this](platform::DrawContext& dc, const platform::Rect& client) { OnPaint(dc, client); });
    return true;
}

void CSkinHeaderCtrl::OnPaint(platform::DrawContext& dc, const platform::Rect& client) const
{
    dc.fillSolid(client, SkinBackground);
    dc.stretch({0, 0, client.width(), StripHeight}, m_bmpStrip);
}

}  // namespace torvex
