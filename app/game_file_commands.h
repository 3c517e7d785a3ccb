// The view's "&Load" (32881) and "&Save as" (32882) commands: a game read
// from or written to the path the file browser answered with, and the
// outcome told in the game's message box.
#pragma once

#include <functional>

#include <QString>

#include "filebrowser/game_file_dialog.h"
#include "savegame/game_file_result.h"

namespace torvex {

class CTORVEXView;

// Runs the view's file browser in the given mode and answers true when the
// player chose a file; the browser's chosenPath then holds its path.
bool browseForGameFile(CTORVEXView& view, FileDialogMode mode);

// A stand-in for the browser (tests); an empty one restores the view's own.
using GameFileBrowser = std::function<bool(CTORVEXView& view, FileDialogMode mode)>;
void setGameFileBrowser(GameFileBrowser browser);

// Writes the game to the device path (lower case, ".gam" added unless it
// ends in ".gam" already) and shows "The game has been saved" or "Can't
// create file". In setup mode only the position is saved: no record and a
// zero clock. Answers the result shown.
GameFileResult runSaveCommand(CTORVEXView& view, const QString& chosenPath);

// Reads the game at the device path and, only when the whole file is a
// playable game, puts it on the board: board, record, sides, state of
// play, clock and difficulty. The computer starts at once when it is to
// move; when the human is to move and has no legal move, the game ends as
// it does after a move that leaves no reply. Otherwise "Can't open this
// file" or "Invalid file type", with the game as it was. Answers Loaded when
// the game is taken (at once, or once a running search has stopped), and
// otherwise the refusal shown.
// A path ending in ".pgn" (in any case) is a game record of another
// program: its first game is imported as `torvex-cli import` imports it,
// from a regular file of at most 16 MB, and then taken as a saved game
// would be. A game the import refuses is InvalidType with the importer's
// reason as the message ("Move 3 (Dark) 'C2.5': ..."), a file over the
// size CantOpen with "Can't open a file over 16 MB".
GameFileResult runLoadCommand(CTORVEXView& view, const QString& chosenPath);

// Both commands with the path from the browser's chosenPath, which the
// browser has already put through the name rule (gameSavePath).
GameFileResult runSaveCommand(CTORVEXView& view, const CGameFileDlg& fileDialog);
GameFileResult runLoadCommand(CTORVEXView& view, const CGameFileDlg& fileDialog);

}  // namespace torvex
