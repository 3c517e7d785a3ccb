// The view's "&Load" (32881) and "&Save as" (32882) commands: a game read
// from or written to the path the file browser answered with, and the
// outcome told in the game's message box.
#pragma once

#include <QString>

namespace torvex {

class CGameFileDlg;
class CTORVEXView;

// Writes the game to the device path (lower case, ".gam" added unless it
// ends in ".gam" already) and shows "The game has been saved" or "Can't
// create file". In setup mode only the position is saved: no record and a
// zero clock.
void runSaveCommand(CTORVEXView& view, const QString& chosenPath);

// Reads the game at the device path and, only when the whole file is a
// playable game, puts it on the board: board, record, sides, state of
// play, clock and difficulty. The computer starts at once when it is to
// move; when the human is to move and has no legal move, the game ends as
// it does after a move that leaves no reply. Otherwise "Can't open this
// file" or "Invalid file type", with the game as it was.
void runLoadCommand(CTORVEXView& view, const QString& chosenPath);

// How many load commands so far showed "Can't open this file" or "Invalid
// file type" and left the game as it was.
int refusedLoadCount();

// Both commands with the path from the browser's chosenPath.
void runSaveCommand(CTORVEXView& view, const CGameFileDlg& fileDialog);
void runLoadCommand(CTORVEXView& view, const CGameFileDlg& fileDialog);

// Puts both commands in the view's command table, reading the path from
// fileDialog, which must outlive the view.
void registerGameFileCommands(const CGameFileDlg& fileDialog);

}  // namespace torvex
