// The computer's move on a worker thread of its own, one thread per move,
// below normal priority: search, play the move, redraw its two squares, hand
// the turn back or end the game. The player may interrupt it to open a popup,
// and the UI may stop it (new game, program end) without ever blocking on a
// thread that itself waits for the UI.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "engine/board_screen_link.h"
#include "engine/game_state.h"

namespace torvex {

// A searcher the thinking thread runs in place of the built-in search (the
// levels above "Hard" implement it with a hosted engine). Its calls come on
// the thinking thread, one at a time.
class MoveSearcher {
public:
    enum class Result : std::uint8_t {
        Move,         // from and to hold a legal move of the side to move
        NoLegalMove,  // the side to move cannot move
        Stopped,      // stop was set: nothing found
        Failed,       // the built-in search at its deepest level answers instead
    };
    virtual ~MoveSearcher() = default;
    // The best move of the side to move in `game`, which it must not change.
    // `hint`: the human's side asks, so the computer's repetition rule is not
    // applied. Returns soon after `stop` is set.
    virtual Result findMove(const GameState& game, bool hint, const std::atomic<bool>& stop, Square& from,
                            Square& to) = 0;
    // After Failed: the one message the player is shown about it, or empty
    // when it has been shown already. Taking it empties it.
    virtual std::string takeFailureMessage() = 0;
};

class ThinkingThread {
public:
    // Serves one message of the UI thread (it may wait for the next one): what
    // a waiter calls, on the UI thread, so that the thinking thread's calls
    // into the screen get answered.
    using UiPump = std::function<void()>;

    // The link and the pump must outlive this object. All members are called
    // on the UI thread.
    ThinkingThread(GameState& game, BoardScreenLink& boardScreen, UiPump uiPump);
    // abortAndWait: stops a search in progress and waits for the thread,
    // serving the UI, and runs a deferred action still held. The view should
    // call abortAndWait while it can still serve the thread's calls (before it
    // starts to close) and drop what it deferred; this is the last line of
    // defence.
    ~ThinkingThread();
    ThinkingThread(const ThinkingThread&) = delete;
    ThinkingThread& operator=(const ThinkingThread&) = delete;

    // Starts the computer's move, searched to `depth` full-width plies. While
    // a thread searches or plays nothing happens and the result is false.
    // With a searcher, it finds the move instead, and the built-in search
    // at the deepest level when it fails; the searcher must outlive the move.
    bool start(std::int16_t depth, MoveSearcher* searcher = nullptr);
    // The hint: the same search for the side to move, stoppable alike, but
    // nothing is played and turnStatus is left alone; a move found goes to
    // BoardScreenLink::showHint.
    bool startHint(std::int16_t depth, MoveSearcher* searcher = nullptr);
    // The same at the depth the game is set to (searchDepth, read here on
    // the UI thread).
    bool start();

    // True from start until the thread has made its last change to the game.
    bool isRunning() const { return running.load(std::memory_order_acquire); }

    // The player asked for a popup while the computer thinks: the search stops,
    // nothing is played, and once the thread has ended threadEnded opens the
    // popup. A request that crosses the end of the search is still answered,
    // after the move. False when the thread no longer looks at requests: the
    // view then opens the popup itself.
    bool requestPanel();

    // Stops the search without a popup and serves the UI until the thread has
    // ended (it may be waiting in a call to the screen). Runs a deferred action.
    void abortAndWait();

    // Runs `action` on the UI thread once no thread is running: at once when
    // idle; otherwise the search is stopped without a popup and the action runs
    // in threadEnded (or the next abortAndWait). For a reset that must
    // not meet a search still unwinding on the same GameState.
    void runWhenIdle(std::function<void()> action);

    // The UI's answer to notifyThinkingEnded: releases the ended thread, opens
    // a requested popup, runs a deferred action. Does nothing while a thread
    // runs (a late notice of an earlier thread).
    void threadEnded();

private:
    bool launch(std::int16_t depth, MoveSearcher* searcher, bool hint);
    void run(std::int16_t depth, MoveSearcher* searcher, bool hint);
    // Fills bestFrom and bestTo; false when the search was stopped.
    void search(std::int16_t depth, MoveSearcher* searcher, bool hint);
    void askToStop(bool quiet);
    bool takeStopRequest();
    void endGame(const char* text);
    void release();

    GameState& state;
    BoardScreenLink& screen;
    UiPump serveUiOnce;

    std::thread worker;
    std::atomic<bool> running{false};
    std::atomic<bool> stopPending{false};

    // Guards the hand-over between the UI's requests and the thread's last
    // look at them, so that no accepted request goes unanswered.
    std::mutex requestMutex;
    bool answering = false;                // the thread still looks at requests
    bool quietStop = false;                // a stop without popup was asked for this move
    bool panelDue = false;                 // the ended thread owes the player a popup
    std::function<void()> deferredAction;  // UI thread only
};

}  // namespace torvex
