#include "app/player_state.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <sstream>
#include <vector>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "app/board_painter.h"
#include "app/player_settings.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "savegame/game_file.h"
#include "savegame/game_text.h"

namespace torvex {

namespace {

bool remembering = false;
bool keeping = false;
// The kept game as last written, without its clock: what "changed" compares.
std::string lastKeptPosition;

// A kept file is a few kilobytes; anything far larger is not one.
constexpr qint64 MaxKeptFileBytes = 1 << 20;
constexpr std::string_view KeptWord = "\nkept ";

// What the kept game holds besides its ".gam" text.
struct KeptExtras {
    int gameMode = HumanFirst;
    std::int32_t moveSeconds = 0;
    std::vector<PlyEntry> plies;
};

std::filesystem::path desktopPath(const QString& file)
{
    return std::filesystem::path(QFile::encodeName(file).toStdString());
}

GameClock clockOnScreen()
{
    return {boardPainter.clockHours, boardPainter.clockMinutes, boardPainter.clockSeconds};
}

std::string keptText(const CTORVEXView& view, const GameClock& clock, std::int32_t moveSeconds)
{
    const GameState& game = view.Game();
    SavedGame saved = savedGameOf(game, clock, searchDepth, SaveSource::Play);
    if (view.boardMode == Setup) {
        // The board being set up is not the game: the menu snapshot holds the paused one.
        std::copy(std::begin(view.savedKinds), std::end(view.savedKinds), saved.boardKind);
        std::copy(std::begin(view.savedSides), std::end(view.savedSides), saved.boardSide);
        saved.sideToMove = static_cast<std::int16_t>(view.savedSideToMove);
        saved.otherSide = static_cast<std::int16_t>(view.savedOtherSide);
        saved.turnStatus = static_cast<std::int16_t>(view.savedStatus);
    }
    std::string text = writeGame(saved);
    const int plies = std::clamp<int>(game.gamePlyCount, 0, PlyCapacity);
    text += std::string(KeptWord) + std::to_string(KeptGameFormat) + ' ' + std::to_string(view.gameMode) +
            ' ' + std::to_string(moveSeconds) + ' ' + std::to_string(plies);
    for (int i = 0; i < plies; ++i) {
        const PlyEntry& ply = game.plies[i];
        text += ' ' + std::to_string(ply.from) + ' ' + std::to_string(ply.to) + ' ' +
                std::to_string(ply.captured);
    }
    text += '\n';
    return text;
}

std::string positionKey(const CTORVEXView& view)
{
    return keptText(view, GameClock{}, 0);
}

// The kept line at the end of the text; false when it is missing, of another
// format, or holds a value out of range.
bool readKeptLine(const std::string& text, KeptExtras& extras)
{
    const std::size_t at = text.rfind(KeptWord);
    if (at == std::string::npos) return false;
    std::istringstream line(text.substr(at + KeptWord.size()));
    long long format = 0;
    long long mode = 0;
    long long seconds = 0;
    long long plies = 0;
    if (!(line >> format >> mode >> seconds >> plies)) return false;
    if (format != KeptGameFormat || mode < ComputerFirst || mode > TwoHumans || seconds < 0 ||
        seconds > std::numeric_limits<std::int32_t>::max() || plies < 0 || plies > PlyCapacity)
        return false;
    extras.gameMode = static_cast<int>(mode);
    extras.moveSeconds = static_cast<std::int32_t>(seconds);
    extras.plies.clear();
    for (long long i = 0; i < plies; ++i) {
        long long from = 0;
        long long to = 0;
        long long captured = 0;
        if (!(line >> from >> to >> captured)) return false;
        if (from < 0 || from >= BoardSquares || to < 0 || to >= BoardSquares || captured < 0 ||
            captured > Empty)
            return false;
        extras.plies.push_back({static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
                                static_cast<PieceKind>(captured)});
    }
    std::string rest;
    return !(line >> rest);
}

}  // namespace

void setRememberingSettings(bool on)
{
    remembering = on;
}

bool rememberingSettings()
{
    return remembering;
}

void setKeepingGame(bool on)
{
    keeping = on;
    lastKeptPosition.clear();
}

bool keepingGame()
{
    return keeping;
}

void rememberSettingsNow(const CTORVEXView& view)
{
    if (!remembering) return;
    // The game itself is unharmed when the file cannot be written; the player is told where.
    if (!writePlayerSettings(currentPlayerSettings(view)))
        std::fprintf(stderr, "torvex: cannot save the settings in %s\n", qPrintable(playerSettingsFile()));
}

QString keptGameFile()
{
    QString data = qEnvironmentVariable("XDG_DATA_HOME");
    if (data.isEmpty()) data = QDir::homePath() + QStringLiteral("/.local/share");
    return QDir::cleanPath(data + QStringLiteral("/torvex/kept.gam"));
}

std::string keptGameText(const CTORVEXView& view)
{
    return keptText(view, clockOnScreen(), view.Game().moveSeconds.load());
}

bool keepGame(const CTORVEXView& view)
{
    const QString file = keptGameFile();
    if (!QDir().mkpath(QFileInfo(file).absolutePath())) return false;
    if (saveGameFile(desktopPath(file), keptGameText(view)) != GameFileResult::Saved) return false;
    lastKeptPosition = positionKey(view);
    return true;
}

void keepGameIfChanged(const CTORVEXView& view)
{
    if (!keeping || !view.GameSettled()) return;
    if (positionKey(view) == lastKeptPosition) return;
    keepGame(view);
}

bool restoreKeptGame(CTORVEXView& view)
{
    const QString file = keptGameFile();
    // Only a regular file: a pipe or a device is never opened, so never waited on.
    if (!QFileInfo(file).isFile()) return false;
    const GameFileContents contents = readGameFile(desktopPath(file));
    if (contents.result != GameFileResult::Loaded || !contents.game) return false;
    QFile kept(file);
    if (!kept.open(QIODevice::ReadOnly)) return false;
    KeptExtras extras;
    if (!readKeptLine(kept.read(MaxKeptFileBytes).toStdString(), extras)) return false;

    const SavedGame& saved = *contents.game;
    view.PutSavedGame(saved);
    GameState& game = view.Game();
    game.gamePlyCount = static_cast<std::int16_t>(extras.plies.size());
    std::copy(extras.plies.begin(), extras.plies.end(), game.plies);
    game.moveSeconds = extras.moveSeconds;
    view.gameMode = static_cast<std::int8_t>(extras.gameMode);
    view.boardMode = Play;
    boardPainter.toolbarMode = Play;
    lastKeptPosition = positionKey(view);
    return true;
}

}  // namespace torvex
