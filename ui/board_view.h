// The board in perspective: geometry, squares, coordinates, the highlight of
// a selected square and the display copy of the position that is painted.
#pragma once

#include <windows.h>

// A copy of the position taken by RefreshBoard; paint messages dispatched
// during a search show it, not the search's position.
extern int displayPieces[64];
extern int displayColors[64];
// The screen square shown inverted, or -1.
extern int highlightedSquare;

// Corner (c, r) of the 9 x 9 grid of square corners, c = 0..8 left to right,
// r = 0..8 front to back, in client pixels.
POINT CornerPoint(int c, int r);
// Screen square (c, r): front-left, front-right, back-right, back-left.
void SquareQuad(int c, int r, POINT (&quad)[4]);

void DrawBoard(HDC dc, int reversed, COLORREF darkColour, COLORREF lightColour);
void DrawCoordinates(HDC dc, int reversed, COLORREF backColour, COLORREF textColour);
void InvertSquare(HWND window, int screenSquare);
void RemoveHighlight(HWND window, int screenSquare);
void InvalidateBoardSquare(HWND window, int boardSquare);
// Adds a screen square to the update region without erasing.
void InvalidateScreenSquare(HWND window, int screenSquare);
// Repaints everything from the display copy (coordinates or orientation
// changed) without copying the position, which a search may be working on.
void RepaintBoard(HWND window);
