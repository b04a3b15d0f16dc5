// Mouse input: the square under the pointer on the perspective board, and
// the two-click selection of a move (or of a piece carried while setting up).
#pragma once

#include <windows.h>

// One slanted strip per screen column, from the front edge to the back edge.
extern HRGN columnRegions[8];
// Height of the board in pixels, measured when the regions are built.
extern int boardHeight;

void BuildHitRegions();
void FreeHitRegions();
// Column 0..7 containing the point, or -1.
int ColumnAt(int x, int y);
// Screen square 0..63 under the point, or -1.
int SquareAt(int x, int y);

// WM_LBUTTONDOWN: x and y are the low and high words of lParam.
void OnLeftButtonDown(HWND window, int x, int y);

// Dragging: a press on a piece that may move selects it as a first click
// does; once the pointer moves the piece follows it, and the release on
// another square is the second click. The release ends the drag, as does
// losing the mouse capture. x and y are signed client pixels.
extern int dragging;
extern POINT dragPoint;
void OnMouseMove(HWND window, int x, int y);
void OnLeftButtonUp(HWND window, int x, int y);
void CancelDrag(HWND window);
// The piece under the pointer, drawn over the board while it is dragged.
void DrawDraggedPiece(HDC dc);
// The board square whose piece is being dragged, -1 when none is.
int DraggedSquare();
