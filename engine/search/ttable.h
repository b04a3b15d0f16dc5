// The transposition table.
#pragma once

#include <cstdint>

constexpr int TT_EXACT = 1;
constexpr int TT_LOWER = 2;
constexpr int TT_UPPER = 4;
constexpr int TT_ENTRIES = 65536;

struct TTEntry {
    uint32_t lock;
    int32_t move;
    uint8_t bound;
    uint8_t depth;
    int32_t score;
};

// The 2 MB block: two tables of TT_ENTRIES slots, WHITE's first.
extern TTEntry* ttable;

// ply is the node's distance from the root, by which mate scores are converted.
int LookUpPosition(int side, int ply, int depth, int& alpha, int& beta, int& score);
void StorePosition(int side, int ply, int score, int depth, int alpha, int beta, int move);
void ClearTTable();
