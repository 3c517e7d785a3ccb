// What the thinking thread may ask of the board screen. The view implements
// it. Every call but notifyThinkingEnded may come from the thinking thread: it
// crosses to the UI thread and returns only when the UI has handled it, so all
// screen work runs on the UI thread while the thinking thread waits. Called on
// the UI thread itself, it must run at once.
#pragma once

#include "engine/game_state.h"

namespace torvex {

struct BoardScreenLink {
    virtual ~BoardScreenLink() = default;

    // Repaints one point of the board at the next paint.
    virtual void redrawSquare(Square square) = 0;

    // Shows the message box; returns when it has been closed.
    virtual void showMessage(const char* text) = 0;

    // Opens the popup the player asked for while the computer was thinking;
    // returns when it has been closed. Called on the UI thread, from
    // ThinkingThread::threadEnded, once the thread has ended.
    virtual void openRequestedPanel() = 0;

    // Starts the win sound, never waiting for its end.
    virtual void playWinSound() = 0;

    // Stops the game clock and the move-seconds counter.
    virtual void pauseClocks() = 0;

    // Marks the hint's two points, the move the side to move should play.
    virtual void showHint(Square from, Square to)
    {
        (void)from;
        (void)to;
    }

    // Queued to the UI thread without waiting: the thread has finished and
    // only returns from here. The view answers, on the UI thread, with
    // ThinkingThread::threadEnded(). Since every thread ends with this call, a
    // UI pump that sleeps until the next message always wakes for it.
    virtual void notifyThinkingEnded() = 0;
};

}  // namespace torvex
