// Whether a side attacks a square.
#pragma once

int IsSquareAttacked(int square, int side);
