// How long the selective search goes on under the clock: longer while its
// best move keeps changing or its score falls, never past the hard limit.
#include "go.h"

namespace {
// A fall of the score by this much since the last iteration asks for more time.
constexpr int SCORE_FALL = 30;
// The soft limit grows by these percentages; a change of the best move
// counts half as much again at each later iteration.
constexpr int CHANGE_PERCENT = 70;
constexpr int FALL_PERCENT = 60;
constexpr int MOST_PERCENT = 300;

struct Trend {
    bool seen;
    Move best;
    int score;
    int changes;  // in hundredths of a change
} trend;
}  // namespace

void StartTimeUse() { trend = Trend{}; }

int64_t SoftLimitAfter(const SearchLine& line) {
    const Move best = MoveCode(line.moves[1]);
    trend.changes /= 2;
    int percent = 100;
    if (trend.seen) {
        if (best != trend.best) trend.changes += 100;
        if (line.score < trend.score - SCORE_FALL) percent += FALL_PERCENT;
    }
    percent += CHANGE_PERCENT * trend.changes / 100;
    trend = Trend{true, best, line.score, trend.changes};
    if (percent > MOST_PERCENT) percent = MOST_PERCENT;
    const int64_t soft = limits.softMs * percent / 100;
    return soft < limits.hardMs ? soft : limits.hardMs;
}
