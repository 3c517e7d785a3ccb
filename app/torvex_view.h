// The board screen's window: stylus input and the flow of play, the game
// clock's timer, the computer's turn and the popups it opens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "app/board_painter.h"
#include "engine/board_screen_link.h"
#include "engine/game_state.h"
#include "engine/thinking_thread.h"
#include "filebrowser/game_file_dialog.h"
#include "platform/window.h"

namespace torvex {

class CTORVEXDoc;
// The popup that "Menu" or "Hstr" asked for, opened once no search runs.
enum class RequestedPanel { Menu = 0, RecordPanel = 1 };

class CTORVEXView;
struct SavedGame;

// Who moves: the computer always has Dark, a human Light.
enum GameMode : std::int8_t { ComputerFirst = 0, HumanFirst = 1, TwoHumans = 2 };

// How the settings dialog starts a game.
struct GameStart {
    // The level's depth; 0 keeps searchDepth.
    std::int16_t depth = 0;
    GameMode mode = HumanFirst;
    // False: from the position set up on the board.
    bool fromStartingPosition = true;
};

// A finished game, also after take-backs: no one moves and its clock stands.
constexpr bool isGameOver(TurnStatus status)
{
    return status == TurnStatus::GameOver || status == TurnStatus::GameOverTakenBack;
}

// Toolbar buttons, left to right.
enum ToolbarButton : int { MenuButton = 0, UndoButton, HistoryButton, ReplayButton, ExitButton };

class CTORVEXView : public platform::Window {
public:
    explicit CTORVEXView(CTORVEXDoc& viewedDocument);
    ~CTORVEXView() override;

    CTORVEXDoc& GetDocument() const { return document; }
    GameState& Game() const;

    // Invalidates one square for the next paint.
    void RedrawSquare(Square square);
    void PlayWinSound();
    // Waits for one message and dispatches it; false once the program ends.
    bool PumpOneMessage();

    // The menu snapshot: board, sides to move and state of play.
    void TakeMenuSnapshot();

    // The game flow. Every start, resume and take-back of a game goes through
    // these operations (view_game_flow.cpp); apart from the engine, nothing
    // else writes the game's turnStatus.

    // The settings dialog's start: the position checked first (a refused one
    // changes nothing: "Illegal king's position" is shown and the answer is
    // false); then the clock from zero, play mode and nothing selected (when
    // applyStartsGame), the level (depth 0 keeps searchDepth), who moves
    // first, and the mode kept for the game. The computer's first move
    // starts at once when it is to move and applyStartsGame.
    bool StartGame(const GameStart& start);
    // A difficulty command: asks first, then, once no search is unwinding,
    // starts the starting position at that depth with the mode as it is.
    void ChooseDifficulty(std::int16_t depth);
    // A remembered "Comp - Humn" at program start: the starting position with
    // the computer to move; its move waits for HandTurnToComputer.
    void StartWithComputerToMove();
    // A saved game on the board as it was saved: position, record, state of
    // play, clock and level; nothing selected, the clocks running unless it
    // is over. The caller goes on with it (GoOnWithGame) or not.
    void PutSavedGame(const SavedGame& saved);
    // A game just put on the board goes on: the computer moves if it is to,
    // and a game the player cannot move in ends (EndGameIfNoReply).
    void GoOnWithGame();
    // Runs `reset` once no search runs; a search it stopped had left the
    // computer's turn open on a board that is gone, so the new game starts
    // with Light to move, whoever plays it.
    void ResetWhenIdle(std::function<void()> reset);

    // The popups' resume: play mode, the clocks running (a finished game's
    // stay), the marks refreshed, and the computer's move if it is its turn.
    void ResumePlay();
    // The menu's resume: the snapshot back on the board, with its sides and
    // state of play, then ResumePlay.
    void ResumeFromSnapshot();
    // Setup's "Save": runs `action` (the settings dialog and the save) on a
    // game of the set-up position, then puts the paused game back (all but
    // its board, which the menu snapshot keeps): record, ply history, sides,
    // state of play, mode, level and clock.
    void WithPausedGameKept(const std::function<void()>& action);

    // The record panel's "Undo": takes back the moves of `row` (two plies a
    // row, Dark's first) and of every row below it, newest first. With two
    // humans the next move is a human's whatever the rows held.
    void TakeBackToRow(int row);

    // The computer's move starts now, searched to searchDepth.
    void HandTurnToComputer();
    // After a human move that leaves a reply: the other human's turn, or the
    // computer's.
    void TurnAfterHumanMove();
    // The player is to move and has no legal move: the game ends.
    void EndGameIfNoReply();
    // The side to move has no reply: the game ends as it does after a move
    // that leaves none (the winner's message and sound, the board taking no
    // more moves, the clocks paused).
    void EndGameWithoutReply();

