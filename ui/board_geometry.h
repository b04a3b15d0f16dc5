// Where the board's squares lie on screen: the perspective grid of square
// corners at the view's scale, and which board square a screen square shows.
#pragma once

#include <windows.h>

// Corner (c, r) of the 9 x 9 grid of square corners, c = 0..8 left to right,
// r = 0..8 front to back, in client pixels.
POINT CornerPoint(int c, int r);
// Screen square (c, r): front-left, front-right, back-right, back-left.
void SquareQuad(int c, int r, POINT (&quad)[4]);

// The board square shown at a screen square (the board may be reversed), and
// the screen square showing a board square.
int BoardSquareOf(int screenSquare);
int ScreenSquareOf(int boardSquare);
