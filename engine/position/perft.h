// Leaf-node counts of the legal move tree.
#pragma once

#include <cstdint>

#include "position.h"

// Every ply of the walk holds its whole move list in the Tree at once; at this
// depth even the richest positions still fit.
constexpr int PERFT_DEPTH_LIMIT = 8;

uint64_t Perft(Position& pos, int side, int depth, int ply = 1);
