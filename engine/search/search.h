// The alpha-beta search.
#pragma once

#include "../position/board.h"
#include "state.h"

int SearchNode(Position& pos, int side, int ply, int depth, int alpha, int beta, Move* line, int& repeats);
int EvaluateLeaf(Position& pos, int side, int ply, int alpha, int beta, int increment, int& loneKing, int& inCheck);
