// chess-engine's info lines, written from the search's reported lines.
#pragma once

#include "../engine/position/position.h"
#include "../engine/search/report.h"

// "info depth … score … nodes … nps … time … pv …" for a line of the
// search of side, to move in root.
void SendSearchInfo(const Position& root, const SearchLine& line, int side);
// Whether the score is a mate in at most mateMoves moves (never for 0).
bool MateProved(int score, int mateMoves);
