// Whether a move is legal in the current position.
#pragma once

#include "board.h"

// 1 when side has a legal move with this Move code (origin and destination;
// any promotion piece). Generates at ply 1, so no search may be under way.
int IsLegalMove(int side, Move move);
// 1 when the pseudo-legal move leaves side's king unattacked: the move is
// applied, the king tested and the move retracted, the position as it was.
int LeavesKingSafe(int side, const MoveNode& node);
