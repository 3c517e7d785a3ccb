// The view's one-second timer: the game clock and the seconds of the move
// being played, both standing still while the clocks are paused.
#include "app/board_screen_globals.h"
#include "app/player_state.h"
#include "app/torvex_doc.h"
#include "app/torvex_view.h"
#include "savegame/saved_game.h"

namespace torvex {

void CTORVEXView::ResumeClocks()
{
    clocksPaused = isGameOver(Game().turnStatus.load());
}

void CTORVEXView::OnTimer()
{
    ++timerTicks;
    // Whatever changed the game without a square's repaint shows its marks within a tick.
    RefreshMarks();
    // A kill loses at most what happened since the game last changed.
    keepGameIfChanged(*this);
    if (clocksPaused) return;
    Game().moveSeconds.fetch_add(1);

    // At the largest hour a load takes the clock stops at its last second, so
    // a save of the game always loads again.
    if (boardPainter.clockHours >= MaxLoadedClockHours && boardPainter.clockMinutes >= 59 &&
        boardPainter.clockSeconds >= 59)
        return;
    // Only the parts of the clock that changed are repainted.
    ++boardPainter.clockSeconds;
    invalidate(boardPainter.ClockPartRect(ClockPart::Seconds));
    if (boardPainter.clockSeconds == 60) {
        ++boardPainter.clockMinutes;
        boardPainter.clockSeconds = 0;
        invalidate(boardPainter.ClockPartRect(ClockPart::Minutes));
    }
    if (boardPainter.clockMinutes == 60) {
        ++boardPainter.clockHours;
        boardPainter.clockMinutes = 0;
        invalidate(boardPainter.ClockPartRect(ClockPart::Hours));
    }
}

}  // namespace torvex
