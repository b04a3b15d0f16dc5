// The transposition table.
#pragma once

#include <cstdint>

#include "../position/board.h"

// Handed back through beta by a look-up: the stored score is exact and final.
constexpr int EXACT_HIT = -20000;

constexpr int TT_EXACT = 1;
constexpr int TT_LOWER = 2;
constexpr int TT_UPPER = 4;
// Slots per side at start-up (the 2 MiB block), and the most a resize makes.
constexpr int TT_ENTRIES = 65536;
constexpr int TT_MAX_ENTRIES = 1 << 29;

struct TTEntry {
    uint32_t lock;
    int32_t move;
    uint8_t bound;
    uint8_t depth;
    int32_t score;
};

// Two tables of ttEntries slots (a power of two), WHITE's first.
extern TTEntry* ttable;
extern int ttEntries;

// ply is the node's distance from the root, by which mate scores are converted;
// a hit deep enough sets move to the stored one.
int LookUpPosition(const Position& pos, int side, int ply, int depth, int& alpha, int& beta, int& score, Move& move);
void StorePosition(const Position& pos, int side, int ply, int score, int depth, int alpha, int beta, int move);
// The selective search's use of the table: every bound is kept, the deeper
// result preferred, quiescence nodes (depth 0) included. A hit fills entry
// with the stored depth and a score converted to this ply.
int ProbeBound(const Position& pos, int side, int ply, TTEntry& entry);
void StoreBound(const Position& pos, int side, int ply, int score, int depth, int bound, Move move);
// The move kept for the current position with side to move, or NO_MOVE.
Move StoredMove(const Position& pos, int side);
void ClearTTable();
// Replaces the table by an empty one of the largest power of two of slots
// that fits in the given MiB; returns 0 and keeps the old one when the
// memory cannot be had.
int ResizeTTable(int mebibytes);
