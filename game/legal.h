// The legal moves of a side in the engine's current position.
#pragma once

#include "../engine/position/board.h"

// More than any position holds.
constexpr int MAX_LEGAL_MOVES = 256;

// Fills moves with the side's legal moves and returns their number. The
// position, the Tree and the ply lists are as before afterwards, except that
// an en-passant capture tried leaves the piece lists in another order.
int LegalMoves(int side, MoveNode* moves);
// Whether the side's king is attacked.
int InCheck(int side);
// The side has a legal move.
int HasLegalMove(int side);
