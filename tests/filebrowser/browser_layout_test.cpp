/*
 * Checks the browser's control rectangles, first as the dialog template gives them and then as
 * arrangeBrowser stacks them for the full and input-panel layouts. templateLayout gathers the
 * starting rectangles by control id, and expectLayout compares two layouts control by control. The
 * last checks feed one arrangement into the next, so a result must not depend on which layout came
 * before.
 */
#include "filebrowser/browser_layout.h"

#include <gtest/gtest.h>

#include "filebrowser/game_file_template.h"

namespace platform {
// Readable rectangles in failure messages.
void PrintTo(const Rect& r, std::ostream* os)
{
    *os << "{" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << "}";
}
}  // namespace platform

namespace torvex {
namespace {

using platform::Rect;

// The controls where template 163 puts them, in pixels of the dialog.
BrowserLayout templateLayout()
{
    const platform::DialogTemplate t = gameFileDialogTemplate();
    BrowserLayout layout;
    for (const platform::DialogItem& item : t.items) {
        const Rect r = platform::dialogItemRect(item);
        switch (item.id) {
            case FolderTreeId:
                layout.tree = r;
                break;
            case FileListId:
                layout.list = r;
                break;
            case PathEditId:
                layout.edit = r;
                break;
            case OkButtonId:
                layout.ok = r;
                break;
            case CancelButtonId:
                layout.cancel = r;
                break;
            default:
                // A control added to the template fails here until it gets a place in
                // BrowserLayout; one removed keeps its default rectangle and fails the comparison
                // with the template.
                ADD_FAILURE() << "unexpected control " << item.id;
        }
    }
    return layout;
}

void expectLayout(const BrowserLayout& actual, const BrowserLayout& expected)
{
    // Separate checks let a failure name the control that moved.
    EXPECT_EQ(actual.tree, expected.tree);
    EXPECT_EQ(actual.list, expected.list);
    EXPECT_EQ(actual.edit, expected.edit);
    EXPECT_EQ(actual.ok, expected.ok);
    EXPECT_EQ(actual.cancel, expected.cancel);
}

TEST(BrowserLayout, TemplatePlacesTheControlsInDialogUnits)
{
    const BrowserLayout t = templateLayout();
    expectLayout(t, {{5, 7, 233, 119},
                     {5, 125, 233, 182},
                     {5, 192, 105, 213},
                     {112, 192, 170, 213},
                     {175, 192, 233, 213}});
}

TEST(BrowserLayout, FullAndInputPanelLayoutsStackDownFromTheTree)
{
    const BrowserLayout t = templateLayout();
    SCOPED_TRACE("full");
    const BrowserLayout full = arrangeBrowser(t, LayoutKind::Full);
    // The tree becomes 220 high and the list 120, with gaps of 5 and then 10 above the edit box.
    // OK starts 10 right of the edit box, at 105 + 10 = 115, and both buttons keep their width of
    // 58.
    expectLayout(full, {{5, 7, 233, 227},
                        {5, 232, 233, 352},
                        {5, 362, 105, 382},
                        {115, 362, 173, 382},
                        {183, 362, 241, 382}});
    EXPECT_EQ(full.edit.bottom - full.tree.top, 375);

    SCOPED_TRACE("input panel");
    const BrowserLayout panel = arrangeBrowser(t, LayoutKind::InputPanel);
    // Here the tree is 120 high and the list 78, both gaps are 5, and Cancel sits 5 after OK
    // instead of 10: 173 + 5 = 178.
    expectLayout(panel, {{5, 7, 233, 127},
                         {5, 132, 233, 210},
                         {5, 215, 105, 235},
                         {115, 215, 173, 235},
                         {178, 215, 236, 235}});
    EXPECT_EQ(panel.edit.bottom - panel.tree.top, 228);

    // Focusing the edit box after the full layout lands where the input-panel
    // layout does, and back again: nothing drifts between the two.
    expectLayout(arrangeBrowser(full, LayoutKind::InputPanel), panel);
    expectLayout(arrangeBrowser(arrangeBrowser(panel, LayoutKind::Full), LayoutKind::InputPanel), panel);
}

}  // namespace
}  // namespace torvex
