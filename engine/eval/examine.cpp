#include "examine.h"

StageWeights weights;

int pieceMaterial[2];
int minorsDeveloped[2];
int kingsOnOppositeWings;

int pawnSquareTable[2][64];
int knightSquareTable[2][64];
int bishopSquareTable[2][64];
int kingSquareTable[2][64];
int kingZoneTable[2][64];
