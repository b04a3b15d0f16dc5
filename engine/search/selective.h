// The selective search: principal-variation search with null-move pruning,
// late-move reductions, futility pruning near the leaves and aspiration
// windows, on the classic search's evaluation, move
// generator and table.
#pragma once

#include "../position/board.h"
#include "state.h"

// Which search the driver runs: the selective one, or (0) the classic one.
extern int selectiveSearchOn;

// Whether the driver runs the selective search: chosen at full strength, or
// a level above the classic search's highest (the lower rated levels are
// measured with the classic one).
int SelectiveSearchRuns();

// Iterates from the root moves the driver has put in the context's tree, up
// to depthLimit or until the search is stopped; leaves the best move first
// in the tree with its score, and its line in the context's best line. A lone
// legal move is played at once unless the root was restricted to it.
void IterateSelective(SearchContext& ctx, Position& pos, int side, int depthLimit);
