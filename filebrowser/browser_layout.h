// Where the browser's five controls go: the full layout when it opens and
// the input-panel layout, shorter, once the edit box has the focus.
#pragma once

#include "platform/geometry.h"

namespace torvex {

struct BrowserLayout {
    platform::Rect tree;
    platform::Rect list;
    platform::Rect edit;
    platform::Rect ok;
    platform::Rect cancel;
};

enum class LayoutKind { Full, InputPanel };

// Each control keeps its left edge and width (the tree its top edge too);
// the rest stacks down from the tree. Works in whatever coordinates the
// rectangles are given in.
BrowserLayout arrangeBrowser(const BrowserLayout& current, LayoutKind kind);

// Between screen coordinates and those of a dialog whose client area
// begins at `dialogOrigin` on the screen.
BrowserLayout screenToDialog(const BrowserLayout& layout, platform::Point dialogOrigin);
BrowserLayout dialogToScreen(const BrowserLayout& layout, platform::Point dialogOrigin);

}  // namespace torvex
