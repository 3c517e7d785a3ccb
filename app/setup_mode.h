// Setting up a position by hand on the board: the board cleared to the two
// kings, pieces added from a stock through the piece palette and moved under
// the placement rules, then played, saved, or dropped for the game before.
#pragma once

#include "app/torvex_view.h"
#include "engine/game_state.h"

namespace torvex {

// Pieces of one side and kind, as the stock, the palette and the piece
// pictures count them: Light's pawn to king 0..6, Dark's 7..13.
inline constexpr int PieceStockEntries = 14;
constexpr int pieceStockIndex(PieceKind kind, Side side)
{
    return kind + 7 * (1 - side);
}
static_assert(pieceStockIndex(Pawn, Light) == 0 && pieceStockIndex(King, Light) == 6 &&
              pieceStockIndex(Pawn, Dark) == 7 && pieceStockIndex(King, Dark) == 13);

// What the stock holds on entry: five pawns and two of every other kind a
// side, and no king, since both kings are already on the board.
constexpr int initialPieceStock(int index)
{
    const int kind = index % 7;
    return kind == Pawn ? 5 : kind == King ? 0 : 2;
}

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
