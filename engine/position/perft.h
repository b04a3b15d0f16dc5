// Leaf-node counts of the legal move tree.
#pragma once

#include <cstdint>

uint64_t Perft(int side, int depth, int ply = 1);
