// Dialog template 163 of the file browser: a folder tree, a file list, an
// edit box for the path and the "&OK" and "&Cancel" buttons.
#pragma once

#include "platform/dialog.h"

namespace torvex {

inline constexpr int GameFileTemplate = 163;

enum GameFileControl : int {
    FolderTreeId = 1007,
    FileListId = 1008,
    PathEditId = 1009,
    OkButtonId = 1053,
    CancelButtonId = 1054,
};

// The folder tree's pictures: the device and a folder, each plain and selected.
enum FolderTreeIcon : int {
    DeviceIcon = 167,
    DeviceSelectedIcon = 166,
    FolderIcon = 164,
    FolderSelectedIcon = 165,
};

platform::DialogTemplate gameFileDialogTemplate();

// The registered template 163, registering ours first when nobody has.
const platform::DialogTemplate& registeredGameFileTemplate();

}  // namespace torvex
