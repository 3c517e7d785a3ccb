// The column header of a skinned list, painted as a plain strip on the
// skin colour without column titles.
#pragma once

#include "platform/bitmap.h"
#include "platform/draw_context.h"
#include "platform/list_view.h"

namespace torvex {

inline constexpr int HeaderStripPicture = 357;

class CSkinHeaderCtrl {
public:
    static constexpr int StripHeight = 12;

    CSkinHeaderCtrl();
    ~CSkinHeaderCtrl();
    CSkinHeaderCtrl(const CSkinHeaderCtrl&) = delete;
    CSkinHeaderCtrl& operator=(const CSkinHeaderCtrl&) = delete;

    // Takes over the header of `list`, loading the strip afresh; false when
    // the list shows no header.
    bool SubclassWindow(platform::ListView& list);

    void OnPaint(platform::DrawContext& dc, const platform::Rect& client) const;

private:
    platform::Bitmap m_bmpStrip;
};

}  // namespace torvex
