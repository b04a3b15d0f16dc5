// The statistics window's texts for a reported search line.
#pragma once

#include "../engine/search/report.h"
#include "../engine/position/position.h"

struct StatsLineText {
    char depth[16];  // the depth and the bound's mark: '.', '&' or '+'
    char score[16];
    // Six characters per move and a line break every four: the longest line fits.
    char line[PLY_TABLE_SIZE * 7 + 1];
};

void FormatStatsLine(const Position& pos, const SearchLine& line, StatsLineText& text);
