// Taking Game List entries back on a record of the board: the take-back
// itself, a saved game checked before it loads, and the draw counts rebuilt.
#pragma once

#include "../engine/position/board.h"

// The part of the position a take-back rewrites. A saved game's list is
// unwound on a copy of this before the game is loaded.
struct BoardRecord {
    int piece[64];
    int color[64];
    int moveCount[64];
    int hasCastled[2];
};

void CopyBoardRecord(const Position& pos, BoardRecord& board);
void StoreBoardRecord(Position& pos, const BoardRecord& board);

// Takes entry `index` of `list` back on `board`, the earlier entries serving
// to trace a promoted piece. Returns 0, with board untouched, when the entry
// does not fit the board.
int UnwindGameEntry(BoardRecord& board, const GameEntry* list, int index);

// A pawn's step on an empty board: forward one square, straight or
// diagonally, or two straight from its home rank.
int IsPawnStep(int side, int from, int to);
int OnPawnHomeRank(int side, int square);
