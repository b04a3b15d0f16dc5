// Move-ordering memory: the History table and the four killer tables.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "../position/ordering.h"

extern Move lineMove[PLY_TABLE_SIZE];
extern Move killerMove[PLY_TABLE_SIZE];
extern Move formerKiller[PLY_TABLE_SIZE];
extern Move plyBestMove[PLY_TABLE_SIZE];

// Hands the generator the preferred moves of the ply: the suggested or line
// move, the two killers, the ply's best move and the killer two plies up.
void SetPreferredMoves(int ply);
// Zeroes History and the killer tables (the start of a new search).
void ClearMoveOrdering();
// The update at the end of a full-width node (depth > 0).
void UpdateMoveOrdering(const Position& pos, int side, int ply, int depth, Move best, int bestScore, int beta);
