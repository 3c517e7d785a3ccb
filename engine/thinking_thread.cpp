#include "engine/thinking_thread.h"

#include <system_error>
#include <utility>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#endif

#include "engine/difficulty.h"
#include "engine/game_moves.h"
#include "engine/move_generation.h"
#include "engine/search.h"

namespace torvex {

namespace {

// One step below the priority of the thread that started it, so the UI is
// always served first. A refusal leaves the priority as it is.
void lowerOwnPriority()
{
#if defined(__linux__)
    const auto self = static_cast<id_t>(gettid());
    errno = 0;
    const int niceness = getpriority(PRIO_PROCESS, self);
    if (errno == 0) setpriority(PRIO_PROCESS, self, niceness + 1);
#endif
}

}  // namespace

ThinkingThread::ThinkingThread(GameState& game, BoardScreenLink& boardScreen, UiPump uiPump)
    : state(game), screen(boardScreen), serveUiOnce(std::move(uiPump))
{
}

ThinkingThread::~ThinkingThread()
{
    abortAndWait();
}

bool ThinkingThread::start()
{
    return start(searchDepth);
}

bool ThinkingThread::start(std::int16_t depth, MoveSearcher* searcher)
{
    return launch(depth, searcher, false);
}

bool ThinkingThread::startHint(std::int16_t depth, MoveSearcher* searcher)
{
    return launch(depth, searcher, true);
}

bool ThinkingThread::launch(std::int16_t depth, MoveSearcher* searcher, bool hint)
{
    {
        std::lock_guard lock(requestMutex);
        if (answering) return false;  // a thread still searches or plays its move
    }
    // A thread past its last look at requests only posts its end notice, so
    // waiting for it cannot meet a thread that waits for the UI.
    if (worker.joinable()) worker.join();
    {
        std::lock_guard lock(requestMutex);
        answering = true;
        quietStop = false;
        panelDue = false;
    }
    stopPending.store(false, std::memory_order_relaxed);
    running.store(true, std::memory_order_release);
    try {
        worker = std::thread([this, depth, searcher, hint] { run(depth, searcher, hint); });
    } catch (const std::system_error&) {
        std::lock_guard lock(requestMutex);
        answering = false;
        running.store(false, std::memory_order_release);
        return false;
    }
    return true;
}

bool ThinkingThread::requestPanel()
{
    std::lock_guard lock(requestMutex);
    if (!answering) return false;
    stopPending.store(true, std::memory_order_release);
    state.abortSearch.store(1, std::memory_order_relaxed);
    return true;
}

void ThinkingThread::askToStop(bool quiet)
{
    std::lock_guard lock(requestMutex);
    if (quiet) quietStop = true;
    if (!answering) return;
    stopPending.store(true, std::memory_order_release);
    state.abortSearch.store(1, std::memory_order_relaxed);
}

void ThinkingThread::abortAndWait()
{
    if (isRunning()) {
        askToStop(true);
        while (isRunning()) {
            if (serveUiOnce) {
                serveUiOnce();
            } else {
                std::this_thread::yield();
            }
        }
    }
    {
        std::lock_guard lock(requestMutex);
        panelDue = false;
    }
    release();
}

void ThinkingThread::runWhenIdle(std::function<void()> action)
{
    deferredAction = std::move(action);
    {
        std::lock_guard lock(requestMutex);
        panelDue = false;
    }
    if (isRunning()) {
        askToStop(true);
    } else {
        release();
    }
}

void ThinkingThread::threadEnded()
{
    if (isRunning()) return;
    bool openPanel;
    {
        std::lock_guard lock(requestMutex);
        openPanel = panelDue;
        panelDue = false;
    }
    if (worker.joinable()) worker.join();
    if (openPanel) screen.openRequestedPanel();
    release();
}

// Joins an ended thread and runs the deferred action, if any. The action is
// taken out first: it may itself start the computer again. A popup opened on
// the way here may already have started the next turn: that thread may be
// waiting for the UI, so it is never joined here; its own end releases it.
void ThinkingThread::release()
{
    if (isRunning()) return;
    if (worker.joinable()) worker.join();
    if (deferredAction) {
        auto action = std::move(deferredAction);
        deferredAction = nullptr;
        action();
    }
}

// True if the search was asked to stop, by a request of ours or by
// abortSearch set directly; clears both.
bool ThinkingThread::takeStopRequest()
{
    const bool pending = stopPending.exchange(false, std::memory_order_acq_rel);
    const bool aborted = state.abortSearch.exchange(0, std::memory_order_relaxed) != 0;
    return pending || aborted;
}

void ThinkingThread::endGame(const char* text)
{
    state.turnStatus.store(TurnStatus::GameOver, std::memory_order_relaxed);
    screen.playWinSound();
    screen.showMessage(text);
    screen.pauseClocks();
}

void ThinkingThread::search(std::int16_t depth, MoveSearcher* searcher, bool hint)
{
    if (searcher != nullptr) {
        Square from = NoMove;
        Square to = NoMove;
        switch (searcher->findMove(state, hint, stopPending, from, to)) {
            case MoveSearcher::Result::Move:
                state.bestFrom = static_cast<std::uint8_t>(from);
                state.bestTo = static_cast<std::uint8_t>(to);
                return;
            case MoveSearcher::Result::NoLegalMove:
            case MoveSearcher::Result::Stopped:
                state.bestFrom = NoMove;
                state.bestTo = NoMove;
                return;
            case MoveSearcher::Result::Failed: {
                const std::string message = searcher->takeFailureMessage();
                if (!message.empty()) screen.showMessage(message.c_str());
                depth = DeepestDifficultyDepth;
                break;
            }
        }
    }
    // A stop request, even one made before the search cleared abortSearch
    // as it began, cuts it short at the next node that looks.
    SearchLimits limits;
    limits.depth = depth;
    limits.stop = &stopPending;
    think(state, limits);
}

void ThinkingThread::run(std::int16_t depth, MoveSearcher* searcher, bool hint)
{
    lowerOwnPriority();
    if (!hint) state.turnStatus.store(TurnStatus::ComputerToMove, std::memory_order_relaxed);
    search(depth, searcher, hint);

    bool interrupted;
    {
        std::lock_guard lock(requestMutex);
        interrupted = takeStopRequest();
    }
    if (interrupted) {
        // Nothing of the game changes and turnStatus stays ComputerToMove,
        // so closing the popup starts the computer's turn again.
    } else if (hint) {
        // The board is as it was; only the marks show the move.
        if (state.bestFrom != NoMove) screen.showHint(state.bestFrom, state.bestTo);
    } else if (state.bestFrom == NoMove) {
        // The computer cannot move.
        endGame("Human won!");
    } else {
        // Play the chosen move, show it and hand the turn back, unless it
        // ends the game.
        const Square from = state.bestFrom;
        const Square to = state.bestTo;
        const bool kingTaken = playMove(state, from, to, true);
        screen.redrawSquare(from);
        screen.redrawSquare(to);
        switchSides(state);
        if (kingTaken || !hasLegalMove(state)) {
            endGame("Computer won!");
        } else {
            state.turnStatus.store(TurnStatus::HumanToMove, std::memory_order_relaxed);
        }
    }

    // The last look at requests: one that crossed the end of the search gets
    // its popup too; any later one is refused and the view opens it itself.
    {
        std::lock_guard lock(requestMutex);
        const bool late = takeStopRequest();
        panelDue = (interrupted || late) && !quietStop;
        answering = false;
    }
    running.store(false, std::memory_order_release);
    screen.notifyThinkingEnded();
}

}  // namespace torvex
