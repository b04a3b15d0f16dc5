/*
 * Formats a search's progress and hands it to the SearchReporter it was given. The statistics
 * helpers ask StatsOpen first and format nothing when it says no; the best line is gated by
 * LinesWanted instead and goes through SettleLine. StartReportClock has to run before a line is
 * reported, because elapsed times count from it.
 */
#include "report.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "../../resources/strings.h"
#include "../frontend.h"
#include "../position/notation.h"
#include "line.h"

bool FrontEndReporter::StatsOpen() { return StatsWindowOpen() != 0; }

void FrontEndReporter::StatsText(int field, const char* text) { SetStatsText(field, text); }

void FrontEndReporter::Line(const Position& root, const SearchLine& line) { ShowSearchLine(root, line); }

int64_t MonotonicMs() {
    // The steady clock's starting point is arbitrary, so only differences between two readings
    // mean anything; changes to the system time do not disturb them.
    const auto now = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(now).count();
}

void StartReportClock(SearchContext& ctx) { ctx.startMs = MonotonicMs(); }

void ReportDepth(const SearchContext& ctx, char marker) {
    if (!ctx.reporter->StatsOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d%c", ctx.depth, marker);
    ctx.reporter->StatsText(STATS_DEPTH, text);
}

void ReportScore(SearchReporter& reporter, int score) {
    if (!reporter.StatsOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    reporter.StatsText(STATS_SCORE, text);
}

void ReportCurrentMove(SearchReporter& reporter, Position& pos, int index, int from, int to) {
    if (!reporter.StatsOpen()) return;
    char text[24];
    std::snprintf(text, sizeof text, "(%2d) %4s", index, FormatMove(pos, from, to, 0).text);
    reporter.StatsText(STATS_POSITION, text);
}

void ReportRootMove(const SearchContext& ctx, Position& pos, int index) {
    const MoveNode& move = ctx.tree.nodes[index];
    ReportCurrentMove(*ctx.reporter, pos, index, move.from, move.to);
    // Called even when the statistics are closed. With the root's moves starting at index 1, index
    // 4 is reported as number 4.
    ctx.reporter->RootMove(pos, move, index - ctx.tree.plyStart[1] + 1);
}

void ReportNodes(SearchReporter& reporter, int64_t nodes, int64_t rate) {
    if (!reporter.StatsOpen()) return;
    char text[24];
    std::snprintf(text, sizeof text, "%-8" PRId64, nodes);
    reporter.StatsText(STATS_NODES, text);
    std::snprintf(text, sizeof text, "%-5" PRId64, rate);
    reporter.StatsText(STATS_RATE, text);
}

void ReportBestLine(const SearchContext& ctx, Position& pos, int side, int score, const Move* line, LineBound bound,
                    int lineNumber) {
    if (!ctx.reporter->LinesWanted()) return;
    Move settled[PLY_TABLE_SIZE];
    SettleLine(ctx, pos, side, score, line, settled);
    // The line points into settled, which is gone when this function returns, so a reporter that
    // keeps the moves must copy them.
    ctx.reporter->Line(pos, {ctx.depth, bound, score, NodesOfAllThreads(ctx), MonotonicMs() - ctx.startMs, settled,
                             lineNumber, ctx.selDepth});
}

int ComingMateText(int score) {
    // Both comparisons are strict: a score of exactly SCORE_MATE_BOUND, of either sign, announces
    // nothing.
    if (score < -SCORE_MATE_BOUND) return IDS_OPPONENT_SOON_MATES;
    if (score > SCORE_MATE_BOUND) return IDS_COMPUTER_SOON_MATES;
    return 0;
}
