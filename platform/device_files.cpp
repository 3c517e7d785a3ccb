#include "platform/device_files.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace platform {

namespace {

const QString kForbidden = QStringLiteral(":*?\"<>|");

bool isValidName(const QString& name)
{
    for (QChar c : name) {
        if (kForbidden.contains(c) || c.unicode() < 32) return false;
    }
    return true;
}

// The components of a device path with "." dropped and ".." applied; empty optional when ".."
// would climb above the root.
std::optional<QStringList> normalisedComponents(const QString& devicePath)
{
    QStringList out;
    const QStringList parts =
        devicePath.split(QRegularExpression(QStringLiteral("[\\\\/]")), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (part == QLatin1String(".")) continue;
        if (part == QLatin1String("..")) {
            if (out.isEmpty()) return std::nullopt;
            out.removeLast();
            continue;
        }
        if (!isValidName(part)) return std::nullopt;
        out << part;
    }
    return out;
}

// The existing name in folder that equals name without regard to case; an exact match wins.
QString matchExisting(const QString& folder, const QString& name)
{
    if (QFileInfo(folder + QLatin1Char('/') + name).exists() ||
        QFileInfo(folder + QLatin1Char('/') + name).isSymLink())
        return name;
    QDir dir(folder);
    QStringList entries =
        dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) return entry;
    }
    return {};
}

}  // namespace

QString deviceRoot()
{
    const QString explicitRoot = qEnvironmentVariable("TORVEX_DEVICE_ROOT");
    if (!explicitRoot.isEmpty()) return QDir::cleanPath(explicitRoot);
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/torvex/device"));
}

bool ensureDeviceRoot()
{
    const QString root = deviceRoot();
    if (QFileInfo(root).isDir()) return true;
    return QDir().mkpath(root + QStringLiteral("/My Documents"));
}

std::optional<QString> resolveDevicePath(const QString& devicePath)
{
    const auto components = normalisedComponents(devicePath);
    if (!components) return std::nullopt;
    QString path = deviceRoot();
    bool existing = true;
    for (const QString& component : *components) {
        QString name = component;
        if (existing) {
            const QString match = matchExisting(path, component);
            if (match.isEmpty())
                existing = false;
            else
                name = match;
        }
        path += QLatin1Char('/') + name;
        // A link could lead anywhere, even back into itself: never pass through one.
        if (existing && QFileInfo(path).isSymLink()) return std::nullopt;
    }
    return path;
}

DeviceFolderEntry::DeviceFolderEntry(int openFolder, std::string nameInFolder)
    : folderFd(openFolder), entryName(std::move(nameInFolder))
{
}

DeviceFolderEntry::DeviceFolderEntry(DeviceFolderEntry&& other) noexcept
    : folderFd(other.folderFd), entryName(std::move(other.entryName))
{
    other.folderFd = -1;
}

DeviceFolderEntry::~DeviceFolderEntry()
{
    if (folderFd >= 0) ::close(folderFd);
}

namespace {

// The name of the entry of the open folder that equals `name` without regard to case, the exact
// name first (a link counts: it is refused later, never passed by for another entry); the name as
// given when none does.
std::string matchExistingIn(int folder, const QString& name)
{
    // Not const: each return moves it out.
    std::string exact = QFile::encodeName(name).toStdString();
    struct stat info {};
    if (::fstatat(folder, exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) return exact;
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return exact;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return exact;
    }
    std::string match;
    QString matchName;
    while (const dirent* entry = ::readdir(entries)) {
        const QString candidate = QFile::decodeName(entry->d_name);
        if (candidate.compare(name, Qt::CaseInsensitive) != 0) continue;
        // Of several that differ only in case, the same one every time.
        if (match.empty() || candidate < matchName) {
            match = entry->d_name;
            matchName = candidate;
        }
    }
    ::closedir(entries);
    return match.empty() ? exact : match;
}

}  // namespace

