#include "state.h"

int priorMoveScore[PLY_TABLE_SIZE];
int positionalPart[PLY_TABLE_SIZE];
int pawnPushFlag[PLY_TABLE_SIZE];
int captureFlag[PLY_TABLE_SIZE];
int checkingPiece[PLY_TABLE_SIZE];
int reversibleMoves[PLY_TABLE_SIZE];

int64_t nodeCount;
int64_t nodeRate;
int stopSearch;
Move suggestedMove;
int positionalIncrement;
int searchDepth;
int scoreAverage;
int scoreMargin;

void ForgetSearch() { searchDepth = 0; }
