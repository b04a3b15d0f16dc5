#include "search_clock.h"

#include "../position/options.h"
#include "clock.h"
#include "report.h"
#include "strength.h"

void CheckSearchClock(SearchContext& ctx) {
    ctx.elapsed = SecondsSinceTurnStart();
    ctx.nextClockCheck += CLOCK_CHECK_NODES;
    // A weaker level's nodes are its thinking time; the first iteration runs to its end.
    if (StrengthNodesUsedUp(ctx) && ctx.depth > 1) ctx.stop = 1;
    if (ctx.clockTimed && ctx.depth > 1 && MonotonicMs() - ctx.clockStartMs >= ctx.timeUse.plan.hardMs) ctx.stop = 1;
    if (ctx.elapsed <= ctx.lastElapsed) return;

    // The first iteration always runs to its end.
    if (ctx.elapsed > ctx.responseTime + ctx.extraTime && ctx.depth > 1) ctx.stop = 1;
    if (ctx.timeCap > 0 && ctx.elapsed >= ctx.timeCap && ctx.depth > 1) ctx.stop = 1;
    ctx.lastElapsed = ctx.elapsed;
    MeasureNodeRate(ctx, ctx.elapsed);
    ctx.nextClockCheck = ctx.nodeCount + CLOCK_CHECK_NODES;
    // The clocks on screen are the front end's own to keep.
    if (options.statsShown) ReportNodes(*ctx.reporter, NodesOfAllThreads(ctx), ctx.nodeRate);
}

bool ClockSoftLimitPassed(SearchContext& ctx, Move best, int score) {
    return ctx.clockTimed && MonotonicMs() - ctx.clockStartMs >= SoftLimitAfter(ctx.timeUse, best, score);
}

void MeasureNodeRate(SearchContext& ctx, int elapsed) {
    // Thinking ahead measured across a clock set back leaves ponderTime
    // negative; it must not cancel the move's own seconds in the divisor.
    const int thinking = elapsed + (ponderTime > 0 ? ponderTime : 0);
    ctx.nodeRate = elapsed > 0 ? ctx.nodeCount / thinking : 0;
}
