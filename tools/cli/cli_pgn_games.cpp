#include "cli_pgn_games.h"

#include <fcntl.h>
#include <locale.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <set>

#include "cli_arguments.h"
#include "records/pgn_collection.h"
#include "records/pgn_game.h"
#include "savegame/game_file.h"
#include "savegame/game_text.h"

namespace torvex::cli {

namespace {

constexpr std::size_t MaxStemBytes = 64;

// The UTF-8 text with its letters lowered by the C library's Unicode tables
// (the C.UTF-8 locale, whatever the user's locale is); bytes that are not
// UTF-8 are kept as they are.
std::string lowerCaseUtf8(std::string_view text)
{
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8 == locale_t{}) {
        std::string ascii(text);
        for (char& c : ascii)
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return ascii;
    }
    const locale_t previous = uselocale(utf8);
    std::string lowered;
    std::mbstate_t state{};
    for (std::size_t at = 0; at < text.size();) {
        wchar_t wide = 0;
        const std::size_t used = std::mbrtowc(&wide, text.data() + at, text.size() - at, &state);
        if (used == 0 || used > text.size() - at) {  // a NUL, or not UTF-8 here: keep the byte
            lowered += text[at++];
            state = {};
            continue;
        }
        char bytes[MB_LEN_MAX];
        std::mbstate_t out{};
        const std::size_t made =
            std::wcrtomb(bytes, static_cast<wchar_t>(std::towlower(static_cast<wint_t>(wide))), &out);
        if (made == static_cast<std::size_t>(-1))
            lowered.append(text.substr(at, used));
        else
            lowered.append(bytes, made);
        at += used;
    }
    uselocale(previous);
    return lowered;
}

bool isAsciiAlnum(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// Letters and digits as they are, any other ASCII sign as one "-"; UTF-8
// letters beyond ASCII are kept.
std::string nameWord(std::string_view text)
{
    std::string word;
    for (const char c : text) {
        if (isAsciiAlnum(c) || static_cast<unsigned char>(c) >= 0x80) {
            word += c;
        } else if (!word.empty() && word.back() != '-') {
            word += '-';
        }
    }
    while (!word.empty() && word.back() == '-') word.pop_back();
    return word;
}

// The stem cut to at most MaxStemBytes without splitting a UTF-8 character.
std::string cutStem(std::string stem)
{
    if (stem.size() <= MaxStemBytes) return stem;
    std::size_t end = MaxStemBytes;
    while (end > 0 && (static_cast<unsigned char>(stem[end]) & 0xC0) == 0x80) --end;
    stem.resize(end);
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    return stem;
}

std::set<std::string> lowerNamesIn(const std::filesystem::path& folder)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        names.insert(lowerCaseUtf8(entry.path().filename().string()));
    return names;
}

// Takes a name no file has: created empty here, exclusively, so that no
// other writer can have it either; "" when none could be made.
std::string reserveName(const std::filesystem::path& folder, const std::string& wanted,
                        std::set<std::string>& taken)
{
    const std::string stem = wanted.substr(0, wanted.size() - GameFileExtension.size());
    for (int copy = 1; copy < 100000; ++copy) {
        std::string name =
            copy == 1 ? wanted : stem + "-" + std::to_string(copy) + std::string(GameFileExtension);
        if (taken.contains(lowerCaseUtf8(name))) continue;
        taken.insert(lowerCaseUtf8(name));
        const int file =
            ::open((folder / name).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (file < 0) {
            if (errno == EEXIST) continue;
            return "";
        }
        ::close(file);
        return name;
    }
    return "";
}

}  // namespace

bool readImportRequest(const Arguments& args, ImportRequest& request, std::string& error)
{
    std::vector<std::string> positional;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--game" || arg == "--all") {
            if (i + 1 >= args.size()) {
                error = arg + " needs a value";
                return false;
            }
            const std::string& value = args[++i];
            if (arg == "--game" && !parseWhole(value, 1, 1000000000, request.game)) {
                error = "--game takes a game number from 1";
                return false;
            }
            if (arg == "--all") request.allFolder = value;
        } else if (arg.starts_with("--")) {
            error = "unexpected '" + arg + "'";
            return false;
        } else {
            positional.push_back(arg);
        }
    }
    if (!request.allFolder.empty()) {
        if (positional.size() != 1 || request.game != 0) {
            error = "--all FOLDER takes the source alone, without OUT.gam or --game";
            return false;
        }
    } else if (positional.size() != 2) {
        error = "give the source and OUT.gam";
        return false;
    }
    request.source = positional[0];
    if (positional.size() == 2) request.out = positional[1];
    return true;
}

std::string gameFileName(std::string_view game)
{
    std::string stem;
    for (const char* tag : {"White", "Black", "Date"}) {
        std::string value = interop::pgnTagValue(game, tag);
        if (value.empty() && tag == std::string_view("White")) value = interop::pgnTagValue(game, "Red");
        if (value == "?" || value.find("??") != std::string::npos) continue;  // unknown player or date
        const std::string word = nameWord(value);
        if (!word.empty()) stem += (stem.empty() ? "" : "-") + word;
    }
    stem = cutStem(lowerCaseUtf8(stem));
    if (stem.empty()) stem = "game";
    return stem + std::string(GameFileExtension);
}

int importAllGames(const std::vector<std::string_view>& games, const std::string& source,
                   const std::filesystem::path& folder)
{
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!std::filesystem::is_directory(folder, error)) {
        std::fprintf(stderr, "torvex-cli import: cannot make the folder '%s'; nothing was written\n",
                     folder.c_str());
        return 1;
    }
    std::set<std::string> taken = lowerNamesIn(folder);
    std::size_t written = 0;
    for (std::size_t k = 0; k < games.size(); ++k) {
        SavedGame game;
        std::string reason;
        interop::ImportNotes notes;
        if (!interop::importPgn(std::string(games[k]), game, reason, &notes)) {
            std::fprintf(stderr, "torvex-cli import: %s: game %zu: %s; not written\n", source.c_str(), k + 1,
                         reason.c_str());
            continue;
        }
        const std::string name = reserveName(folder, gameFileName(games[k]), taken);
        if (name.empty() || saveGameFile(folder / name, writeGame(game)) != GameFileResult::Saved) {
            if (!name.empty()) ::unlink((folder / name).c_str());
            std::fprintf(stderr, "torvex-cli import: %s: game %zu: cannot write it in '%s'\n", source.c_str(),
                         k + 1, folder.c_str());
            continue;
        }
        ++written;
        std::printf("game %zu: %s", k + 1, (folder / name).c_str());
        if (notes.kept < notes.moves)
            std::printf(" (kept the last %zu of %zu moves)", notes.kept, notes.moves);
        std::printf("\n");
    }
    std::printf("wrote %zu of %zu games to %s\n", written, games.size(), folder.c_str());
    return written == games.size() ? 0 : 1;
}

}  // namespace torvex::cli
