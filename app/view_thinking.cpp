// The computer's turn as the view sees it: starting the thinking thread,
// answering its messages, and the difficulty commands that reset the game.
#include "app/board_screen_globals.h"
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
    thinking->start();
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

void CTORVEXView::ResetWhenIdle(std::function<void()> reset)
{
    const bool interrupting = thinking->isRunning();
    thinking->runWhenIdle([this, interrupting, reset = std::move(reset)] {
        if (Closing()) return;
        reset();
        // The stopped search left the computer's turn open on a board that is
        // gone: the new game starts with Light, whoever plays it.
        if (interrupting) Game().turnStatus = TurnStatus::HumanToMove;
    });
}

}  // namespace torvex
