// chess-engine's info lines, written from the search's reported lines.
#pragma once

#include "../engine/frontend.h"

// "info depth … score … nodes … nps … time … pv …" for a line of the
// search of the side to move.
void SendSearchInfo(const SearchLine& line, int side);
// Whether the score is a mate in at most mateMoves moves (never for 0).
bool MateProved(int score, int mateMoves);
