/*
 * Turns a reported search line into the statistics window's texts: the depth with its bound mark,
 * the score, and the moves set out in rows.
 */
#include "stats_text.h"

#include <cstdio>

#include "../engine/position/notation.h"

void FormatStatsLine(const Position& pos, const SearchLine& line, StatsLineText& text) {
    const char mark = line.bound == LineBound::Complete ? '.' : line.bound == LineBound::Lower ? '+' : '&';
    std::snprintf(text.depth, sizeof text.depth, "%d%c", line.depth, mark);
    std::snprintf(text.score, sizeof text.score, "%d", line.score);
    int length = 0;
    for (int k = 1; k < PLY_TABLE_SIZE && line.moves[k] != NO_MOVE; k++) {
        const FormattedMove move = FormatMove(pos, MoveFrom(line.moves[k]), MoveTo(line.moves[k]), 0);
        // Rows hold four moves each until the 17th move; from there on the moves share one last
        // row.
        if (k == 5 || k == 9 || k == 13 || k == 17) text.line[length++] = '\n';
        length += std::snprintf(text.line + length, sizeof text.line - length, "%-5s ", move.text);
    }
    text.line[length] = 0;
}
