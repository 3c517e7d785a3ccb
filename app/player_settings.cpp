#include "app/player_settings.h"

#include <cstddef>

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>
#include <QStandardPaths>

#include "app/board_painter.h"
#include "app/difficulty_commands.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "engine/setup_rules.h"

namespace torvex {

namespace {

// The words of the file, in the order of the values they stand for.
const char* const SkinWords[] = {"light wood", "dark wood"};
const char* const SoundWords[] = {"off", "on"};
const char* const GameModeWords[] = {"computer first", "human first", "two humans"};

constexpr const char* SkinKey = "game/skin";
constexpr const char* SoundKey = "game/sound";
constexpr const char* DifficultyKey = "game/difficulty";
constexpr const char* GameModeKey = "game/mode";

// The index of `word` in `words`, or `fallback` when it is none of them.
template <std::size_t N>
int indexOfWord(const QString& word, const char* const (&words)[N], int fallback)
{
    for (std::size_t i = 0; i < N; ++i)
        if (word.compare(QLatin1String(words[i]), Qt::CaseInsensitive) == 0) return static_cast<int>(i);
    return fallback;
}

int depthOfWord(const QString& word, int fallback)
{
    for (const DifficultyLevel& level : difficultyLevels)
        if (word.compare(QLatin1String(level.text), Qt::CaseInsensitive) == 0) return level.depth;
    return fallback;
}

const char* wordOfDepth(int depth)
{
    const int index = difficultyIndexOfDepth(depth);
    return difficultyLevels[index >= 0 ? index : difficultyIndexOfDepth(PlayerSettings{}.searchDepth)].text;
}

template <std::size_t N>
const char* wordAt(const char* const (&words)[N], int index, int fallback)
{
    const bool known = index >= 0 && static_cast<std::size_t>(index) < N;
    return words[static_cast<std::size_t>(known ? index : fallback)];
}

}  // namespace

QString playerSettingsFile()
{
    const QString configured = qEnvironmentVariable("TORVEX_CONFIG_DIR");
    const QString folder = !configured.isEmpty()
                               ? configured
                               : QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                                     QStringLiteral("/torvex");
    return QDir(folder).filePath(QStringLiteral("torvex.conf"));
}

PlayerSettings readPlayerSettings()
{
    const PlayerSettings defaults;
    PlayerSettings settings;
    const QSettings file(playerSettingsFile(), QSettings::IniFormat);
    if (file.status() == QSettings::AccessError) return defaults;
    const auto word = [&file](const char* key) {
        return file.value(QLatin1String(key)).toString().trimmed();
    };
    settings.skin = indexOfWord(word(SkinKey), SkinWords, defaults.skin);
    settings.soundOn = indexOfWord(word(SoundKey), SoundWords, defaults.soundOn);
    settings.searchDepth = depthOfWord(word(DifficultyKey), defaults.searchDepth);
    settings.gameMode = indexOfWord(word(GameModeKey), GameModeWords, defaults.gameMode);
    return settings;
}

bool writePlayerSettings(const PlayerSettings& settings)
{
    const PlayerSettings defaults;
    const QString path = playerSettingsFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    // Written by hand rather than through QSettings, which refuses to write over a file it could
    // not parse; the save file replaces the old one only once the new one is complete.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return false;
    const QString text = QStringLiteral("[game]\nskin=%1\nsound=%2\ndifficulty=%3\nmode=%4\n")
                             .arg(QLatin1String(wordAt(SkinWords, settings.skin, defaults.skin)),
                                  QLatin1String(wordAt(SoundWords, settings.soundOn != 0 ? 1 : 0, 1)),
                                  QLatin1String(wordOfDepth(settings.searchDepth)),
                                  QLatin1String(wordAt(GameModeWords, settings.gameMode, defaults.gameMode)));
    file.write(text.toUtf8());
    return file.commit();
}

PlayerSettings currentPlayerSettings(const CTORVEXView& view)
{
    PlayerSettings settings;
    settings.skin = boardPainter.skin;
    settings.soundOn = view.Game().soundOn != 0 ? 1 : 0;
    settings.searchDepth = searchDepth;
    settings.gameMode = view.gameMode;
    return settings;
}

void applyPlayerSettings(const PlayerSettings& settings, CTORVEXView& view)
{
    if (settings.skin != boardPainter.skin) boardPainter.SetSkin(settings.skin);
    GameState& game = view.Game();
    game.soundOn = settings.soundOn != 0 ? 1 : 0;
    if (difficultyIndexOfDepth(settings.searchDepth) >= 0)
        searchDepth = static_cast<std::int16_t>(settings.searchDepth);
    if (settings.gameMode < ComputerFirst || settings.gameMode > TwoHumans) return;
    view.gameMode = static_cast<std::int8_t>(settings.gameMode);
    if (view.gameMode == ComputerFirst) {
        newGame(game, true, true);
        game.turnStatus = TurnStatus::ComputerToMove;
    }
}

}  // namespace torvex
