// Leaf-node counts of the legal move tree.
#pragma once

#include <cstdint>

#include "movegen.h"
#include "position.h"

// Every ply of the walk holds its whole move list in the tree at once; at this
// depth even the richest positions still fit.
constexpr int PERFT_DEPTH_LIMIT = 8;

// The walk from ply in the given tree, whose lists below ply it keeps.
uint64_t Perft(Position& pos, MoveTree& tree, int side, int depth, int ply);
// The whole walk, in a tree of its own.
uint64_t Perft(Position& pos, int side, int depth);
