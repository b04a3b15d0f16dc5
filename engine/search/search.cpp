#include "search.h"

int priorMoveScore[PLY_TABLE_SIZE];
int positionalPart[PLY_TABLE_SIZE];
int pawnPushFlag[PLY_TABLE_SIZE];
int captureFlag[PLY_TABLE_SIZE];
int checkingPiece[PLY_TABLE_SIZE];

long nodeCount;
int stopSearch;
Move suggestedMove;
int positionalIncrement;
int searchDepth;
