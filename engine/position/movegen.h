// Move generation into the Tree, with ordering scores.
#pragma once

#include "board.h"
#include "ordering.h"

extern int plyStart[PLY_TABLE_SIZE + 1];

void AddMove(const Position& pos, int ply, int from, int to, int flags, int opponent);
void GeneratePieceMoves(const Position& pos, int ply, int square, int side, int opponent);
void GenerateAllMoves(const Position& pos, int side, int ply);
void GenerateCaptures(const Position& pos, int side, int ply);
// Brings the best-scored of the Tree entries first..last to first: moves are
// searched best first, picked one at a time.
void BringBestToFront(int first, int last);
