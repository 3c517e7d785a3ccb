// The computer's turn as the view sees it: starting the thinking thread and
// answering its messages.
#include "app/board_screen_globals.h"
#include "app/hosted_engine.h"
#include "app/panel_table.h"
#include "app/player_state.h"
#include "app/reset_question.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "engine/search.h"
#include "engine/setup_rules.h"

namespace torvex {

void CTORVEXView::OnStartThinking()
{
    if (Closing()) return;
    if (releasingThread) {
        startAfterRelease = true;
        return;
    }
    // A second request while a thread runs starts nothing.
    if (thinking->isRunning()) return;
    CopyShownBoard();
    HideHint();
    thinking->start(builtInDepthOf(searchDepth), HostedEngine::instance().searcherFor(searchDepth));
}

bool CTORVEXView::AskForHint()
{
    if (Closing() || boardMode != Play || replayWaiting || !applyStartsGame) return false;
    const GameState& game = Game();
    if (game.turnStatus.load() != TurnStatus::HumanToMove || thinking->isRunning()) return false;
    selectedSquare = -1;
    CopyShownBoard();
    invalidate();
    return thinking->startHint(builtInDepthOf(searchDepth),
                               HostedEngine::instance().searcherFor(searchDepth));
}

void CTORVEXView::OnThinkingEnded()
{
    releasingThread = true;
    startAfterRelease = false;
    thinking->threadEnded();
    releasingThread = false;
    // The board is the game's again, with the sides switched after the move.
    RefreshMarks();
    if (startAfterRelease) {
        startAfterRelease = false;
        OnStartThinking();
    }
}

void CTORVEXView::OnOpenPanel()
{
    if (Closing()) return;
    if (panelToOpen == RequestedPanel::Menu) {
        // A request that crossed the end of a search opens after the move:
        // the snapshot must hold the board as it stands now.
        TakeMenuSnapshot();
        openPanel(MenuScreenTemplate, this);
    } else if (panelToOpen == RequestedPanel::RecordPanel) {
        openPanel(RecordPanelTemplate, this);
    }
}

std::intptr_t CTORVEXView::OnShowMessage(const char* text)
{
    if (Closing()) return 0;
    // A copy: the sender frees its text when the send returns.
    messageText = text ? text : "";
    return openPanel(MessageBoxTemplate, this);
}

}  // namespace torvex
