// Move-ordering memory: the History table and the four killer tables of a search.
#pragma once

#include <cstdint>

#include "../position/board.h"
#include "../position/ordering.h"
#include "state.h"

// Hands the generator the preferred moves of the ply: the suggested or line
// move, the two killers, the ply's best move and the killer two plies up.
void SetPreferredMoves(SearchContext& ctx, int ply);
// Zeroes History and the killer tables (the start of a new search).
void ClearMoveOrdering(SearchContext& ctx);
// The update at the end of a full-width node (depth > 0).
void UpdateMoveOrdering(SearchContext& ctx, const Position& pos, int side, int ply, int depth, Move best, int bestScore,
                        int beta);
