#include "clock.h"

#include <chrono>
#include <cstdio>

#include "../frontend.h"
#include "../position/options.h"
#include "report.h"
#include "state.h"
#include "strength.h"

int clockLeft[2];
int movesLeft[2];
int turnStart;
int elapsedTime;
int lastElapsed;
int responseTime;
int extraTime;
int ponderTime;
int timeCap;
int64_t nextClockCheck;
int clockSide;

namespace {
constexpr int CLOCK_CHECK_NODES = 50;
}

// The search reads the clock every few dozen nodes: the C library's time()
// costs microseconds under Wine, the standard clock a few dozen nanoseconds.
int CurrentTime() {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    return static_cast<int>(std::chrono::duration_cast<std::chrono::seconds>(now).count());
}

int TimeControlRuns() { return options.tcMoves != 1; }

int PeriodMovesCounted() { return options.tcOn && options.tcMoves > 1; }

void ResetTimeControl() {
    for (int side = WHITE; side <= BLACK; side++) {
        movesLeft[side] = options.tcOn ? options.tcMoves : 0;
        clockLeft[side] = options.tcOn ? options.tcSeconds : 0;
    }
    if (!options.tcOn) options.fixedMoveTime = options.tcSeconds;
    elapsedTime = 0;
    UpdateElapsedTime(1);
}

void UpdateElapsedTime(int restart) {
    const int now = CurrentTime();
    elapsedTime = now - turnStart;
    // The calendar clock may have been set back.
    if (elapsedTime < 0) elapsedTime = 0;
    nextClockCheck += CLOCK_CHECK_NODES;
    // A weaker level's nodes are its thinking time; the first iteration runs to its end.
    if (restart != 1 && StrengthNodesUsedUp(nodeCount) && searchDepth > 1) stopSearch = 1;
    if (elapsedTime <= lastElapsed && restart != 1) return;

    // The first iteration always runs to its end.
    if (elapsedTime > responseTime + extraTime && searchDepth > 1) stopSearch = 1;
    if (timeCap > 0 && elapsedTime >= timeCap && searchDepth > 1) stopSearch = 1;
    lastElapsed = elapsedTime;
    if (restart == 1) {
        turnStart = now;
        lastElapsed = 0;
    }
    // Thinking ahead measured across a clock set back leaves ponderTime
    // negative; it must not cancel the move's own seconds in the divisor.
    const int thinking = elapsedTime + (ponderTime > 0 ? ponderTime : 0);
    nodeRate = elapsedTime > 0 ? nodeCount / thinking : 0;
    nextClockCheck = nodeCount + CLOCK_CHECK_NODES;
    ShowClock();
}

void ShowClock() {
    ShowSideClock(clockSide, elapsedTime);
    if (options.statsShown) ReportNodes(nodeCount, nodeRate);
}

void ShowSideClock(int side, int elapsed) {
    const int r = options.tcOn ? clockLeft[side] - elapsed : elapsed;
    int minutes = r / 60;
    int seconds = r - 60 * minutes;
    if (minutes < 0) minutes = 0;
    if (seconds < 0) seconds = 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", minutes, seconds);
    SetStatusText(side == options.computerColor ? STATUS_COMPUTER_CLOCK : STATUS_USER_CLOCK, text);
}
