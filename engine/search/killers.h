// Move-ordering memory: the History table and the four killer tables.
#pragma once

#include <cstdint>

#include "../position/board.h"

// 8192 bytes: WHITE's moves at from * 64 + to, BLACK's 4096 higher.
extern uint8_t* History;
inline int HistoryIndex(int side, int from, int to) { return (side == BLACK ? 4096 : 0) + from * 64 + to; }

extern Move lineMove[PLY_TABLE_SIZE];
extern Move killerMove[PLY_TABLE_SIZE];
extern Move formerKiller[PLY_TABLE_SIZE];
extern Move plyBestMove[PLY_TABLE_SIZE];

// Zeroes History and the killer tables (the start of a new search).
void ClearMoveOrdering();
// The update at the end of a full-width node (depth > 0).
void UpdateMoveOrdering(int side, int ply, int depth, Move best, int bestScore, int beta);
