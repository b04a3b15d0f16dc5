// Choosing the computer's move.
#pragma once

#include "../frontend.h"
#include "../position/board.h"

constexpr int MODE_PLAY = 1;
constexpr int MODE_PONDER = 2;

extern int rootAlpha;
extern int rootBeta;
extern int scoreAverage;
extern int scoreMargin;
extern int rootRepeats;
extern Move bestLine[PLY_TABLE_SIZE];
extern Move hintMove;

void ChooseComputerMove(WindowHandle window, int side, int mode);
