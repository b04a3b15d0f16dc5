// The legal moves of the current position.
#pragma once

#include "board.h"

// More than any position holds.
constexpr int MAX_LEGAL_MOVES = 256;

// Fills moves with the side's legal moves and returns their number. The
// position is as before afterwards, except that
// an en-passant capture tried leaves the piece lists in another order.
int LegalMoves(Position& pos, int side, MoveNode* moves);
// 1 when side has a legal move with this Move code (origin and destination;
// any promotion piece).
int IsLegalMove(Position& pos, int side, Move move);
// Whether the side's king is attacked.
int InCheck(const Position& pos, int side);
// The side has a legal move.
int HasLegalMove(Position& pos, int side);
// 1 when the pseudo-legal move leaves side's king unattacked: the move is
// applied, the king tested and the move retracted, the position as it was.
int LeavesKingSafe(Position& pos, int side, const MoveNode& node);
