// The file browser over a device folder of its own, driven as the player
// would: the browser runs modally and the steps act while it is open.
#pragma once

#include <functional>

#include <QString>

#include "device_folder_fixture.h"
#include "filebrowser/game_file_dialog.h"
#include "platform/testing/test_driver.h"
#include "platform/tree_view.h"

namespace torvex::testing {

class BrowserTest : public DeviceFolderTest {
protected:
    static constexpr int LoadMode = 0;
    static constexpr int SaveMode = 1;

    // Runs the browser in `mode` with the steps `script` adds; answers its
    // result, or -1 when the steps left it open (it is then closed).
    int browse(int mode, const std::function<void(platform::testing::Script&)>& steps);

    // The tree item with this folder path ("\" is the root), or null.
    platform::TreeItem treeItem(const QString& folderPath) const;
    // Selects the tree item as a tap on its text would.
    void tapTreeItem(const QString& folderPath) const;
    // Taps the file list's row holding that name; false when there is none.
    bool tapListRow(const QString& name) const;
    QStringList listNames() const;
    QString editText() const;
    void type(const QString& text) const;
    bool okEnabled() const;
    void clickOk() const;
    // The question box over the browser, if one is up.
    static platform::Dialog* question();

    CGameFileDlg dialog;
    bool leftOpen = false;
};

}  // namespace torvex::testing
