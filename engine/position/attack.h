// Whether a side attacks a square.
#pragma once

#include "board.h"

int IsSquareAttacked(const Position& pos, int square, int side);

// Whether side, were it to move on this board of one king a side, could
// take the other king. Only the board's squares are read, not its piece
// lists, so a board being set up or checked can be asked.
int CanTakeKing(const Position& pos, int side);