std::optional<DeviceFolderEntry> openDeviceEntry(const QString& devicePath)
{
    const auto components = normalisedComponents(devicePath);
    if (!components || components->isEmpty()) return std::nullopt;
    int folder = ::open(QFile::encodeName(deviceRoot()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return std::nullopt;
    for (qsizetype i = 0; i + 1 < components->size(); ++i) {
        const std::string name = matchExistingIn(folder, components->at(i));
        // O_NOFOLLOW: a link in the folder's place fails here instead of being followed.
        const int inner = ::openat(folder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        ::close(folder);
        if (inner < 0) return std::nullopt;
        folder = inner;
    }
    std::string last = matchExistingIn(folder, components->last());
    return DeviceFolderEntry(folder, std::move(last));
}

namespace {

int openFlagsFor(const char* mode)
{
    const bool update = std::strchr(mode, '+') != nullptr;
    switch (mode[0]) {
        case 'r':
            return update ? O_RDWR : O_RDONLY;
        case 'w':
            return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_TRUNC;
        case 'a':
            return (update ? O_RDWR : O_WRONLY) | O_CREAT | O_APPEND;
        default:
            return -1;
    }
}

bool statOf(const QString& desktopPath, struct stat& info)
{
    return ::lstat(QFile::encodeName(desktopPath).constData(), &info) == 0;
}

}  // namespace

std::FILE* openDeviceFile(const QString& devicePath, const char* mode)
{
    const auto path = resolveDevicePath(devicePath);
    const int flags = mode ? openFlagsFor(mode) : -1;
    if (!path || flags < 0) return nullptr;
    // Opened without waiting, so that a pipe or a device cannot block; then only a regular file is
    // kept, and it is read and written in the ordinary blocking way.
    const int fd = ::open(QFile::encodeName(*path).constData(),
                          flags | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0666);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        ::close(fd);
        return nullptr;
    }
    std::FILE* file = ::fdopen(fd, mode);
    if (!file) ::close(fd);
    return file;
}

bool deviceFileExists(const QString& devicePath)
{
    return deviceEntryKind(devicePath) == DeviceEntryKind::File;
}

DeviceEntryKind deviceEntryKind(const QString& devicePath)
{
    const auto path = resolveDevicePath(devicePath);
    if (!path) return DeviceEntryKind::Unreachable;
    struct stat info {};
    if (!statOf(*path, info))
        return errno == ENOENT ? DeviceEntryKind::Missing : DeviceEntryKind::Unreachable;
    if (S_ISREG(info.st_mode)) return DeviceEntryKind::File;
    if (S_ISDIR(info.st_mode)) return DeviceEntryKind::Folder;
    return DeviceEntryKind::Other;
}

bool deviceParentFolderExists(const QString& devicePath)
{
    const auto path = resolveDevicePath(devicePath);
    if (!path) return false;
    const qsizetype slash = path->lastIndexOf(QLatin1Char('/'));
    struct stat info {};
    return slash > 0 && statOf(path->left(slash), info) && S_ISDIR(info.st_mode);
}

std::vector<DeviceEntry> listDeviceFolder(const QString& devicePath, const QString& pattern)
{
    std::vector<DeviceEntry> entries;
    const auto path = resolveDevicePath(devicePath);
    if (!path || !QFileInfo(*path).isDir()) return entries;
    const QRegularExpression matches(QRegularExpression::wildcardToRegularExpression(pattern),
                                     QRegularExpression::CaseInsensitiveOption);
    QDir dir(*path);
    const QFileInfoList infos = dir.entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System, QDir::NoSort);
    for (const QFileInfo& info : infos) {
        if (info.isSymLink()) continue;
        if (!matches.match(info.fileName()).hasMatch()) continue;
        // Pipes, devices and sockets are not the device's files: never listed, so never opened.
        struct stat kind {};
        if (!statOf(info.absoluteFilePath(), kind) || (!S_ISREG(kind.st_mode) && !S_ISDIR(kind.st_mode)))
            continue;
        DeviceEntry entry;
        entry.name = info.fileName();
        entry.isFolder = info.isDir();
        entry.size = info.isFile() ? info.size() : 0;
        entry.lastAccess = info.lastRead().toUTC();
        entries.push_back(std::move(entry));
    }
    std::sort(entries.begin(), entries.end(), [](const DeviceEntry& a, const DeviceEntry& b) {
        const int c = a.name.compare(b.name, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a.name < b.name;
    });
    return entries;
}

QString fileBesideProgram(const QString& name)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + name;
}

}  // namespace platform
