// The alpha-beta search.
#pragma once

#include "../position/board.h"
#include "state.h"

int SearchNode(SearchContext& ctx, Position& pos, int side, int ply, int depth, int alpha, int beta, Move* line,
               int& repeats);
int EvaluateLeaf(SearchContext& ctx, Position& pos, int side, int ply, int alpha, int beta, int increment,
                 int& loneKing, int& inCheck);
