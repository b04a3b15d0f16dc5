// King, bishop and knight against a lone king, solved by retrograde analysis
// over every placement: the mate can take 33 moves, far beyond what the
// search sees, so the evaluation reads the distance to mate from here.
#pragma once

// The lone king escapes: it can take a piece for good, or it is stalemated.
constexpr int MATE_TABLE_DRAW = -1;

// Starts building the table (16 MB, about a quarter of a second) on a thread
// of its own at start-up, so that no move's time goes into it; once a process.
void StartBishopKnightTable();
// At the root of each search: the table is read once it is built, the
// evaluation's own rule holds until then, and the choice stands for the search.
void UseBishopKnightTableIfBuilt();
// Waits for the table to be built (starting the build if needed).
void WaitForBishopKnightTable();
// Waits for it and reads it from then on, for those that must have it at once.
void PrepareBishopKnightTable();
// Whether the evaluation reads the table.
int BishopKnightTableReady();
// Plies to mate with both sides at their best, or MATE_TABLE_DRAW. The
// squares are the strong side's king, bishop and knight and the lone king;
// strongToMove says whose turn it is. The position must be legal.
int BishopKnightMateDistance(int strongToMove, int king, int bishop, int knight, int loneKing);
