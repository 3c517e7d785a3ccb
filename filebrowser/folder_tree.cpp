#include "filebrowser/folder_tree.h"

#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QFile>

#include "platform/device_files.h"

namespace torvex {

namespace {

// A folder of the desktop's file system, told apart from every other one.
using FolderIdentity = std::pair<dev_t, ino_t>;

bool identityOf(const QString& devicePath, FolderIdentity& identity)
{
    const auto desktopPath = platform::resolveDevicePath(devicePath);
    if (!desktopPath) return false;
    struct stat info {};
    if (::lstat(QFile::encodeName(*desktopPath).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

// A name a device path can carry: "\" would split it in two.
bool isAddressable(const QString& name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('\\'));
}

struct PendingFolder {
    platform::TreeItem item;
    QString path;
};

}  // namespace

int fillFolderTree(platform::TreeView& tree, platform::TreeItem parent, const QString& folderPath)
{
    std::set<FolderIdentity> visited;
    FolderIdentity start;
    if (!identityOf(folderPath, start)) return 0;
    visited.insert(start);

    // Depth first with a list of its own instead of recursion, so a deep
    // tree cannot exhaust the stack. Every item still goes last among its
    // parent's children, in the order the folder lists them.
    int inserted = 0;
    std::vector<PendingFolder> pending{{parent, folderPath}};
    while (!pending.empty()) {
        const PendingFolder folder = std::move(pending.back());
        pending.pop_back();
        std::vector<PendingFolder> children;
        for (const platform::DeviceEntry& entry : platform::listDeviceFolder(folder.path)) {
            if (!entry.isFolder || !isAddressable(entry.name)) continue;
            const QString childPath = folder.path + entry.name + QLatin1Char('\\');
            FolderIdentity identity;
            if (!identityOf(childPath, identity) || !visited.insert(identity).second) continue;
            const platform::TreeItem item =
                tree.insertItem(entry.name, FolderImage, FolderSelectedImage, folder.item);
            if (!item) continue;
            tree.setItemData(item, FolderItemData);
            ++inserted;
            children.push_back({item, childPath});
        }
        // Reversed, so the first child is walked first.
        pending.insert(pending.end(), std::make_move_iterator(children.rbegin()),
                       std::make_move_iterator(children.rend()));
    }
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
