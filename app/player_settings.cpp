#include "app/player_settings.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/difficulty_commands.h"
#include "app/hosted_engine.h"
#include "app/panel_table.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "engine/setup_rules.h"
#include "platform/message_loop.h"
#include "savegame/game_file.h"

namespace torvex {

namespace {

// The words of the file, in the order of the values they stand for.
const char* const SkinWords[] = {"light wood", "dark wood"};
const char* const SoundWords[] = {"off", "on"};
const char* const GameModeWords[] = {"computer first", "human first", "two humans"};

constexpr const char* SettingsGroup = "game";
constexpr const char* SkinKey = "skin";
constexpr const char* SoundKey = "sound";
constexpr const char* DifficultyKey = "difficulty";
constexpr const char* GameModeKey = "mode";

// The hosted engine the player names; written back as they stand, never
// added by the game.
constexpr const char* EngineProgramKey = "engine";
constexpr const char* EngineVariantKey = "engine-variant";
constexpr const char* EngineRanksKey = "engine-ranks";
const char* const EngineKeys[] = {EngineProgramKey, EngineVariantKey, EngineRanksKey};

// How engine-ranks names the engine's rank numbering, in RankStyle's order.
const char* const RankWords[] = {"auto", "0-9", "1-10"};

// The file is a few dozen bytes; a larger one is read only this far.
constexpr qsizetype MostSettingsBytes = 64 * 1024;

// Links followed from the settings file to the file it stands for.
constexpr int MostLinksFollowed = 40;

bool settingsNotSavedTold = false;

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
    for (const Difficulty& level : difficulties)
        if (word.compare(QLatin1String(level.name), Qt::CaseInsensitive) == 0) return level.depth;
    for (std::int16_t code = FirstEngineLevelCode; code <= LastEngineLevelCode; ++code)
        if (word.compare(QLatin1String(engineLevelOfCode(code)->name), Qt::CaseInsensitive) == 0) return code;
    return fallback;
}

const char* wordOfDepth(int depth)
{
    if (const uci::EngineLevel* level = engineLevelOfCode(depth)) return level->name;
    const int index = difficultyIndexOfDepth(depth);
    return difficulties[index >= 0 ? index : difficultyIndexOfDepth(PlayerSettings{}.searchDepth)].name;
}

template <std::size_t N>
const char* wordAt(const char* const (&words)[N], int index, int fallback)
{
    const bool known = index >= 0 && static_cast<std::size_t>(index) < N;
    return words[static_cast<std::size_t>(known ? index : fallback)];
}

// The values of one group of an INI-style text: "[group]" lines, then
// "key=value" lines; blanks around keys and values, a pair of quotes around a
// value, comment lines (";" or "#") and lines without "=" are passed over.
std::map<QString, QString> groupValues(const QByteArray& bytes, const QString& group)
{
    std::map<QString, QString> values;
    bool inGroup = false;
    for (const QByteArray& rawLine : bytes.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char(';')) || line.startsWith(QLatin1Char('#')))
            continue;
        if (line.startsWith(QLatin1Char('['))) {
            inGroup = line.endsWith(QLatin1Char(']')) && line.mid(1, line.size() - 2).trimmed() == group;
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (!inGroup || equals <= 0) continue;
        QString value = line.mid(equals + 1).trimmed();
        if (value.size() >= 2 && value.startsWith(QLatin1Char('"')) && value.endsWith(QLatin1Char('"')))
            value = value.mid(1, value.size() - 2).trimmed();
        values[line.left(equals).trimmed()] = value;
    }
    return values;
}

// The whole settings file, or nothing when there is none to read. Opened
// without waiting so that a pipe or a device of that name cannot hold the
// start up; then only a regular file is read. Anything but a missing file is
// said in one line, unless `quietly`.
std::optional<QByteArray> readSettingsBytes(const QString& path, bool quietly = false)
{
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno != ENOENT && !quietly)
            std::fprintf(stderr, "torvex: cannot read the settings in %s; using the defaults\n",
                         name.constData());
        return std::nullopt;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        if (!quietly)
            std::fprintf(stderr, "torvex: the settings file %s is not a regular file; using the defaults\n",
                         name.constData());
        return std::nullopt;
    }
    QByteArray bytes(MostSettingsBytes, '\0');
    qsizetype length = 0;
    while (length < bytes.size()) {
        const ssize_t got =
            ::read(fd, bytes.data() + length, static_cast<std::size_t>(bytes.size() - length));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        length += got;
    }
    ::close(fd);
    bytes.truncate(length);
    return bytes;
}

// The file a write of `path` replaces: `path` itself, or through links the
// file they lead to (which may not exist yet). Nothing when the links do not
// end.
std::optional<std::filesystem::path> fileBehindLinks(std::filesystem::path path)
{
    for (int followed = 0; followed <= MostLinksFollowed; ++followed) {
        std::error_code error;
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(path, error))) return path;
        const std::filesystem::path target = std::filesystem::read_symlink(path, error);
        if (error) return std::nullopt;
        path = target.is_absolute() ? target : path.parent_path() / target;
    }
    return std::nullopt;
}

