#include "report.h"

#include <cinttypes>
#include <cstdio>

#include "../../resources/strings.h"
#include "../position/notation.h"
#include "../position/options.h"
#include "clock.h"
#include "line.h"
#include "state.h"

namespace {
int64_t searchStartMs;
}  // namespace

void StartReportClock() { searchStartMs = MonotonicMs(); }

void ReportDepth(SearchReporter& reporter, char marker) {
    if (!reporter.StatsOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d%c", searchDepth, marker);
    reporter.StatsText(STATS_DEPTH, text);
}

void ReportScore(SearchReporter& reporter, int score) {
    if (!reporter.StatsOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    reporter.StatsText(STATS_SCORE, text);
}

void ReportCurrentMove(SearchReporter& reporter, Position& pos, int index, int from, int to) {
    if (!reporter.StatsOpen()) return;
    FormatMove(pos, from, to, 0);
    char text[24];
    std::snprintf(text, sizeof text, "(%2d) %4s", index, moveText[0]);
    reporter.StatsText(STATS_POSITION, text);
}

void ReportNodes(SearchReporter& reporter, int64_t nodes, int64_t rate) {
    if (!reporter.StatsOpen()) return;
    char text[24];
    std::snprintf(text, sizeof text, "%-8" PRId64, nodes);
    reporter.StatsText(STATS_NODES, text);
    std::snprintf(text, sizeof text, "%-5" PRId64, rate);
    reporter.StatsText(STATS_RATE, text);
}

void ReportBestLine(SearchReporter& reporter, Position& pos, int side, int score, const Move* line, LineBound bound) {
    if (!options.statsShown) return;
    Move settled[PLY_TABLE_SIZE];
    SettleLine(pos, side, score, line, settled);
    reporter.Line(pos,
                  {searchDepth, bound, score, static_cast<int64_t>(nodeCount), MonotonicMs() - searchStartMs, settled});
}

int ComingMateText(int score) {
    if (score < -SCORE_MATE_BOUND) return IDS_OPPONENT_SOON_MATES;
    if (score > SCORE_MATE_BOUND) return IDS_COMPUTER_SOON_MATES;
    return 0;
}
