#include "report.h"

#include <chrono>
#include <cinttypes>
#include <cstdio>

#include "../position/notation.h"
#include "../../resources/strings.h"
#include "../position/options.h"
#include "line.h"
#include "state.h"

void StartReportClock(SearchContext& ctx) { ctx.startTime = std::chrono::steady_clock::now(); }

void ReportDepth(const SearchContext& ctx, char marker) {
    if (ctx.quiet || !StatsWindowOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d%c", ctx.depth, marker);
    SetStatsText(STATS_DEPTH, text);
}

void ReportScore(int score) {
    if (!StatsWindowOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    SetStatsText(STATS_SCORE, text);
}

void ReportCurrentMove(Position& pos, int index, int from, int to) {
    if (!StatsWindowOpen()) return;
    FormatMove(pos, from, to, 0);
    char text[24];
    std::snprintf(text, sizeof text, "(%2d) %4s", index, moveText[0]);
    SetStatsText(STATS_POSITION, text);
}

void ReportNodes(int64_t nodes, int64_t rate) {
    if (!StatsWindowOpen()) return;
    char text[24];
    std::snprintf(text, sizeof text, "%-8" PRId64, nodes);
    SetStatsText(STATS_NODES, text);
    std::snprintf(text, sizeof text, "%-5" PRId64, rate);
    SetStatsText(STATS_RATE, text);
}

void ReportBestLine(const SearchContext& ctx, Position& pos, int side, int score, const Move* line, LineBound bound) {
    if (!options.statsShown || ctx.quiet) return;
    Move settled[PLY_TABLE_SIZE];
    SettleLine(ctx, pos, side, score, line, settled);
    const auto elapsed = std::chrono::steady_clock::now() - ctx.startTime;
    ShowSearchLine({ctx.depth, bound, score, static_cast<int64_t>(ctx.nodeCount),
                    std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count(), settled});
}

int ComingMateText(int score) {
    if (score < -SCORE_MATE_BOUND) return IDS_OPPONENT_SOON_MATES;
    if (score > SCORE_MATE_BOUND) return IDS_COMPUTER_SOON_MATES;
    return 0;
}

namespace {

// Whether an earlier move of this game by the side that just moved foresaw
// the same coming mate; its box was shown then.
bool ComingMateShownBefore(const Position& pos, int text) {
    for (int i = pos.movesPlayed - 2; i >= 1; i -= 2)
        if (ComingMateText(pos.gameList[i].score) == text) return true;
    return false;
}

}  // namespace

void AnnounceComputerMove(const SearchContext& ctx, Position& pos, WindowHandle window) {
    const MoveNode& chosen = ctx.tree.nodes[0];
    RefreshBoard(window, chosen.from, chosen.to, 0, chosen.flags);
    char text[32];
    std::snprintf(text, sizeof text, "My move is %s", moveText[0]);
    SetStatusText(STATUS_COMPUTER_MOVE, text);
    int box = 0;
    if (chosen.flags & MOVE_DRAW)
        box = IDS_DRAW_GAME;
    else if (chosen.score == -SCORE_MATE)
        box = IDS_OPPONENT_MATES;
    else if (chosen.score == MateAt(1))
        box = IDS_COMPUTER_MATES;
    else if (const int coming = ComingMateText(chosen.score); coming && !ComingMateShownBefore(pos, coming))
        box = coming;
    if (box) StringBox(window, box, IDS_CAPTION);
    if (options.statsShown) ReportNodes(ctx.nodeCount, ctx.nodeRate);
}
