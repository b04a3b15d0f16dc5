// The search's own look at the clock: the seconds of its move, the stop when
// its time or a weaker level's nodes are used up, and the node rate.
#pragma once

#include "state.h"

// How many nodes the search goes between looks at the clock.
constexpr int CLOCK_CHECK_NODES = 50;

// Reads the seconds since the turn began into ctx.elapsed; past the time
// planned (a clock's hard limit in milliseconds, or the level's nodes) it
// stops the search, though never in its first iteration. Once a second the rate is measured and the nodes are reported.
void CheckSearchClock(SearchContext& ctx);
// After a complete iteration with this best move and score, on a clock in
// milliseconds: whether its soft limit has passed, so that no new iteration
// starts. Always false off such a clock.
bool ClockSoftLimitPassed(SearchContext& ctx, Move best, int score);
// The nodes per second of a search that thought for elapsed seconds of the
// move, besides any thinking on the user's time.
void MeasureNodeRate(SearchContext& ctx, int elapsed);
