#include "clock_view.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "game/ending.h"
#include "game/game_clock.h"
#include "sounds.h"
#include "turn_state.h"
#include "window_state.h"

namespace {

int clocksHeld = 0;
int heldSince = 0;
int64_t heldSinceMs = 0;
// The user was warned of low time once their clock passed below it.
bool lowTimeWarned = false;

// The time the clocks stand at: a hold stops them.
int64_t ClockReadingMs() { return clocksHeld ? heldSinceMs : ClockNowMs(); }

// The side whose turn is counted, the game's side to move (the searches work
// on copies): none when the game is over or the board is being set up.
int RunningSide() { return options.gameOver || setupMode ? NEUTRAL : SideToMove(gamePosition, firstMover); }

int64_t ShownMs(int side) {
    const int64_t now = ClockReadingMs();
    // A fixed time per move shows the time of the move under way.
    if (!options.tcOn) return side == RunningSide() ? TurnMs(gameClock, now) : 0;
    return ClockLeftMs(gameClock, gamePosition, side, RunningSide(), now);
}

void ShowClock(int side) {
    char text[16];
    FormatClock(ShownMs(side), options.tcOn != 0, text, sizeof text);
    if (mainWindow)
        SetDlgItemTextA(mainWindow, side == options.computerColor ? STATUS_COMPUTER_CLOCK : STATUS_USER_CLOCK, text);
}

void WarnOfLowTime(int64_t userLeft) {
    const bool low = userLeft < LOW_TIME_MS;
    if (low && !lowTimeWarned) PlayGameSound(GameSound::LOW_TIME);
    lowTimeWarned = low;
}

}  // namespace

void RestartGameClock() {
    SetGameClockFromSeconds(gameClock, ClockNowMs());
    lowTimeWarned = false;
    ShowBothClocks();
}

void ShowBothClocks() {
    for (int side = WHITE; side <= BLACK; side++) ShowClock(side);
}

int TickClock() {
    const int side = RunningSide();
    if (side == NEUTRAL || clocksHeld) return NEUTRAL;
    ShowClock(side);
    if (!options.tcOn || !ClockRuns(gamePosition, side)) return NEUTRAL;
    const int64_t left = ShownMs(side);
    if (side == options.opponentColor) WarnOfLowTime(left);
    return left <= 0 && loseOnTime ? side : NEUTRAL;
}

void HoldClocks() {
    if (clocksHeld++ > 0) return;
    heldSince = CurrentTime();
    heldSinceMs = ClockNowMs();
}

void ReleaseClocks() {
    if (clocksHeld == 0 || --clocksHeld > 0) return;
    const int waited = CurrentTime() - heldSince;
    if (waited > 0) turnStart += waited;
    const int64_t waitedMs = ClockNowMs() - heldSinceMs;
    if (waitedMs > 0) gameClock.turnStartMs += waitedMs;
}
