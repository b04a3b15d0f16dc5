#include "report.h"

#include <cinttypes>
#include <cstdio>

#include "../position/notation.h"
#include "../../resources/strings.h"
#include "../position/options.h"
#include "clock.h"
#include "search.h"

void ReportDepth(char marker) {
    if (!StatsWindowOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d%c", searchDepth, marker);
    SetStatsText(STATS_DEPTH, text);
}

void ReportScore(int score) {
    if (!StatsWindowOpen()) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", score);
    SetStatsText(STATS_SCORE, text);
}

void ReportCurrentMove(int index, int from, int to) {
    if (!StatsWindowOpen()) return;
    FormatMove(from, to, 0);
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

void ReportBestLine(int score, const Move* line, char marker) {
    if (!options.statsShown) return;
    ReportDepth(marker);
    ReportScore(score);
    // Six characters per move and a line break every four: the longest line fits.
    char text[PLY_TABLE_SIZE * 7 + 1];
    int length = 0;
    for (int k = 1; k < PLY_TABLE_SIZE && line[k] != NO_MOVE; k++) {
        FormatMove(MoveFrom(line[k]), MoveTo(line[k]), 0);
        if (k == 5 || k == 9 || k == 13 || k == 17) text[length++] = '\n';
        length += std::snprintf(text + length, sizeof text - length, "%-5s ", moveText[0]);
    }
    text[length] = 0;
    if (StatsWindowOpen()) SetStatsText(STATS_BEST_LINE, text);
}

void AnnounceComputerMove(WindowHandle window) {
    const MoveNode& chosen = tree[0];
    RefreshBoard(window, chosen.from, chosen.to, 0, chosen.flags);
    char text[32];
    std::snprintf(text, sizeof text, "My move is %s", moveText[0]);
    SetStatusText(STATUS_COMPUTER_MOVE, text);
    int box = 0;
    if (chosen.flags & MOVE_DRAW)
        box = IDS_DRAW_GAME;
    else if (chosen.score == -9999)
        box = IDS_OPPONENT_MATES;
    else if (chosen.score == 9998)
        box = IDS_COMPUTER_MATES;
    else if (chosen.score < -9000)
        box = IDS_OPPONENT_SOON_MATES;
    else if (chosen.score > 9000)
        box = IDS_COMPUTER_SOON_MATES;
    if (box) StringBox(window, box, IDS_CAPTION);
    if (options.statsShown) ReportNodes(nodeCount, nodeRate);
}
