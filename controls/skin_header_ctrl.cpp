#include "controls/skin_header_ctrl.h"

#include <QHeaderView>
#include <QTreeView>

#include "controls/skin_colors.h"

namespace torvex {

CSkinHeaderCtrl::CSkinHeaderCtrl() = default;

CSkinHeaderCtrl::~CSkinHeaderCtrl() = default;

bool CSkinHeaderCtrl::SubclassWindow(platform::ListView& list)
{
    // Asked of the widget: before the list is first laid out its header has
    // no size yet, but it is there unless the list was made without one.
    const auto* view = qobject_cast<const QTreeView*>(list.widget());
    if (!view || view->header()->isHidden()) return false;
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
