// Move generation into a move tree, with ordering scores.
#pragma once

#include "board.h"
#include "ordering.h"

// No position has more pseudo-legal moves than this (nine queens and every
// other piece free); a node whose list might not fit in the tree is a leaf.
constexpr int MAX_NODE_MOVES = 324;

// The moves of every ply of a line, each ply's list after the one before:
// ply p's moves are nodes[plyStart[p]] up to nodes[plyStart[p + 1]].
struct MoveTree {
    MoveNode nodes[TREE_SIZE];
    int plyStart[PLY_TABLE_SIZE + 1];
};

void AddMove(const Position& pos, MoveTree& tree, const MoveOrdering& order, int ply, int from, int to, int flags,
             int opponent);
void GeneratePieceMoves(const Position& pos, MoveTree& tree, const MoveOrdering& order, int ply, int square, int side,
                        int opponent);
void GenerateAllMoves(const Position& pos, MoveTree& tree, const MoveOrdering& order, int side, int ply);
void GenerateCaptures(const Position& pos, MoveTree& tree, int side, int ply);
// Brings the best-scored of the entries first..last to first: moves are
// searched best first, picked one at a time.
void BringBestToFront(MoveTree& tree, int first, int last);
