// The alpha-beta search.
#pragma once

#include "../position/board.h"
#include "state.h"

int SearchNode(SearchContext& ctx, Position& pos, int side, int ply, int depth, int alpha, int beta, Move* line,
               int& repeats);
// The score of a node from its material and the positional part its parent
// handed down, before any evaluation of its own.
int LazyLeafScore(const SearchContext& ctx, const Position& pos, int side, int ply, int increment);
// The node's score from the lazy one s: the full evaluation when full is set
// (a bare king's ending has its own), KingCaptureAt(ply) when the move into
// the node left a king attacked; sets inCheck and what the children read.
int ScoreLeaf(SearchContext& ctx, Position& pos, int side, int ply, int s, int full, int& loneKing, int& inCheck);
int EvaluateLeaf(SearchContext& ctx, Position& pos, int side, int ply, int alpha, int beta, int increment,
                 int& loneKing, int& inCheck);
