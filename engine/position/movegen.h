// Move generation into the Tree, with ordering scores.
#pragma once

#include "board.h"
#include "ordering.h"

// No position has more pseudo-legal moves than this (nine queens and every
// other piece free); a node whose list might not fit in the Tree is a leaf.
constexpr int MAX_NODE_MOVES = 324;

extern int plyStart[PLY_TABLE_SIZE + 1];

void AddMove(const Position& pos, int ply, int from, int to, int flags, int opponent);
void GeneratePieceMoves(const Position& pos, int ply, int square, int side, int opponent);
void GenerateAllMoves(const Position& pos, int side, int ply);
void GenerateCaptures(const Position& pos, int side, int ply);
// Brings the best-scored of the Tree entries first..last to first: moves are
// searched best first, picked one at a time.
void BringBestToFront(int first, int last);
