#include "time_use.h"

namespace {
// Moves the rest of the game is assumed to last when the clock does not say.
constexpr int64_t ASSUMED_MOVES_TO_GO = 30;
// A fall of the score by this much since the last iteration asks for more time.
constexpr int SCORE_FALL = 30;
// The soft limit grows by these percentages; a change of the best move
// counts half as much again at each later iteration.
constexpr int CHANGE_PERCENT = 70;
constexpr int FALL_PERCENT = 60;
constexpr int MOST_PERCENT = 300;
constexpr int ONE_CHANGE = 100;
constexpr int WHOLE_PERCENT = 100;
}  // namespace

ClockPlan PlanClockMs(int64_t leftMs, int64_t incrementMs, int64_t movesToGo) {
    const int64_t available = leftMs > 2 * CLOCK_RESERVE_MS ? leftMs - CLOCK_RESERVE_MS : leftMs / 2;
    const int64_t movesAhead = movesToGo > 0 ? movesToGo : ASSUMED_MOVES_TO_GO;
    const int64_t planned = available / (movesAhead + 1) + incrementMs * 3 / 4;
    return {planned / 2, 3 * planned < available / 2 ? 3 * planned : available / 2};
}

TimeUse StartTimeUse(const ClockPlan& plan) { return TimeUse{plan, false, NO_MOVE, 0, 0, plan.softMs}; }

int64_t SoftLimitAfter(TimeUse& use, Move best, int score) {
    use.changes /= 2;
    int percent = WHOLE_PERCENT;
    if (use.seen) {
        if (best != use.best) use.changes += ONE_CHANGE;
        if (score < use.score - SCORE_FALL) percent += FALL_PERCENT;
    }
    percent += CHANGE_PERCENT * use.changes / ONE_CHANGE;
    use.seen = true;
    use.best = best;
    use.score = score;
    if (percent > MOST_PERCENT) percent = MOST_PERCENT;
    const int64_t soft = use.plan.softMs * percent / WHOLE_PERCENT;
    use.softMs = soft < use.plan.hardMs ? soft : use.plan.hardMs;
    return use.softMs;
}