    // The hint: the best move of the player to move, searched like the
    // computer's turn at the current level, then marked for three seconds or
    // until the next tap. Nothing is played and the clock runs. Refused, as
    // "Undo" is, in setup mode, after the end and while the computer is to
    // move; false when refused.
    bool AskForHint();
    // The thinking thread found the hint's move.
    void ShowHint(Square from, Square to);
    // Takes the hint's marks off the board.
    void HideHint();
    bool HintShown() const { return hintFrom >= 0; }

    bool ThinkingRunning() const { return thinking->isRunning(); }
    // Stops a search in progress and waits for its thread, serving the UI.
    void StopThinking();

    // Whether the game on the board is whole: no search owns it, no replay
    // holds its last move back, and no setup "Save" has it on loan.
    bool GameSettled() const { return !thinking->isRunning() && !replayWaiting && applyStartsGame; }
    // A replay that the end of the program cut short puts its move back.
    void FinishHeldBackReplay();

    // The last move's points and the king in check as the board shows them
    // now; none in setup mode.
    BoardMarks CurrentMarks() const;
    // Repaints the points whose marks changed since the last call.
    void RefreshMarks();

    // Ends a pause: the clocks run again, unless the game is over, whose
    // clock stays where it stopped.
    void ResumeClocks();

    BoardMode boardMode = Play;
    // The setup stock, by pieceIndex.
    int pieceStock[PieceIndexCount]{};
    TurnStatus savedStatus = TurnStatus::HumanToMove;
    bool clocksPaused = false;
    RequestedPanel panelToOpen = RequestedPanel::Menu;
    int savedOtherSide = 0;
    int savedSideToMove = 0;
    Side savedSides[BoardSquares]{};
    PieceKind savedKinds[BoardSquares]{};
    std::int16_t selectedSquare = -1;
    std::int16_t pickedSide = NoSide;
    std::int16_t pickedKind = Empty;
    GameMode gameMode = HumanFirst;
    // The text the message box shows at its first paint, which then empties it.
    std::string messageText;
    // The one file browser, run without a parent by the load and save paths.
    CGameFileDlg fileDialog;
    bool applyStartsGame = true;
    // The menu item a key asked for (a MenuItem), chosen as soon as the menu
    // opens; -1 for none.
    int pendingMenuItem = -1;

protected:
    std::intptr_t handleMessage(const platform::Message& message) override;

private:
    class ThreadLink;

    void OnDraw(platform::DrawContext& dc);
    void OnTimer();
    void OnStylusDown(platform::Point point);
    void OnStylusUp();
    void OnCommand(int commandId);
    void OnStartThinking();
    void OnThinkingEnded();
    void OnOpenPanel();
    std::intptr_t OnShowMessage(const char* text);
    void OnDestroy();
    // The desktop keys of the board screen; true when the key was used.
    bool OnKey(int key, Qt::KeyboardModifiers modifiers);

    void HumanTap(int x, int y);
    void EndGameAfterHumanMove();
    void PressToolbarButton(ToolbarButton button);
    void MenuOrHistory(RequestedPanel panel);
    void UndoTwoMoves();
    void ReplayLastMove();
    void Exit();

    // The board as the thinking thread last showed it, painted while it runs.
    void CopyShownBoard();

    // The thinking thread's pump: serves the UI while the UI waits for it.
    void ServeUiWhileWaiting();
    // The view is going away or the program is ending: open nothing new.
    bool Closing() const;

    CTORVEXDoc& document;
    std::unique_ptr<ThreadLink> link;
    std::unique_ptr<ThinkingThread> thinking;
    PieceKind shownKinds[BoardSquares]{};
    Side shownSides[BoardSquares]{};
    // The record's length and last move as the thread last showed them.
    std::int16_t shownRecordCount = 0;
    MoveRecord shownLastMove{};
    std::int16_t shownSideToMove = 0;
    // The marks on screen, and a board of the view's own to look for check on.
    BoardMarks drawnMarks;
    std::unique_ptr<GameState> markBoard;
    bool closing = false;
    // A popup opened for an ended thread may resume the computer's turn; the
    // new thread starts once the ended one has been released.
    bool releasingThread = false;
    bool startAfterRelease = false;
    bool replayWaiting = false;
    // The move a replay has taken back while it waits.
    Square replayFrom = -1;
    Square replayTo = -1;
    // The hint on the board; -1 when none is shown.
    Square hintFrom = -1;
    Square hintTo = -1;
};

// The toolbar button whose rectangle holds the point, or -1.
int toolbarButtonAt(const BoardPainter& painter, platform::Point point);
const platform::Rect& toolbarButtonRect(const BoardPainter& painter, int button);

}  // namespace torvex
