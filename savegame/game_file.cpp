#include "game_file.h"

#include <fstream>
#include <string>
#include <system_error>

#include "savegame/game_text.h"

namespace torvex {

namespace {

// A saved game is a few kilobytes at most; reading stops here so that a
// huge file picked by mistake is refused instead of filling memory.
constexpr std::size_t MaxGameFileBytes = 1 << 20;

std::filesystem::path partialPathFor(const std::filesystem::path& path)
{
    std::filesystem::path partial = path;
    partial += ".part";
    return partial;
}

bool writeWholeFile(const std::filesystem::path& path, std::string_view text)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) return false;
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();  // flushes; a failed flush or close sets the fail bit
    return !out.fail();
}

}  // namespace

GameFileResult saveGameFile(const std::filesystem::path& path, std::string_view text)
{
    const std::filesystem::path partial = partialPathFor(path);
    std::error_code error;
    if (!writeWholeFile(partial, text)) {
        std::filesystem::remove(partial, error);
        return GameFileResult::CantCreate;
    }
    std::filesystem::rename(partial, path, error);
    if (error) {
        std::filesystem::remove(partial, error);
        return GameFileResult::CantCreate;
    }
    return GameFileResult::Saved;
}

GameFileResult saveGame(const std::filesystem::path& path, const GameState& state, const GameClock& clock,
                        std::int16_t searchDepth, SaveSource source)
{
    return saveGameFile(path, writeGame(state, clock, searchDepth, source));
}

GameFileContents readGameFile(const std::filesystem::path& path)
{
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) return {GameFileResult::CantOpen, std::nullopt};
    std::ifstream in(path, std::ios::binary);
    if (!in) return {GameFileResult::CantOpen, std::nullopt};

    std::string text(MaxGameFileBytes, '\0');
    in.read(text.data(), static_cast<std::streamsize>(text.size()));
    if (in.bad()) return {GameFileResult::CantOpen, std::nullopt};
    text.resize(static_cast<std::size_t>(in.gcount()));

    std::optional<SavedGame> game = readGame(text);
    if (!game) return {GameFileResult::InvalidType, std::nullopt};
    return {GameFileResult::Loaded, std::move(game)};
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
