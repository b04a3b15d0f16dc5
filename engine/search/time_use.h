// The selective search's time on a clock, in milliseconds: the plan of a
// move from the time left, and after each complete iteration the soft limit,
// which grows while the best move keeps changing or the score falls and
// never passes the hard limit. Both front ends plan with it: chess-engine
// from go's numbers, the window from its game clock.
#pragma once

#include <cstdint>

#include "../position/board.h"

// Kept back from the clock for the time the answer takes to reach the GUI.
constexpr int64_t CLOCK_RESERVE_MS = 50;

struct ClockPlan {
    int64_t softMs;  // no new iteration after this
    int64_t hardMs;  // the search stops here
};

// The plan of a move with leftMs on the clock, incrementMs added after it
// and movesToGo moves to the next period (0: not known).
ClockPlan PlanClockMs(int64_t leftMs, int64_t incrementMs, int64_t movesToGo);

// How the iterations of one search went, under its plan.
struct TimeUse {
    ClockPlan plan;
    bool seen;
    Move best;
    int score;
    int changes;  // in hundredths of a change
    // The soft limit the last iteration gave.
    int64_t softMs;
};

TimeUse StartTimeUse(const ClockPlan& plan);
// After a complete iteration with this best move and score: the time after
// which no new iteration starts.
int64_t SoftLimitAfter(TimeUse& use, Move best, int score);