// Said only from inside the running game's event loop, where a write follows
// something the player did: at start-up and at shut-down, outside the loop,
// a box could not be answered and the caller's line is all there is.
void tellSettingsNotSaved()
{
    const bool playing = QThread::currentThread()->loopLevel() > 0 && !platform::quitRequested();
    if (settingsNotSavedTold || !theView || !playing) return;
    settingsNotSavedTold = true;
    theView->messageText = SettingsNotSavedText;
    openPanel(MessageBoxTemplate, theView);
}

// The values of the game's group in the settings file; none when there is
// no file to read.
std::map<QString, QString> settingsValues(bool quietly = false)
{
    const std::optional<QByteArray> bytes = readSettingsBytes(playerSettingsFile(), quietly);
    if (!bytes) return {};
    return groupValues(*bytes, QLatin1String(SettingsGroup));
}

QString valueOf(const std::map<QString, QString>& values, const char* key)
{
    const auto found = values.find(QLatin1String(key));
    return found != values.end() ? found->second : QString();
}

// A variant name goes into a line to the engine: letters, digits, '-' and '_'.
bool isVariantName(const QString& name)
{
    if (name.isEmpty()) return false;
    for (const QChar c : name)
        if (c.unicode() > 127 || !(c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_')))
            return false;
    return true;
}

bool hasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f) return true;
    return false;
}

bool writeSettingsFile(const PlayerSettings& settings)
{
    const PlayerSettings defaults;
    const QString path = playerSettingsFile();
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) return false;
    const auto target = fileBehindLinks(std::filesystem::path(QFile::encodeName(path).toStdString()));
    if (!target) return false;
    QString text = QStringLiteral("[game]\nskin=%1\nsound=%2\ndifficulty=%3\nmode=%4\n")
                       .arg(QLatin1String(wordAt(SkinWords, settings.skin, defaults.skin)),
                            QLatin1String(wordAt(SoundWords, settings.soundOn != 0 ? 1 : 0, 1)),
                            QLatin1String(wordOfDepth(settings.searchDepth)),
                            QLatin1String(wordAt(GameModeWords, settings.gameMode, defaults.gameMode)));
    // The engine the player named by hand stays named. A file that cannot be
    // read is the write's failure to tell, not the read's.
    const std::map<QString, QString> values = settingsValues(true);
    for (const char* key : EngineKeys) {
        const QString value = valueOf(values, key);
        if (!value.isEmpty()) text += QLatin1String(key) + QLatin1Char('=') + value + QLatin1Char('\n');
    }
    // Only a regular file is replaced; every write, the flush and the rename
    // are checked, and the old file stays as it was unless all succeed.
    return saveGameFile(*target, text.toStdString()) == GameFileResult::Saved;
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
    // Read by hand at every call: a cache of the file could give back what
    // it held before the last write.
    const std::optional<QByteArray> bytes = readSettingsBytes(playerSettingsFile());
    if (!bytes) return defaults;
    const std::map<QString, QString> values = groupValues(*bytes, QLatin1String(SettingsGroup));
    const auto word = [&values](const char* key) { return valueOf(values, key); };
    settings.skin = indexOfWord(word(SkinKey), SkinWords, defaults.skin);
    settings.soundOn = indexOfWord(word(SoundKey), SoundWords, defaults.soundOn);
    settings.searchDepth = depthOfWord(word(DifficultyKey), defaults.searchDepth);
    settings.gameMode = indexOfWord(word(GameModeKey), GameModeWords, defaults.gameMode);
    return settings;
}

std::optional<uci::EngineSettings> readEngineSettings()
{
    const std::map<QString, QString> values = settingsValues();
    const QString program = valueOf(values, EngineProgramKey);
    const QString variant = valueOf(values, EngineVariantKey);
    const QString ranks = valueOf(values, EngineRanksKey);
    if (program.isEmpty() && variant.isEmpty() && ranks.isEmpty()) return std::nullopt;
    uci::EngineSettings settings;
    if (hasControlCharacter(program))
        std::fprintf(stderr, "torvex: the settings' engine= names no program; using the default engine\n");
    else
        settings.program = QFile::encodeName(program).toStdString();
    if (isVariantName(variant))
        settings.variant = variant.toStdString();
    else if (!variant.isEmpty())
        std::fprintf(stderr, "torvex: the settings' engine-variant= is no variant name; using %s\n",
                     settings.variant.c_str());
    const int style = indexOfWord(ranks, RankWords, -1);
    if (style >= 0)
        settings.ranks = static_cast<uci::RankStyle>(style);
    else if (!ranks.isEmpty())
        std::fprintf(stderr, "torvex: the settings' engine-ranks= is none of auto, 0-9, 1-10; using auto\n");
    return settings;
}

bool writePlayerSettings(const PlayerSettings& settings)
{
    if (writeSettingsFile(settings)) return true;
    tellSettingsNotSaved();
    return false;
}

void forgetSettingsNotSavedNotice()
{
    settingsNotSavedTold = false;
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
    if (difficultyIndexOfDepth(settings.searchDepth) >= 0 || isEngineLevel(settings.searchDepth))
        searchDepth = static_cast<std::int16_t>(settings.searchDepth);
    if (settings.gameMode < ComputerFirst || settings.gameMode > TwoHumans) return;
    view.gameMode = static_cast<GameMode>(settings.gameMode);
    if (view.gameMode == ComputerFirst) view.StartWithComputerToMove();
}

}  // namespace torvex
