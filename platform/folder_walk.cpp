#include "platform/folder_walk.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <QDirIterator>
#include <QFile>

#include "platform/device_files.h"

namespace platform {

namespace {

// A folder of the desktop's file system, told apart from every other one.
using FolderIdentity = std::pair<dev_t, ino_t>;

bool folderIdentity(const QString& desktopPath, FolderIdentity& identity)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(desktopPath).constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return false;
    identity = {info.st_dev, info.st_ino};
    return true;
}

bool isDeviceName(const QString& name)
{
    static const QString forbidden = QStringLiteral("\\:*?\"<>|");
    for (QChar c : name) {
        if (forbidden.contains(c) || c.unicode() < 32) return false;
    }
    return !name.isEmpty();
}

// The real folders directly inside a desktop folder, in device order; links are not folders here.
QStringList subfolderNames(const QString& desktopPath)
{
    QStringList names;
    QDirIterator it(desktopPath,
                    QDir::Dirs | QDir::NoSymLinks | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    while (it.hasNext()) {
        it.next();
        const QString name = it.fileName();
        if (isDeviceName(name)) names << name;
    }
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

struct PendingFolder {
    void* handle;
    QString desktopPath;
};

}  // namespace

int walkDeviceFolders(const QString& devicePath, void* top, const FolderVisitor& visit)
{
    const auto start = resolveDevicePath(devicePath);
    FolderIdentity identity;
    if (!start || !folderIdentity(*start, identity)) return 0;
    std::set<FolderIdentity> visited{identity};

    // Depth first with a list of its own instead of recursion, so a deep tree cannot exhaust the
    // stack; each folder's sub-folders are visited in order before any of their contents.
    int count = 0;
    std::vector<PendingFolder> pending{{top, *start}};
    while (!pending.empty()) {
        const PendingFolder folder = std::move(pending.back());
        pending.pop_back();
        std::vector<PendingFolder> children;
        for (const QString& name : subfolderNames(folder.desktopPath)) {
            const QString path = folder.desktopPath + QLatin1Char('/') + name;
            if (!folderIdentity(path, identity) || !visited.insert(identity).second) continue;
            ++count;
            if (void* handle = visit(folder.handle, name)) children.push_back({handle, path});
        }
        pending.insert(pending.end(), std::make_move_iterator(children.rbegin()),
                       std::make_move_iterator(children.rend()));
    }
    return count;
}

}  // namespace platform
