// King, bishop and knight against a lone king, solved by retrograde analysis
// over every placement: the mate can take 33 moves, far beyond what the
// search sees, so the evaluation reads the distance to mate from here.
#pragma once

// The lone king escapes: it can take a piece for good, or it is stalemated.
constexpr int MATE_TABLE_DRAW = -1;

// Builds the table the first time (16 MB); called at the root, never inside a search.
void PrepareBishopKnightTable();
int BishopKnightTableReady();
// Plies to mate with both sides at their best, or MATE_TABLE_DRAW. The
// squares are the strong side's king, bishop and knight and the lone king;
// strongToMove says whose turn it is. The position must be legal.
int BishopKnightMateDistance(int strongToMove, int king, int bishop, int knight, int loneKing);
