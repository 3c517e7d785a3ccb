#include "filebrowser/folder_tree.h"

#include "platform/folder_walk.h"

namespace torvex {

int fillFolderTree(platform::TreeView& tree, platform::TreeItem parent, const QString& folderPath)
{
    int inserted = 0;
    platform::walkDeviceFolders(folderPath, parent, [&](void* under, const QString& name) -> void* {
        const platform::TreeItem item =
            tree.insertItem(name, FolderImage, FolderSelectedImage, static_cast<platform::TreeItem>(under));
        if (!item) return nullptr;
        tree.setItemData(item, FolderItemData);
        ++inserted;
        return item;
    });
    return inserted;
}

QString folderPathOf(const platform::TreeView& tree, platform::TreeItem item)
{
    if (!item) return {};
    QString path;
    while (item && tree.itemData(item) == FolderItemData) {
        path.prepend(tree.itemText(item) + QLatin1Char('\\'));
        item = tree.parentItem(item);
    }
    return QLatin1Char('\\') + path;
}

}  // namespace torvex
