// Whether a move is legal in the current position.
#pragma once

#include "board.h"

// 1 when side has a legal move with this Move code (origin and destination;
// any promotion piece). Generates at ply 1, so no search may be under way.
int IsLegalMove(int side, Move move);
