// The game flow: how a game starts, resumes, is taken back and hands the turn
// to the computer. These operations and the engine are the only writers of
// the game's turnStatus.
#include <algorithm>
#include <array>
#include <memory>

#include "app/board_painter.h"
#include "app/board_screen_globals.h"
#include "app/player_state.h"
#include "app/reset_question.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search.h"
#include "engine/setup_rules.h"
#include "platform/message.h"
#include "savegame/saved_game.h"

namespace torvex {

namespace {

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

}  // namespace

bool CTORVEXView::StartGame(const GameStart& start)
{
    GameState& game = Game();
    // A refused position changes nothing; the dialog is still open while the
    // refusal is shown.
    if (!newGame(game, true, start.fromStartingPosition)) {
        settingsCancelled = true;
        static const char refusal[] = "Illegal king's position";
        send(platform::WM_SHOW_MESSAGE, reinterpret_cast<std::uintptr_t>(refusal));
        return false;
    }
    settingsCancelled = false;
    // Play begins: clock from zero (and the move being timed with it), play
    // mode, nothing selected.
    if (applyStartsGame) {
        boardPainter.clockHours = 0;
        boardPainter.clockMinutes = 0;
        boardPainter.clockSeconds = 0;
        game.moveSeconds = 0;
        boardPainter.toolbarMode = Play;
        boardMode = Play;
        clocksPaused = false;
        selectedSquare = -1;
    }
    if (start.depth != 0) searchDepth = start.depth;
    // Who moves first: Dark and the computer, or Light.
    if (start.mode == ComputerFirst) {
        invalidate();
        game.turnStatus = TurnStatus::ComputerToMove;
        if (applyStartsGame) HandTurnToComputer();
    } else {
        newGame(game, false, start.fromStartingPosition);
        invalidate();
        game.turnStatus = TurnStatus::HumanToMove;
    }
    gameMode = start.mode;
    return true;
}

void CTORVEXView::ChooseDifficulty(std::int16_t depth)
{
    if (!askToResetGame(*this)) return;
    ResetWhenIdle([this, depth] {
        searchDepth = depth;
        newGame(Game(), false, true);
        invalidate();
        rememberSettingsNow(*this);
    });
}

void CTORVEXView::StartWithComputerToMove()
{
    GameState& game = Game();
    newGame(game, true, true);
    game.turnStatus = TurnStatus::ComputerToMove;
}

void CTORVEXView::PutSavedGame(const SavedGame& saved)
{
    applySavedGame(saved, Game());
    boardPainter.clockHours = saved.clock.hours;
    boardPainter.clockMinutes = saved.clock.minutes;
    boardPainter.clockSeconds = saved.clock.seconds;
    searchDepth = saved.searchDepth;
    // A finished game shows its clock stopped where it ended.
    ResumeClocks();
    selectedSquare = -1;
    invalidate();
}

void CTORVEXView::GoOnWithGame()
{
    // A game that is already decided ends as it would have after its last
    // move; the computer's own turn finds that out by itself.
    if (Game().turnStatus == TurnStatus::ComputerToMove)
        HandTurnToComputer();
    else
        EndGameIfNoReply();
}

void CTORVEXView::ResetWhenIdle(std::function<void()> reset)
{
    const bool interrupting = thinking->isRunning();
    thinking->runWhenIdle([this, interrupting, reset = std::move(reset)] {
        if (Closing()) return;
        reset();
        if (interrupting) Game().turnStatus = TurnStatus::HumanToMove;
    });
}

void CTORVEXView::ResumePlay()
{
    boardMode = Play;
    ResumeClocks();
    RefreshMarks();
    if (Game().turnStatus == TurnStatus::ComputerToMove) HandTurnToComputer();
}

void CTORVEXView::ResumeFromSnapshot()
{
    boardMode = Play;
    GameState& game = Game();
    for (int i = 0; i < BoardSquares; ++i) {
        game.boardKind[i] = savedKinds[i];
        game.boardSide[i] = savedSides[i];
    }
    game.sideToMove = static_cast<std::int16_t>(savedSideToMove);
    game.otherSide = static_cast<std::int16_t>(savedOtherSide);
    game.turnStatus = savedStatus;
    ResumePlay();
}

void CTORVEXView::WithPausedGameKept(const std::function<void()>& action)
{
    const auto paused = std::make_unique<PausedGame>(*this);
    action();
    paused->restore(*this);
}

void CTORVEXView::TakeBackToRow(int row)
{
    if (row < 0) return;
    GameState& game = Game();
    // A damaged count never reads past the record.
    const int moves = std::clamp<int>(game.recordCount, 0, RecordCapacity) - 2 * row;
    for (int i = 0; i < moves; ++i) {
        Square from = 0;
        Square to = 0;
        if (!takeBack(game, from, to)) continue;
        RedrawSquare(from);
        RedrawSquare(to);
    }
    if (gameMode == TwoHumans) game.turnStatus = TurnStatus::HumanToMove;
}

void CTORVEXView::HandTurnToComputer()
{
    send(platform::WM_START_THINKING);
}

void CTORVEXView::TurnAfterHumanMove()
{
    if (gameMode == TwoHumans)
        Game().turnStatus = TurnStatus::HumanToMove;
    else
        HandTurnToComputer();
}

void CTORVEXView::EndGameIfNoReply()
{
    if (Game().turnStatus.load() == TurnStatus::HumanToMove && !hasLegalMove(Game())) EndGameWithoutReply();
}

void CTORVEXView::EndGameWithoutReply()
{
    GameState& game = Game();
    // The side now to move is the loser: the computer while it is its turn.
    const char* text = game.turnStatus.load() == TurnStatus::ComputerToMove ? "Human won!" : "Computer won!";
    if (gameMode == TwoHumans) text = game.sideToMove == Dark ? "Light side won!" : "Dark side won!";
    game.turnStatus = TurnStatus::GameOver;
    PlayWinSound();
    send(platform::WM_SHOW_MESSAGE, reinterpret_cast<std::uintptr_t>(text));
    clocksPaused = true;
}

}  // namespace torvex
