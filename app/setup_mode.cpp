#include "app/setup_mode.h"

#include <algorithm>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/game_file_commands.h"
#include "app/panel_table.h"
#include "engine/search.h"
#include "engine/setup_rules.h"
#include "platform/message_loop.h"

namespace torvex {

namespace {

void deselect(CTORVEXView& view)
{
    if (view.selectedSquare < 0) return;
    const Square previous = view.selectedSquare;
    view.selectedSquare = -1;
    view.RedrawSquare(previous);
}

// The settings dialog checks the position and applies level and mode to the
// game without starting play; only a confirmed, accepted position goes on
// to the browser and the "Save as" command.
void SaveWithChosenSettings(CTORVEXView& view)
{
    view.applyStartsGame = false;
    settingsCancelled = true;
    openPanel(GameSettingsTemplate, nullptr);
    view.applyStartsGame = true;
    if (settingsCancelled || platform::quitRequested()) return;
    if (!browseForGameFile(view, FileDialogMode::Save) || platform::quitRequested()) return;
    runSaveCommand(view, view.fileDialog);
}

// "Save": the file gets the chosen settings, but they are the saved
// position's only; the paused game, which "Back" returns to, keeps its own.
void SaveSetUpPosition(CTORVEXView& view)
{
    view.WithPausedGameKept([&view] { SaveWithChosenSettings(view); });
}

// "Play": the settings dialog starts the game from the board when the
// position passes, and otherwise reports it and leaves setup as it was.
void PlaySetUpPosition()
{
    openPanel(GameSettingsTemplate, nullptr);
}

// "Del": the selected piece goes back to the stock; kings stay.
void RemoveSelectedPiece(CTORVEXView& view)
{
    const Square s = view.selectedSquare;
    if (s < 0) return;
    GameState& game = view.Game();
    if (game.boardKind[s] == King || game.boardKind[s] == Empty) return;
    ++view.pieceStock[pieceStockIndex(game.boardKind[s], game.boardSide[s])];
    game.boardKind[s] = Empty;
    game.boardSide[s] = NoSide;
    view.selectedSquare = -1;
    view.RedrawSquare(s);
}

// "Show": the palette takes a piece from the stock; it goes on the first
// empty square that accepts it. A piece that finds no square goes back to
// the stock, so nothing is ever lost.
void AddPieceFromPalette(CTORVEXView& view)
{
    // A palette that closes without a tap leaves no earlier pick behind.
    view.pickedKind = Empty;
    view.pickedSide = NoSide;
    openPanel(PiecePaletteTemplate, &view);
    const auto kind = static_cast<PieceKind>(view.pickedKind);
    const auto side = static_cast<Side>(view.pickedSide);
    view.pickedKind = Empty;
    view.pickedSide = NoSide;
    if (kind >= Empty || side > Light || platform::quitRequested()) return;

    GameState& game = view.Game();
    for (Square s = 0; s < BoardSquares; ++s) {
        if (game.boardKind[s] != Empty || !canPlace(kind, side, s)) continue;
        game.boardKind[s] = kind;
        game.boardSide[s] = side;
        view.RedrawSquare(s);
        return;
    }
    ++view.pieceStock[pieceStockIndex(kind, side)];
}

// "Back": the position from before setup returns and the menu opens over
// it; its resume step brings back the sides to move and the state of play.
void LeaveSetupMode(CTORVEXView& view)
{
    view.boardMode = Play;
    boardPainter.toolbarMode = Play;
    // A setup selection means nothing on the restored board.
    view.selectedSquare = -1;
    GameState& game = view.Game();
    for (int i = 0; i < BoardSquares; ++i) {
        game.boardKind[i] = view.savedKinds[i];
        game.boardSide[i] = view.savedSides[i];
    }
    view.invalidate();
    openPanel(MenuScreenTemplate, &view);
}

}  // namespace

void EnterSetupMode(CTORVEXView& view)
{
    boardPainter.toolbarMode = Setup;
    clearBoardForSetup(view.Game());
    view.invalidate();
    for (int i = 0; i < PieceStockEntries; ++i) view.pieceStock[i] = initialPieceStock(i);
    view.boardMode = Setup;
    view.selectedSquare = -1;
}

void SetupTapDown(CTORVEXView& view, int x, int y)
{
    if (!boardPainter.IsOnBoard(x, y)) return;
    const Square s = boardPainter.SquareAt(x, y);
    if (s < 0 || s >= BoardSquares) return;
    GameState& game = view.Game();

    // Any piece, of either side, takes the selection.
    if (game.boardKind[s] != Empty) {
        if (view.selectedSquare != s) deselect(view);
        view.selectedSquare = s;
        view.RedrawSquare(s);
        return;
    }

    // An empty square takes the selected piece if the piece may stand there;
    // the moved piece stays selected.
    const Square f = view.selectedSquare;
    if (f < 0 || !canPlace(game.boardKind[f], game.boardSide[f], s)) return;
    game.boardKind[s] = game.boardKind[f];
    game.boardSide[s] = game.boardSide[f];
    game.boardKind[f] = Empty;
    game.boardSide[f] = NoSide;
    view.selectedSquare = s;
    view.RedrawSquare(f);
    view.RedrawSquare(s);
}

void SetupButtonUp(CTORVEXView& view, ToolbarButton button)
{
    switch (button) {
        case MenuButton:
            SaveSetUpPosition(view);
            break;
        case UndoButton:
            PlaySetUpPosition();
            break;
        case HistoryButton:
            RemoveSelectedPiece(view);
            break;
        case ReplayButton:
            AddPieceFromPalette(view);
            break;
        case ExitButton:
            LeaveSetupMode(view);
            break;
    }
}

}  // namespace torvex
