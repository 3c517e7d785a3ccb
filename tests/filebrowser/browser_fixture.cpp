/*
 * Drives the modal file browser from a script and reads its controls back for the tests. browse
 * queues the opening of the dialog, then the caller's steps, then a closing step, and runs them
 * all; the other helpers are meant to be called from inside those steps, while the controls exist.
 * The readers answer an empty or false value when a control is absent.
 */
#include "browser_fixture.h"

#include "filebrowser/folder_tree.h"
#include "filebrowser/game_file_template.h"
#include "platform/edit_box.h"
#include "platform/list_view.h"
#include "platform/push_button.h"
#include "platform/tree_view.h"

namespace torvex::testing {

int BrowserTest::browse(int mode, const std::function<void(platform::testing::Script&)>& steps)
{
    dialog.saveMode = mode == LoadMode ? FileDialogMode::Load : FileDialogMode::Save;
    leftOpen = false;
    // Stays -1 if the dialog never returns a result of its own.
    int result = -1;
    platform::testing::Script script;
    script.then([&] { result = dialog.DoModal(); }).waitForDialog(GameFileTemplate);
    // This only queues the steps; they act during script.run below, so what they capture must
    // outlive that call.
    steps(script);
    script.then([&] {
        if (!dialog.isRunning()) return;
        // A question box may lie over the browser, so dialogs are ended from the top down.
        leftOpen = true;
        while (platform::Dialog* top = platform::Dialog::topModal()) top->end(-1);
    });
    EXPECT_TRUE(script.run(15000)) << script.stepsLeft() << " steps left";
    return result;
}

platform::TreeItem BrowserTest::treeItem(const QString& folderPath) const
{
    const platform::TreeView* tree = dialog.folderTree();
    if (!tree) return nullptr;
    // An explicit stack walks the tree depth first, beginning at the root.
    std::vector<platform::TreeItem> pending{tree->rootItem()};
    while (!pending.empty()) {
        const platform::TreeItem item = pending.back();
        pending.pop_back();
        if (!item) continue;
        if (folderPathOf(*tree, item) == folderPath) return item;
        for (int i = 0; i < tree->childCount(item); ++i) pending.push_back(tree->childItem(item, i));
    }
    return nullptr;
}

void BrowserTest::tapTreeItem(const QString& folderPath) const
{
    const platform::TreeItem item = treeItem(folderPath);
    // A failed ASSERT leaves only this helper, not the step that called it.
    ASSERT_NE(item, nullptr) << folderPath.toStdString();
    dialog.folderTree()->selectItem(item);
}

bool BrowserTest::tapListRow(const QString& name) const
{
    platform::ListView* list = dialog.fileList();
    for (int row = 0; list && row < list->itemCount(); ++row) {
        if (list->itemText(row, 0) != name) continue;
        // A real tap on the row, through the screen.
        const platform::Rect r = list->itemRect(row);
        // The row's rectangle is relative to the list, so the list's screen position is added.
        const platform::Rect onScreen = list->windowRect();
        platform::testing::tap(onScreen.left + r.left + 20, onScreen.top + (r.top + r.bottom) / 2);
        return true;
    }
    return false;
}

QStringList BrowserTest::listNames() const
{
    QStringList names;
    const platform::ListView* list = dialog.fileList();
    for (int row = 0; list && row < list->itemCount(); ++row) names << list->itemText(row, 0);
    return names;
}

QString BrowserTest::editText() const
{
    return dialog.pathEdit() ? dialog.pathEdit()->text() : QString();
}

void BrowserTest::type(const QString& text) const
{
    if (dialog.pathEdit()) dialog.pathEdit()->setText(text);
}

bool BrowserTest::okEnabled() const
{
    return dialog.okButton() && dialog.okButton()->isEnabled();
}

void BrowserTest::clickOk() const
{
    if (dialog.okButton()) dialog.okButton()->click();
}

platform::Dialog* BrowserTest::question()
{
    platform::Dialog* top = platform::Dialog::topModal();
    return top && top->templateNumber() != GameFileTemplate ? top : nullptr;
}

}  // namespace torvex::testing
