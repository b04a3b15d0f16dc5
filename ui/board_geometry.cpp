/*
 * Projects the board's grid into client pixels and turns square numbers for a reversed board.
 */
#include "board_geometry.h"

#include "engine/position/options.h"
#include "layout.h"

// A square is 48 units wide at r = 0 and 32 at r = 8; 8 * r keeps c = 4 at x = 224.
POINT CornerPoint(int c, int r) { return POINT{Scaled(2 * c * (24 - r) + 8 * r + 32), Scaled(266 - 32 * r)}; }

void SquareQuad(int c, int r, POINT (&quad)[4]) {
    quad[0] = CornerPoint(c, r);
    quad[1] = CornerPoint(c + 1, r);
    quad[2] = CornerPoint(c + 1, r + 1);
    quad[3] = CornerPoint(c, r + 1);
}

int BoardSquareOf(int screenSquare) { return options.reverseBoard ? 63 - screenSquare : screenSquare; }

// Turning the board round is its own inverse.
int ScreenSquareOf(int boardSquare) { return BoardSquareOf(boardSquare); }
