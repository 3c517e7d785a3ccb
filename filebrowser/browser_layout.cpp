#include "filebrowser/browser_layout.h"

namespace torvex {

namespace {

struct Heights {
    int tree;
    int list;
    int editGap;  // between the list and the edit box
    int edit;
    int buttonGap;  // between the edit box and "&OK", and between the buttons
    int cancelGap;
};

constexpr Heights FullHeights{220, 120, 10, 20, 10, 10};
constexpr Heights InputPanelHeights{120, 78, 5, 20, 10, 5};
constexpr int ListGap = 5;

// The full layout reaches 375 pixels below the tree's top, the input-panel
// one 228, which leaves the lower screen to the input panel.
static_assert(FullHeights.tree + ListGap + FullHeights.list + FullHeights.editGap + FullHeights.edit == 375);
static_assert(InputPanelHeights.tree + ListGap + InputPanelHeights.list + InputPanelHeights.editGap +
                  InputPanelHeights.edit ==
              228);

platform::Rect below(const platform::Rect& keepSides, int top, int height)
{
    return {keepSides.left, top, keepSides.right, top + height};
}

platform::Rect rightOf(const platform::Rect& neighbour, int gap, int width)
{
    const int left = neighbour.right + gap;
    return {left, neighbour.top, left + width, neighbour.bottom};
}

BrowserLayout shifted(const BrowserLayout& layout, int dx, int dy)
{
    return {layout.tree.translated(dx, dy), layout.list.translated(dx, dy), layout.edit.translated(dx, dy),
            layout.ok.translated(dx, dy), layout.cancel.translated(dx, dy)};
}

}  // namespace

BrowserLayout arrangeBrowser(const BrowserLayout& current, LayoutKind kind)
{
    const Heights& h = kind == LayoutKind::Full ? FullHeights : InputPanelHeights;
    BrowserLayout next;
    next.tree = below(current.tree, current.tree.top, h.tree);
    next.list = below(current.list, next.tree.bottom + ListGap, h.list);
    next.edit = below(current.edit, next.list.bottom + h.editGap, h.edit);
    next.ok = rightOf(next.edit, h.buttonGap, current.ok.width());
    next.cancel = rightOf(next.ok, h.cancelGap, current.cancel.width());
    return next;
}

BrowserLayout screenToDialog(const BrowserLayout& layout, platform::Point dialogOrigin)
{
    return shifted(layout, -dialogOrigin.x, -dialogOrigin.y);
}

BrowserLayout dialogToScreen(const BrowserLayout& layout, platform::Point dialogOrigin)
{
    return shifted(layout, dialogOrigin.x, dialogOrigin.y);
}

}  // namespace torvex
