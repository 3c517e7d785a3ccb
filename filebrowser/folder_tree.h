// The browser's folder tree: the device as its root and every folder of
// the device below it, and the device path a tree item stands for.
#pragma once

#include <QString>

#include "platform/tree_view.h"

namespace torvex {

// Item data of the tree's items.
inline constexpr std::intptr_t RootItemData = 0;
inline constexpr std::intptr_t FolderItemData = 1;

// Image list indexes of the tree.
enum FolderTreeImage : int { RootImage = 0, RootSelectedImage = 1, FolderImage = 2, FolderSelectedImage = 3 };

// Inserts below `parent` an item for every folder under the device folder
// `folderPath` (ending with "\"), and below each of those its own folders,
// to any depth, in name order. The walk follows no link, enters no folder
// twice and leaves out what it cannot read, so it always ends inside the
// device. Answers the number of folders inserted.
int fillFolderTree(platform::TreeView& tree, platform::TreeItem parent, const QString& folderPath);

// "\" for the root, "\Games\" for a folder Games below it, "\Games\Old\"
// below that; empty for no item.
QString folderPathOf(const platform::TreeView& tree, platform::TreeItem item);

}  // namespace torvex
