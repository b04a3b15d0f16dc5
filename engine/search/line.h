// The search's line as it is reported: only chess from the root.
#pragma once

#include "../position/board.h"
#include "state.h"

// Copies into settled (up to NO_MOVE) the moves of line that are legal one
// after the other from the root, where side is to move, ending after the
// move that reaches the hundredth reversible half-move. A mate score's line
// runs no further than the mate, and where the search's line stops short of
// it the search's table's moves and forced replies complete it when they
// reach the mate; the root's reversible count is the search's.
// Of a position's count legal moves, the one with this line move's squares
// and promotion piece (a queen when it names none), or -1.
int FindLineMove(const MoveNode* moves, int count, Move move);

void SettleLine(const SearchContext& ctx, Position& pos, int side, int score, const Move* line, Move* settled);
