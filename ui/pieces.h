// Piece drawing: three one-bit 32 x 32 pictures per piece (body, mask,
// outline), combined so that one set serves both colours.
#pragma once

#include <windows.h>

constexpr int PIECE_BODY = 0;
constexpr int PIECE_MASK = 1;
constexpr int PIECE_OUTLINE = 2;
constexpr int PIECE_PICTURE_SIZE = 32;

// [piece code][role]; piece codes PAWN..KING, index 0 unused.
extern HBITMAP pieceBitmaps[7][3];
// The same pictures at the view's scale (the loaded ones themselves at 1x),
// and their width and height.
extern HBITMAP scaledPieceBitmaps[7][3];
extern int pieceSize;

// Loads the 18 bitmap resources (body p, mask p + 6, outline p + 12) and
// scales them to the view; 0 when one is missing.
int LoadPieceBitmaps(HINSTANCE instance);
void FreePieceBitmaps();
// Makes scaledPieceBitmaps for the current scale.
void ScalePieceBitmaps();

// Top-left pixel of the picture cell of screen square (c, r).
POINT PieceCell(int c, int r);
void DrawPiece(HDC dc, int c, int r, const HBITMAP (&bitmaps)[3], COLORREF colour);
// The same with the picture's top-left pixel anywhere (a piece being dragged).
void DrawPieceAt(HDC dc, POINT cell, const HBITMAP (&bitmaps)[3], COLORREF colour);
void DrawPieces(HDC dc, int reversed, const int (&pieces)[64], const int (&colours)[64], COLORREF blackColour,
                COLORREF whiteColour);
