#include "driver.h"

int rootAlpha;
int rootBeta;
int scoreAverage;
int scoreMargin;
int rootRepeats;
Move bestLine[PLY_TABLE_SIZE];
Move hintMove;
