// The player's choices kept from one run to the next: skin, move sound,
// difficulty and game mode, in a small per-user settings file.
#pragma once

#include <cstdint>
#include <optional>

#include <QString>

#include "uciengine/uci_engine.h"

namespace torvex {

class CTORVEXView;

struct PlayerSettings {
    int skin = 0;         // boardPainter's skin: 0 light wood, 1 dark wood
    int soundOn = 1;      // the move sound
    int searchDepth = 5;  // the difficulty: 3 "Easiest" to 6 "Hard", 7 to 9 the engine's levels
    int gameMode = 1;     // a GameMode; "Humn - Comp" unless chosen otherwise

    bool operator==(const PlayerSettings&) const = default;
};

// The settings file: $TORVEX_CONFIG_DIR/torvex.conf when that is set, else
// torvex/torvex.conf in Qt's per-user configuration folder (~/.config, or
// Qt's own test folder while QStandardPaths' test mode is on).
QString playerSettingsFile();

// The remembered settings, read afresh from the file at every call; a missing
// or unreadable file gives the defaults, and so does each value that is
// missing or not one the game knows. Only a regular file (or a link to one)
// is read, opened without waiting: anything else standing there gives the
// defaults and one line on standard error.
PlayerSettings readPlayerSettings();

// The hosted engine the file names, when it names one: `engine=PATH` (a
// path, or a name looked for in PATH), `engine-variant=NAME` (its
// UCI_Variant, "xiangqi" unless named) and `engine-ranks=auto|0-9|1-10` (how
// it numbers the ranks). Nothing when the file has none of the three keys, so
// the default engine stays; a value that cannot be used keeps that one's
// default and is said in one line on standard error.
std::optional<uci::EngineSettings> readEngineSettings();

// Replaces the file as a whole through the safe save of the game files
// (temporary file, flushed, renamed); through a link the file it points to
// is replaced and the link kept. The engine keys the file holds are written
// back as they stand. False when any step fails, with the old
// file byte for byte as it was; the first failure of a run also tells the
// player (see below).
bool writePlayerSettings(const PlayerSettings& settings);

// The game's word when the settings could not be written: its message box
// over the board screen, once per run however many writes fail, and only
// while the game runs its event loop (a write at start-up or at shut-down
// leaves it to the caller's line on standard error).
inline constexpr const char* SettingsNotSavedText = "The settings could not be saved";
// A new run (the tests start several in one process) may be told again.
void forgetSettingsNotSavedNotice();

// What the board screen uses now, and putting remembered values in place:
// the skin's pictures, the sound, the depth and the mode. A mode in which the
// computer moves first turns the new game over to Dark and the computer; the
// caller starts the thinking once the screen is shown.
PlayerSettings currentPlayerSettings(const CTORVEXView& view);
void applyPlayerSettings(const PlayerSettings& settings, CTORVEXView& view);

}  // namespace torvex
