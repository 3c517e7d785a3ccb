// The game record panel: the game's moves in the short notation, two to a
// row, and "Undo", which takes back every move from the selected row on.
#pragma once

#include <cstdint>

#include <QString>

#include "engine/game_state.h"
#include "platform/dialog.h"
#include "platform/window.h"

namespace torvex {

class CSkinListCtrl;

inline constexpr int RecordListId = 1003;
inline constexpr int RecordUndoButtonId = 1030;
inline constexpr int RecordCloseButtonId = 1031;
inline constexpr int RecordColumnWidth = 80;

std::intptr_t RecordPanelProc(platform::Window& dialog, const platform::Message& message);

// The text of one recorded move, such as "C2-5(4s)": piece letter, file it
// left, then the file it reached or the rows it went, and its seconds. Files
// and rows count from the mover's own side. A move of a damaged kind has no
// text of its own and shows `previous` again.
QString moveNotation(const MoveRecord& move, const QString& previous);

// The panel's dialog layout.
platform::DialogTemplate recordPanelTemplate();

// Registers the panel and its template with the board screen.
void registerRecordPanel();

// The one skinned list of the panel, attached anew at every opening.
CSkinListCtrl& RecordList();

}  // namespace torvex
