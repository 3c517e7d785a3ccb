#include <fcntl.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include "cli_interop_commands.h"
#include "cli_pgn_games.h"
#include "records/pgn_game.h"
#include "records/record_file.h"
#include "savegame/game_file.h"
#include "savegame/game_text.h"
#include "tools/cli/interop/protocol_text.h"

namespace torvex::cli {

namespace {

int exportUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: torvex-cli export GAME.gam [--fen]\n"
                 "  Prints the saved game as PGN (Variant xiangqi, ICCS moves, move times as\n"
                 "  %%emt comments), or with --fen the FEN of its current position.\n");
    return to == stdout ? 0 : 2;
}

int importUsage(std::FILE* to)
{
    std::fprintf(to,
                 "usage: torvex-cli import FILE.pgn|FEN OUT.gam [--game N]\n"
                 "       torvex-cli import FILE.pgn --all FOLDER\n"
                 "  Writes a saved game the game loads: from a FEN (a file holding one, or the\n"
                 "  text itself) a set-up position; from a PGN the game after its moves, the\n"
                 "  last 64 of them as the game's record. Moves in ICCS coordinates, short\n"
                 "  algebraic (ranks 0-9 or 1-10), WXF (C2.5) or Chinese (炮二平五), in UTF-8 or\n"
                 "  GBK. Of a file of many games, --game N takes game N (else the first) and\n"
                 "  --all writes each into FOLDER, named after its players and date. Reads a\n"
                 "  file of at most 16 MB, each game in it up to 1 MB; OUT.gam may not be the\n"
                 "  input file.\n");
    return to == stdout ? 0 : 2;
}

// A path or argument as the messages show it: control bytes escaped.
std::string shown(const std::string& text)
{
    return interop::printable(text);
}

// The day a file was last written, as PGN writes dates.
std::string fileDate(const std::filesystem::path& path)
{
    std::error_code error;
    const auto written = std::filesystem::last_write_time(path, error);
    if (error) return "????.??.??";
    // The file clock and the system clock differ by a fixed offset.
    const auto system = std::chrono::time_point_cast<std::chrono::system_clock::duration>(
        written - std::filesystem::file_time_type::clock::now() + std::chrono::system_clock::now());
    const std::time_t time = std::chrono::system_clock::to_time_t(system);
    std::tm parts{};
    localtime_r(&time, &parts);
    char text[16];
    std::strftime(text, sizeof text, "%Y.%m.%d", &parts);
    return text;
}

}  // namespace

int runExport(const Arguments& args)
{
    std::string path;
    bool fenOnly = false;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") return exportUsage(stdout);
        if (arg == "--fen") {
            fenOnly = true;
        } else if (path.empty() && !arg.starts_with("--")) {
            path = arg;
        } else {
            std::fprintf(stderr, "torvex-cli export: unexpected '%s'\n", arg.c_str());
            return exportUsage(stderr);
        }
    }
    if (path.empty()) return exportUsage(stderr);

    const GameFileContents contents = readGameFile(path);
    if (contents.result != GameFileResult::Loaded) {
        std::fprintf(stderr, "torvex-cli export: %s: %s\n", shown(path).c_str(),
                     std::string(gameFileMessage(contents.result)).c_str());
        return 1;
    }
    if (fenOnly) {
        std::printf("%s\n", interop::positionFen(*contents.game).c_str());
        return 0;
    }
    interop::PgnTags tags;
    tags.date = fileDate(path);
    tags.site = std::filesystem::path(path).filename().string();
    std::string reason;
    const std::string pgn = interop::exportPgn(*contents.game, tags, reason);
    if (pgn.empty()) {
        std::fprintf(stderr, "torvex-cli export: %s: %s\n", shown(path).c_str(), reason.c_str());
        return 1;
    }
    std::fputs(pgn.c_str(), stdout);
    return 0;
}

int runImport(const Arguments& args)
{
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h")) return importUsage(stdout);
    ImportRequest request;
    if (std::string error; !readImportRequest(args, request, error)) {
        std::fprintf(stderr, "torvex-cli import: %s\n", error.c_str());
        return importUsage(stderr);
    }
    const std::string& source = request.source;
    const std::filesystem::path out = request.out;

    // A regular file (or a link to one), opened without waiting on a pipe, of
    // at most MaxRecordFileBytes, as the game reads one; each game in it is
    // then read up to MaxImportBytes.
    std::string text;
    std::string reason;
    struct stat input {};
    const interop::RecordRead read = interop::readRecordFile(
        AT_FDCWD, source, interop::RecordLinks::Follow, interop::MaxRecordFileBytes, text, input, reason);
    if (read == interop::RecordRead::Refused || read == interop::RecordRead::TooLarge) {
        std::fprintf(stderr, "torvex-cli import: %s: %s; nothing was written\n", shown(source).c_str(),
                     reason.c_str());
        return 1;
    }
    if (read == interop::RecordRead::Missing) {
        // Not a file: the argument itself may be a FEN.
        if (!interop::looksLikeFen(source)) {
            std::fprintf(stderr, "torvex-cli import: %s: no such file (and not a FEN); nothing was written\n",
                         shown(source).c_str());
            return 1;
        }
        text = source;
    }
    // Writing the game over the file it came from would lose that file.
    if (struct stat output{}; read == interop::RecordRead::Read && ::stat(out.c_str(), &output) == 0 &&
                              output.st_dev == input.st_dev && output.st_ino == input.st_ino) {
        std::fprintf(stderr, "torvex-cli import: %s: is the input file itself; nothing was written\n",
                     shown(out.string()).c_str());
        return 1;
    }

    const interop::RecordGames record = interop::splitRecordText(text);
    const std::vector<std::string_view>& games = record.games;
    if (!request.allFolder.empty()) {
        if (read != interop::RecordRead::Read || record.isFen) {
            std::fprintf(
                stderr,
                "torvex-cli import: %s: a FEN is one position, not games for --all; nothing was written\n",
                shown(source).c_str());
            return 1;
        }
        return importAllGames(games, source, request.allFolder);
    }
    const std::size_t chosen = request.game > 0 ? static_cast<std::size_t>(request.game) : 1;
    if (chosen > games.size()) {
        std::fprintf(stderr,
                     "torvex-cli import: %s holds %zu game%s, so there is no game %zu; nothing was written\n",
                     shown(source).c_str(), games.size(), games.size() == 1 ? "" : "s", chosen);
        return 1;
    }
    SavedGame game;
    interop::ImportNotes notes;
    if (!interop::importRecordGame(record, chosen, game, reason, &notes)) {
        std::fprintf(stderr, "torvex-cli import: %s: %s; nothing was written\n", shown(source).c_str(),
                     reason.c_str());
        return 1;
    }
    const GameFileResult saved = saveGameFile(out, writeGame(game));
    if (saved != GameFileResult::Saved) {
        std::fprintf(stderr, "torvex-cli import: %s: %s\n", shown(out.string()).c_str(),
                     std::string(gameFileMessage(saved)).c_str());
        return 1;
    }
    if (notes.kept < notes.moves)
        std::fprintf(
            stderr,
            "torvex-cli import: kept the last %zu of %zu moves (the older ones are in the position)\n",
            notes.kept, notes.moves);
    if (games.size() > 1 && request.game == 0)
        std::fprintf(
            stderr,
            "torvex-cli import: %s holds %zu games; imported game 1 (--game N imports another, --all "
            "FOLDER all of them)\n",
            source.c_str(), games.size());
    return 0;
}

}  // namespace torvex::cli
