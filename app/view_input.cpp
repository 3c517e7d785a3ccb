// Stylus input on the board screen: selecting and moving pieces, and the
// five toolbar buttons, which act on tap up.
#include "app/board_screen_globals.h"
#include "app/menu_commands.h"
#include "app/setup_mode.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"

namespace torvex {

const platform::Rect& toolbarButtonRect(const BoardPainter& painter, int button)
{
    switch (button) {
        case MenuButton:
            return painter.menuButtonRect;
        case UndoButton:
            return painter.undoButtonRect;
        case HistoryButton:
            return painter.historyButtonRect;
        case ReplayButton:
            return painter.replayButtonRect;
        default:
            return painter.exitButtonRect;
    }
}

int toolbarButtonAt(const BoardPainter& painter, platform::Point point)
{
    for (int button = MenuButton; button <= ExitButton; ++button)
        if (toolbarButtonRect(painter, button).contains(point)) return button;
    return -1;
}

void CTORVEXView::OnStylusDown(platform::Point point)
{
    if (Closing()) return;
    lastTapPoint = point;
    // A tap anywhere takes the hint off and then acts as it would.
    HideHint();
    const int button = toolbarButtonAt(boardPainter, point);
    if (button >= 0) {
        boardPainter.buttonPressed = true;
        invalidate(toolbarButtonRect(boardPainter, button));
        return;
    }
    if (boardMode == Setup) {
        SetupTapDown(*this, point.x, point.y);
        return;
    }
    HumanTap(point.x, point.y);
}

void CTORVEXView::HumanTap(int x, int y)
{
    GameState& game = Game();
    // The thread's last writes are seen once it reports itself ended.
    if (!boardPainter.IsOnBoard(x, y) || game.turnStatus.load() != TurnStatus::HumanToMove ||
        thinking->isRunning())
        return;
    const Square s = boardPainter.SquareAt(x, y);
    if (s < 0) return;

    if (game.boardSide[s] == game.sideToMove) {
        if (selectedSquare >= 0) {
            const Square previous = selectedSquare;
            selectedSquare = -1;
            RedrawSquare(previous);
        }
        selectedSquare = s;
        RedrawSquare(s);
        return;
    }
    if (selectedSquare < 0 || !isLegalHumanMove(game, selectedSquare, s)) return;

    const Square from = selectedSquare;
    const bool kingTaken = playMove(game, from, s, true);
    selectedSquare = -1;
    RedrawSquare(from);
    RedrawSquare(s);
    switchSides(game);

    if (kingTaken || !hasLegalMove(game)) {
        EndGameAfterHumanMove();
        return;
    }
    TurnAfterHumanMove();
}

void CTORVEXView::EndGameAfterHumanMove()
{
    EndGameWithoutReply();
}

void CTORVEXView::OnStylusUp()
{
    if (Closing()) return;
    // The press point decides: a press that slides off its button still acts.
    const int button = toolbarButtonAt(boardPainter, lastTapPoint);
    if (button < 0) return;
    boardPainter.buttonPressed = false;
    invalidate(toolbarButtonRect(boardPainter, button));
    PressToolbarButton(static_cast<ToolbarButton>(button));
}

void CTORVEXView::PressToolbarButton(ToolbarButton button)
{
    // While a replayed move waits for its tick, only "Exit" acts: the replay
    // needs the board and the record as the take-back left them.
    if (replayWaiting && button != ExitButton) return;
    if (boardMode == Setup) {
        SetupButtonUp(*this, button);
        return;
    }
    switch (button) {
        case MenuButton:
            MenuOrHistory(RequestedPanel::Menu);
            break;
        case UndoButton:
            UndoTwoMoves();
            break;
        case HistoryButton:
            if (Game().recordCount >= 1) MenuOrHistory(RequestedPanel::RecordPanel);
            break;
        case ReplayButton:
            ReplayLastMove();
            break;
        case ExitButton:
            Exit();
            break;
    }
}

void CTORVEXView::MenuOrHistory(RequestedPanel panel)
{
    clocksPaused = true;
    panelToOpen = panel;
    if (panel == RequestedPanel::Menu) TakeMenuSnapshot();
    // While the computer thinks, or a hint is searched, the thread stops and
    // opens the popup itself; when no thread will answer any more the view
    // opens it at once.
    if ((Game().turnStatus.load() == TurnStatus::ComputerToMove || thinking->isRunning()) &&
        thinking->requestPanel())
        return;
    send(platform::WM_OPEN_PANEL);
}

void CTORVEXView::UndoTwoMoves()
{
    GameState& game = Game();
    if (game.turnStatus.load() == TurnStatus::ComputerToMove || thinking->isRunning() || game.recordCount < 2)
        return;
    for (int i = 0; i < 2; ++i) {
        Square from = -1;
        Square to = -1;
        if (!takeBack(game, from, to)) return;
        RedrawSquare(from);
        RedrawSquare(to);
    }
}

void CTORVEXView::ReplayLastMove()
{
    GameState& game = Game();
    if (game.turnStatus.load() == TurnStatus::ComputerToMove || thinking->isRunning()) return;
    Square from = -1;
    Square to = -1;
    if (!takeBack(game, from, to)) return;
    RedrawSquare(from);
    RedrawSquare(to);

    // The position before the move stays on screen until the next tick.
    replayWaiting = true;
    replayFrom = from;
    replayTo = to;
    timerTicks = 0;
    while (timerTicks < 1) {
        // Ending the program inside the wait: leave without touching the game.
        if (!PumpOneMessage() || Closing()) return;
    }
    replayWaiting = false;

    playMove(game, from, to, false);
    RedrawSquare(from);
    RedrawSquare(to);
    switchSides(game);
}

bool CTORVEXView::OnKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (Closing()) return false;
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    // Quitting keeps the game from setup mode too, as the close button does.
    if (control && key == Qt::Key_Q) {
        if (boardMode == Setup)
            Exit();
        else
            PressToolbarButton(ExitButton);
        return true;
    }
    // The menu; from setup mode "Back", which opens it over the game from before.
    if (plain && key == Qt::Key_Escape) {
        PressToolbarButton(boardMode == Setup ? ExitButton : MenuButton);
        return true;
    }
    if (boardMode == Setup) return false;
    if (control && key == Qt::Key_Z) {
        PressToolbarButton(UndoButton);
        return true;
    }
    if (plain && key == Qt::Key_H) {
        AskForHint();
        return true;
    }
    int item = -1;
    if (control && key == Qt::Key_N) item = NewGameItem;
    if (control && key == Qt::Key_O) item = LoadGameItem;
    if (control && key == Qt::Key_S) item = SaveGameItem;
    if (plain && key == Qt::Key_F1) item = AboutItem;
    if (item < 0) return false;
    // "Menu", then the item: the menu takes the item when it opens. While a
    // replay waits "Menu" does nothing, and so does the key.
    if (replayWaiting) return true;
    pendingMenuItem = item;
    PressToolbarButton(MenuButton);
    return true;
}

void CTORVEXView::FinishHeldBackReplay()
{
    if (!replayWaiting) return;
    replayWaiting = false;
    GameState& game = Game();
    // Silently: the program is ending.
    const std::int32_t sound = game.soundOn;
    game.soundOn = 0;
    playMove(game, replayFrom, replayTo, false);
    switchSides(game);
    game.soundOn = sound;
}

void CTORVEXView::Exit()
{
    if (mainFrameWindow) mainFrameWindow->send(platform::MsgCommand, platform::makeCommand(CommandExit, 0));
}

}  // namespace torvex
