// The alpha-beta search.
#pragma once

#include <cstdint>

#include "../position/board.h"

extern int priorMoveScore[PLY_TABLE_SIZE];
extern int positionalPart[PLY_TABLE_SIZE];
extern int pawnPushFlag[PLY_TABLE_SIZE];
extern int captureFlag[PLY_TABLE_SIZE];
extern int checkingPiece[PLY_TABLE_SIZE];
// Half-moves since the last capture or pawn move, at the node of each ply
// of the line being searched; the root's comes from the game.
extern int reversibleMoves[PLY_TABLE_SIZE];

extern int64_t nodeCount;
extern int stopSearch;
extern Move suggestedMove;
extern int positionalIncrement;
extern int searchDepth;
// The next search starts afresh: nothing searched before carries over.
void ForgetSearch();

int SearchNode(int side, int ply, int depth, int alpha, int beta, Move* line, int& repeats);
int EvaluateLeaf(int side, int ply, int alpha, int beta, int increment, int& loneKing, int& inCheck);
void BringBestToFront(int first, int last);
