// What one run leaves to the next besides the ".gam" files: the player's
// settings, written whenever they are chosen, and the game in progress, kept
// whenever it changes and when the program ends, and brought back at the
// next start exactly as it was.
#pragma once

#include <string>

#include <QString>

namespace torvex {

class CTORVEXView;

// Whether this run writes the settings when they are chosen and keeps the
// game. The game's own start-up turns both on; both are off again once the
// application has shut down, so a test chooses for itself.
void setRememberingSettings(bool on);
bool rememberingSettings();
void setKeepingGame(bool on);
bool keepingGame();

// Writes the settings the board screen uses now, when this run remembers
// them; a file that cannot be written is named in one line on stderr.
void rememberSettingsNow(const CTORVEXView& view);

// kept.gam in torvex/ of the per-user data folder ($XDG_DATA_HOME, else
// ~/.local/share), beside the device folder.
QString keptGameFile();

// The number of the line the kept game adds after its ".gam" text; a file
// with another number is not this program's and is left alone.
inline constexpr int KeptGameFormat = 1;

// The ".gam" text of the game in progress (in setup mode, of the game paused
// behind it: its board is the menu snapshot's), then one line with what a
// ".gam" does not hold:
//     kept FORMAT MODE MOVESECONDS PLIES FROM TO CAPTURED ...
// the game mode, the seconds of the move being played, and the plies the
// repetition rule looks back on.
std::string keptGameText(const CTORVEXView& view);

// Writes the kept game through the safe save of ".gam" files (a temporary
// file, flushed, then renamed over the old one); false when it cannot.
bool keepGame(const CTORVEXView& view);

// Keeps the game when this run keeps it, when the game is whole on the board
// (see CTORVEXView::GameSettled) and when it changed since it was last kept;
// the clock running on is no change.
void keepGameIfChanged(const CTORVEXView& view);

// Puts the kept game on the board: board, record, plies, sides, state of
// play, clock, difficulty and game mode, with a finished game's clock
// stopped. A missing, damaged or unreadable file, or one of another format,
// changes nothing and answers false. The caller starts the computer's turn.
bool restoreKeptGame(CTORVEXView& view);

}  // namespace torvex
