#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include <QDateTime>
#include <QString>

namespace platform {

// The desktop folder that holds the device's folder tree: $TORVEX_DEVICE_ROOT, else
// $XDG_DATA_HOME/torvex/device (~/.local/share/torvex/device when XDG_DATA_HOME is unset).
QString deviceRoot();
// Creates the root with a "My Documents" folder when it does not exist yet; false if it cannot.
bool ensureDeviceRoot();

// The desktop path of a device path such as "\My Documents\Game1.gam" ("\" and "/" separate; a
// path without the leading "\" counts from the root too). Existing names match whatever their case;
// the rest is taken as given. Empty when the path would leave the root (".." above it), passes
// through a link, or names something the device cannot (":*?\"<>|").
std::optional<QString> resolveDevicePath(const QString& devicePath);

// The folder that holds the entry a device path names, opened from the device root one name at a
// time (each folder opened inside the one before it, never through a link), and the entry's name in
// it: the existing name whatever its case, else the last name of the path as given. A file read or
// written relative to this folder stays inside the root even if a folder on the way is swapped for a
// link after the walk. Empty when the path names the root itself, would leave it, or passes through
// something that is not a folder (a link, a file, nothing).
class DeviceFolderEntry {
public:
    DeviceFolderEntry(int openFolder, std::string nameInFolder);
    DeviceFolderEntry(DeviceFolderEntry&& other) noexcept;
    DeviceFolderEntry& operator=(DeviceFolderEntry&&) = delete;
    DeviceFolderEntry(const DeviceFolderEntry&) = delete;
    DeviceFolderEntry& operator=(const DeviceFolderEntry&) = delete;
    ~DeviceFolderEntry();

    // The open folder's descriptor, owned by this object.
    int folder() const { return folderFd; }
    // The entry's name in the folder, in the desktop's file-name bytes.
    const std::string& name() const { return entryName; }

private:
    int folderFd;
    std::string entryName;
};
std::optional<DeviceFolderEntry> openDeviceEntry(const QString& devicePath);

// fopen on a device path; null when the path does not resolve, the file does not open, or what
// stands there is not a regular file. A pipe, device or socket never holds the caller up.
std::FILE* openDeviceFile(const QString& devicePath, const char* mode);
// Whether a regular file stands at the path.
bool deviceFileExists(const QString& devicePath);

// What stands at a device path, looked at without opening it.
enum class DeviceEntryKind {
    Unreachable,  // the path does not resolve (see resolveDevicePath)
    Missing,      // nothing there yet
    File,         // a regular file
    Folder,
    Other,  // a pipe, a device, a socket: never read or written
};
DeviceEntryKind deviceEntryKind(const QString& devicePath);
// Whether the folder that would hold a new entry at the path exists.
bool deviceParentFolderExists(const QString& devicePath);

struct DeviceEntry {
    QString name;
    bool isFolder = false;
    qint64 size = 0;
    QDateTime lastAccess;  // UTC
};

// The entries of a device folder whose names match a wildcard pattern ("*.gam") without regard to
// case, sorted by name. Links are left out, so a walk of the tree never leaves it or loops.
std::vector<DeviceEntry> listDeviceFolder(const QString& devicePath,
                                          const QString& pattern = QStringLiteral("*"));

// A file in the folder of the program file ("Win.wav").
QString fileBesideProgram(const QString& name);

}  // namespace platform
