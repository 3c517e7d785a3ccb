// Setting up a position by hand on the board: the board cleared to the two
// kings, pieces added from a stock through the piece palette and moved under
// the placement rules, then played, saved, or dropped for the game before.
#pragma once

#include "app/board_painter.h"
#include "app/torvex_view.h"
#include "engine/game_state.h"
#include "savegame/saved_game.h"

namespace torvex {

// What the stock holds on entry, by pieceIndex: as many of a kind as a side
// starts with, and no king, since both kings are already on the board.
constexpr int initialPieceStock(int index)
{
    const PieceKind kind = kindOfPieceIndex(index);
    return kind == King ? 0 : StartingPiecesOfKind[kind];
}
static_assert(initialPieceStock(pieceIndex(Pawn, Dark)) == 5 &&
              initialPieceStock(pieceIndex(Rook, Light)) == 2 &&
              initialPieceStock(pieceIndex(King, Light)) == 0);

// The menu's "Posture": toolbar in setup labels, the board cleared to the
// two kings, the stock filled, nothing selected. The record is kept and the
// clock stays paused.
void EnterSetupMode(CTORVEXView& view);

// A tap down on the board while setting up: selects a piece or moves the
// selected one to an empty square that accepts it.
void SetupTapDown(CTORVEXView& view, int x, int y);

// A toolbar button let go while setting up: "Save", "Play", "Del", "Show",
// "Back".
void SetupButtonUp(CTORVEXView& view, ToolbarButton button);

}  // namespace torvex
