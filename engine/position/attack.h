// Whether a side attacks a square.
#pragma once

#include "board.h"

int IsSquareAttacked(const Position& pos, int square, int side);

// Asked on the board after side made `move`, which held no attack on the
// other side's king before it (as after any legal move): whether the move
// attacks that king. Only the moved piece and the lines through its origin are
// looked at.
int GivesCheck(const Position& pos, int side, const MoveNode& move);
// Asked on the board after side made `move`: whether side's own king is
// attacked, knowing whether it was before the move. Out of check, only the
// lines through the origin of a move other than the king's are looked at.
int LeftInCheck(const Position& pos, int side, const MoveNode& move, bool wasInCheck);

// Whether side, were it to move on this board of one king a side, could
// take the other king. Only the board's squares are read, not its piece
// lists, so a board being set up or checked can be asked.
int CanTakeKing(const Position& pos, int side);
