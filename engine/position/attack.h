// Whether a side attacks a square.
#pragma once

int IsSquareAttacked(int square, int side);

// Whether side, were it to move on this board of one king a side, could
// take the other king. The engine's position is left as it was.
int CanTakeKing(const int piece[64], const int color[64], int side);
