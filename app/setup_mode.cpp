#include "app/setup_mode.h"

#include <algorithm>
#include <array>
#include <memory>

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

// The paused game behind setup, all but its board (which the menu snapshot
// keeps): record, ply history, sides, state of play, mode, level and clock.
class PausedGame {
public:
    explicit PausedGame(const CTORVEXView& view)
    {
        const GameState& game = view.Game();
        recordCount = game.recordCount;
        std::copy(std::begin(game.record), std::end(game.record), std::begin(record));
        sideToMove = game.sideToMove;
        otherSide = game.otherSide;
        gamePlyCount = game.gamePlyCount;
        std::copy(std::begin(game.plies), std::end(game.plies), std::begin(plies));
        plyListLength = game.plyListLength;
        turnStatus = game.turnStatus.load();
        moveSeconds = game.moveSeconds.load();
        gameMode = view.gameMode;
        clocksPaused = view.clocksPaused;
        depth = searchDepth;
        clock = {boardPainter.clockHours, boardPainter.clockMinutes, boardPainter.clockSeconds};
    }

    void restore(CTORVEXView& view) const
    {
        GameState& game = view.Game();
        game.recordCount = recordCount;
        std::copy(std::begin(record), std::end(record), std::begin(game.record));
        game.sideToMove = sideToMove;
        game.otherSide = otherSide;
        game.gamePlyCount = gamePlyCount;
        std::copy(std::begin(plies), std::end(plies), std::begin(game.plies));
        game.plyListLength = plyListLength;
        game.turnStatus = turnStatus;
        game.moveSeconds = moveSeconds;
        view.gameMode = gameMode;
        view.clocksPaused = clocksPaused;
        searchDepth = depth;
        boardPainter.clockHours = clock[0];
        boardPainter.clockMinutes = clock[1];
        boardPainter.clockSeconds = clock[2];
    }

private:
    std::int16_t recordCount;
    MoveRecord record[RecordCapacity];
    std::int16_t sideToMove;
    std::int16_t otherSide;
    std::int16_t gamePlyCount;
    PlyEntry plies[PlyCapacity];
    std::int16_t plyListLength;
    TurnStatus turnStatus;
    std::int32_t moveSeconds;
    std::int8_t gameMode;
    bool clocksPaused;
    std::int16_t depth;
    std::array<int, 3> clock;
};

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
    const auto paused = std::make_unique<PausedGame>(view);
    SaveWithChosenSettings(view);
    paused->restore(view);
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
