/*
 * Measures the current turn in whole seconds from turnStart and draws the clocks. ResetTimeControl
 * loads both sides' allowances, then restarts the turn through UpdateElapsedTime, which redraws by
 * way of ShowClock. The running turn is subtracted from clockLeft for display only; nothing here
 * charges it to the stored value.
 */
#include "clock.h"

#include <chrono>
#include <cstdio>

#include "../frontend.h"
#include "../position/options.h"
#include "report.h"
#include "state.h"

int clockLeft[2];
int movesLeft[2];
int turnStart;
int elapsedTime;
int lastElapsed;
int ponderTime;
int clockSide;

// The search reads the clock every few dozen nodes: the C library's time()
// costs microseconds under Wine, the standard clock a few dozen nanoseconds.
int CurrentTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

int SecondsSinceTurnStart() {
    const int seconds = CurrentTime() - turnStart;
    return seconds < 0 ? 0 : seconds;
}

void ResetTimeControl() {
    for (int side = WHITE; side <= BLACK; side++) {
        movesLeft[side] = options.tcOn ? options.tcMoves : 0;
        clockLeft[side] = options.tcOn ? 60 * options.tcMinutes : 0;
    }
    // Without a time control tcMinutes is the time for one move, which PlanTime reads as the
    // response time.
    if (!options.tcOn) options.fixedMoveTime = 60 * options.tcMinutes;
    elapsedTime = 0;
    UpdateElapsedTime(1);
}

void UpdateElapsedTime(int restart) {
    const int now = CurrentTime();
    elapsedTime = now - turnStart;
    // The calendar clock may have been set back.
    if (elapsedTime < 0) elapsedTime = 0;
    // Calls within a second already shown return here without redrawing; a restart must pass even
    // then, to move turnStart.
    if (elapsedTime <= lastElapsed && restart != 1) return;
    lastElapsed = elapsedTime;
    if (restart == 1) {
        turnStart = now;
        lastElapsed = 0;
    }
    ShowClock();
}

void ShowClock() {
    ShowSideClock(clockSide, elapsedTime);
    FrontEndReporter reporter;
    if (options.statsShown) ReportNodes(reporter, gameSearch.nodeCount, gameSearch.nodeRate);
}

void ShowSideClock(int side, int elapsed) {
    const int r = options.tcOn ? clockLeft[side] - elapsed : elapsed;
    int minutes = r / 60;
    int seconds = r - 60 * minutes;
    // An overrun clock shows 0:00: r = -65 gives minutes -1 and seconds -5, both raised to 0.
    if (minutes < 0) minutes = 0;
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    SetStatusText(side == options.computerColor ? STATUS_COMPUTER_CLOCK : STATUS_USER_CLOCK, text);
}
