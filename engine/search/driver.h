// Choosing the computer's move.
#pragma once

#include "../frontend.h"
#include "../position/board.h"

constexpr int MODE_PLAY = 1;
constexpr int MODE_PONDER = 2;

extern Move hintMove;
// Set by the front end during a search (with stopSearch) to have the search
// end without playing its move; cleared when the next search starts.
extern int dropSearchResult;

void ChooseComputerMove(Position& pos, WindowHandle window, int side, int mode);
// Whole seconds planned for a move: left on the clock, increment added after
// it, movesToGo of a period of periodMoves (0: the whole game is one).
int PlanMoveSeconds(int left, int increment, int movesToGo, int periodMoves);
// The root moves the searches that follow may play (from, to and promotion
// are compared); with none, every legal move. The moves must be legal.
void RestrictRootMoves(const MoveNode* moves, int count);
