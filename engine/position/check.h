// Rebuilds the derived state from the board and compares it with the kept one.
#pragma once

#include "position.h"

// Returns 1 when lists, material, pawn and piece counts and hash words agree with the board.
int PositionIsConsistent(const Position& pos);

// Returns 1 when no pawn stands on the first or last rank, where the
// evaluation's tables have no entries for it.
int NoPawnOnAnEndRank(const Position& pos);
