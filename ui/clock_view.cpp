#include "clock_view.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "turn_state.h"
#include "window_state.h"

namespace {

int clocksHeld = 0;
int heldSince = 0;

// Seconds of the turn under way (the calendar clock may have been set back).
int TurnSeconds() {
    int seconds = CurrentTime() - turnStart;
    return seconds > 0 ? seconds : 0;
}

}  // namespace

void ShowBothClocks() {
    for (int side = WHITE; side <= BLACK; side++) ShowSideClock(side, side == clockSide ? TurnSeconds() : 0);
}

void TickClock() {
    // A game that ended, a board being set up, or the computer's side to move
    // with nothing started: no clock runs.
    if (options.gameOver || setupMode || clocksHeld || (!userTurn && searchNesting == 0)) return;
    ShowSideClock(clockSide, TurnSeconds());
}

void HoldClocks() {
    if (clocksHeld++ == 0) heldSince = CurrentTime();
}

void ReleaseClocks() {
    if (clocksHeld == 0 || --clocksHeld > 0) return;
    const int waited = CurrentTime() - heldSince;
    if (waited > 0) turnStart += waited;
}
