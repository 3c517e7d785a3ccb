/*
 * Takes a file name in an open folder to one imported game in three steps. Reading gives the
 * bytes, splitting makes them UTF-8 and cuts them into views of single games, and importing copies
 * the chosen view and hands it to importText. The views point into the caller's text, so that
 * string must stay alive and unchanged from the split to the import.
 */
#include "records/record_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "records/pgn_collection.h"
#include "records/text_encoding.h"

namespace torvex::interop {

namespace {

// Closes the file when the read is over, however it ends.
class OpenFile {
public:
    explicit OpenFile(int opened) : fd(opened) {}
    // A copy would close the same descriptor twice, and by then its number could belong to another
    // open file.
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile()
    {
        if (fd >= 0) ::close(fd);
    }
    int get() const { return fd; }

private:
    int fd;
};

std::string sizeLimitText(std::size_t maxBytes)
{
    return "larger than " + std::to_string(maxBytes >> 20) + " MB (" + std::to_string(maxBytes) +
           " bytes), the most an import reads";
}

}  // namespace

RecordRead readRecordFile(int folder, const std::string& name, RecordLinks links, std::size_t maxBytes,
                          std::string& text, struct stat& identity, std::string& reason)
{
    const int flags =
        O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | (links == RecordLinks::Refuse ? O_NOFOLLOW : 0);
    const OpenFile file(::openat(folder, name.c_str(), flags));
    if (file.get() < 0) {
        if (errno == ENOENT || errno == ENOTDIR) return RecordRead::Missing;
        // O_NOFOLLOW meets a link at the name.
        reason = errno == ELOOP && links == RecordLinks::Refuse
                     ? std::string("not a regular file")
                     : std::string("cannot open: ") + std::strerror(errno);
        return RecordRead::Refused;
    }
    // Asked of the open descriptor, not the name, so the checks and the read concern the same file
    // even if the name is replaced meanwhile.
    if (::fstat(file.get(), &identity) != 0 || !S_ISREG(identity.st_mode)) {
        reason = "not a regular file";
        return RecordRead::Refused;
    }
    if (static_cast<unsigned long long>(identity.st_size) > maxBytes) {
        reason = sizeLimitText(maxBytes);
        return RecordRead::TooLarge;
    }
    // Room for the size fstat gave and one byte more, which shows a file
    // that grew since; it grows on to one byte over the limit at most.
    text.assign(static_cast<std::size_t>(identity.st_size) + 1, '\0');
    std::size_t got = 0;
    while (true) {
        if (got == text.size()) {
            // A full buffer of maxBytes + 1 proves the file too large, so reading stops. Below
            // that it doubles: a size of 100 from fstat starts with 101 bytes and grows to 202.
            if (text.size() > maxBytes) break;
            text.resize(std::min(text.size() * 2, maxBytes + 1));
        }
        const ssize_t n = ::read(file.get(), text.data() + got, text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            reason = std::string("cannot read: ") + std::strerror(errno);
            text.clear();
            return RecordRead::Refused;
        }
        // The spare byte lets a file that did not grow reach this end without a resize.
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    text.resize(got);
    if (got > maxBytes) {
        reason = sizeLimitText(maxBytes);
        text.clear();
        return RecordRead::TooLarge;
    }
    return RecordRead::Read;
}

RecordGames splitRecordText(std::string& text)
{
    decodeToUtf8(text);
    RecordGames games;
    games.isFen = looksLikeFen(text);
    if (!games.isFen) games.games = splitPgnGames(text);
    // From here on there is at least one view, so game 1 can be asked for even when nothing was
    // found.
    if (games.games.empty()) games.games.push_back(text);
    return games;
}

bool importRecordGame(const RecordGames& games, std::size_t chosen, SavedGame& game, std::string& reason,
                      ImportNotes* notes)
{
    // Zero must be refused before the subtraction below, which would wrap.
    if (chosen < 1 || chosen > games.games.size()) {
        reason = "there is no game " + std::to_string(chosen);
        if (notes != nullptr) notes->briefReason = reason;
        return false;
    }
    if (importText(std::string(games.games[chosen - 1]), game, reason, notes)) return true;
    if (games.games.size() > 1) {
        const std::string which = "game " + std::to_string(chosen) + ": ";
        reason = which + reason;
        if (notes != nullptr) notes->briefReason = which + notes->briefReason;
    }
    return false;
}

}  // namespace torvex::interop
