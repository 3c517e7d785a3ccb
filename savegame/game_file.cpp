#include "game_file.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <string>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include "savegame/game_text.h"

namespace torvex {

namespace {

// A saved game is a few kilobytes at most; reading stops here so that a
// huge file picked by mistake is refused instead of filling memory.
constexpr std::size_t MaxGameFileBytes = 1 << 20;

// Closes a descriptor when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now and answers whether the close succeeded.
    bool close()
    {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

bool writeAll(int fd, std::string_view text)
{
    while (!text.empty()) {
        const ssize_t written = ::write(fd, text.data(), text.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        text.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

constexpr std::string_view TemporaryPrefix = ".torvex-";
constexpr std::string_view TemporarySuffix = ".tmp";

std::string temporaryName(long pid, unsigned number)
{
    return std::string(TemporaryPrefix) + std::to_string(pid) + "-" + std::to_string(number) +
           std::string(TemporarySuffix);
}

// The process that made a temporary file of ours, read from its name
// ".torvex-PID-N.tmp"; 0 for any other name.
long temporaryFileOwner(std::string_view name)
{
    if (name.size() <= TemporaryPrefix.size() + TemporarySuffix.size() ||
        !name.starts_with(TemporaryPrefix) || !name.ends_with(TemporarySuffix))
        return 0;
    name.remove_prefix(TemporaryPrefix.size());
    name.remove_suffix(TemporarySuffix.size());
    const std::size_t dash = name.find('-');
    if (dash == std::string_view::npos || dash == 0 || dash + 1 == name.size()) return 0;
    long pid = 0;
    const auto [pidEnd, pidError] = std::from_chars(name.data(), name.data() + dash, pid);
    if (pidError != std::errc{} || pidEnd != name.data() + dash || pid <= 0) return 0;
    unsigned number = 0;
    const auto [end, error] = std::from_chars(name.data() + dash + 1, name.data() + name.size(), number);
    if (error != std::errc{} || end != name.data() + name.size()) return 0;
    return pid;
}

// Removes the temporary files that saves of processes no longer running left
// in the folder (a save killed between creating and renaming its file). A
// process that still runs may be writing its file, and anything that is not
// a regular file of such a name is not ours: both are left alone.
void removeStaleTemporaryFiles(int folder)
{
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    DIR* entries = ::fdopendir(listed);
    if (!entries) {
        ::close(listed);
        return;
    }
    const long self = static_cast<long>(::getpid());
    while (const dirent* entry = ::readdir(entries)) {
        const long owner = temporaryFileOwner(entry->d_name);
        if (owner == 0 || owner == self) continue;
        if (::kill(static_cast<pid_t>(owner), 0) == 0 || errno != ESRCH) continue;
        struct stat info {};
        if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(info.st_mode))
            continue;
        ::unlinkat(folder, entry->d_name, 0);
    }
    ::closedir(entries);
}

// A new file of its own in the folder: never an existing file and never
// reached through a link, with a short name so that a name of any legal
// length can still be saved beside it. It does not end in ".gam", so the
// browser never lists it.
int createTemporaryFile(int folder, std::string& name)
{
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 10000; ++attempt) {
        name = temporaryName(static_cast<long>(::getpid()), counter++);
        const int fd =
            ::openat(folder, name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Writes, flushes to the disk and closes the temporary file; false on any failure.
bool writeTemporaryFile(FileDescriptor& file, std::string_view text, const struct stat* replaced)
{
    if (!writeAll(file.get(), text)) return false;
    // The new file keeps the permissions of the one it replaces.
    if (replaced && ::fchmod(file.get(), replaced->st_mode & 07777) != 0) return false;
    if (::fsync(file.get()) != 0) return false;
    return file.close();
}

// Reads a regular file, opened in `folder` without following a link at its
// name and without waiting on a pipe or device.
GameFileContents readGameFrom(int folder, const char* name)
{
    const FileDescriptor file(
        ::openat(folder, name, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY));
    if (!file) return {GameFileResult::CantOpen, std::nullopt};
    struct stat info {};
    if (::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {GameFileResult::CantOpen, std::nullopt};

    std::string text(MaxGameFileBytes, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        const ssize_t got = ::read(file.get(), text.data() + length, text.size() - length);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return {GameFileResult::CantOpen, std::nullopt};
        if (got == 0) break;
        length += static_cast<std::size_t>(got);
    }
    text.resize(length);

    std::optional<SavedGame> game = readGame(text);
    if (!game) return {GameFileResult::InvalidType, std::nullopt};
    return {GameFileResult::Loaded, game};
}

bool isEntryName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

GameFileResult saveGameFileAt(int folder, const std::string& name, std::string_view text)
{
    if (folder < 0 || !isEntryName(name)) return GameFileResult::CantCreate;

    // Only a regular file is ever replaced: a folder, a link, a pipe or a
    // device of that name is left alone.
    struct stat existing {};
    const bool exists = ::fstatat(folder, name.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
    if (exists && !S_ISREG(existing.st_mode)) return GameFileResult::CantCreate;
    if (!exists && errno != ENOENT) return GameFileResult::CantCreate;

    removeStaleTemporaryFiles(folder);
    std::string temporaryName;
    FileDescriptor temporary(createTemporaryFile(folder, temporaryName));
    if (!temporary) return GameFileResult::CantCreate;
    if (!writeTemporaryFile(temporary, text, exists ? &existing : nullptr) ||
        ::renameat(folder, temporaryName.c_str(), folder, name.c_str()) != 0) {
        temporary.close();
        ::unlinkat(folder, temporaryName.c_str(), 0);
        return GameFileResult::CantCreate;
    }
    // The new name is on the disk once the folder is; a folder that cannot
    // be flushed still holds the complete game.
    ::fsync(folder);
    return GameFileResult::Saved;
}

GameFileResult saveGameFile(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path folderPath = path.has_parent_path() ? path.parent_path() : ".";
    const std::string name = path.filename().string();
    if (!isEntryName(name)) return GameFileResult::CantCreate;
    const FileDescriptor folder(::open(folderPath.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder) return GameFileResult::CantCreate;
    return saveGameFileAt(folder.get(), name, text);
}

GameFileResult saveGameAt(int folder, const std::string& name, const GameState& state, const GameClock& clock,
                          std::int16_t searchDepth, SaveSource source)
{
    return saveGameFileAt(folder, name, writeGame(state, clock, searchDepth, source));
}

GameFileResult saveGame(const std::filesystem::path& path, const GameState& state, const GameClock& clock,
                        std::int16_t searchDepth, SaveSource source)
{
    return saveGameFile(path, writeGame(state, clock, searchDepth, source));
}

GameFileContents readGameFile(const std::filesystem::path& path)
{
    return readGameFrom(AT_FDCWD, path.c_str());
}

GameFileContents readGameFileAt(int folder, const std::string& name)
{
    if (folder < 0 || !isEntryName(name)) return {GameFileResult::CantOpen, std::nullopt};
    return readGameFrom(folder, name.c_str());
}

GameFileResult loadGame(const std::filesystem::path& path, GameState& state, GameClock& clock,
                        std::int16_t& searchDepth)
{
    const GameFileContents contents = readGameFile(path);
    if (contents.result != GameFileResult::Loaded) return contents.result;
    applySavedGame(*contents.game, state);
    clock = contents.game->clock;
    searchDepth = contents.game->searchDepth;
    return GameFileResult::Loaded;
}

}  // namespace torvex
