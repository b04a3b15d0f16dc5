// Arrows drawn over the board, from a move's square to its target: the best
// move of the analysis shown and the hint the user asked for.
#pragma once

#include <windows.h>

#include "engine/position/board.h"

// NO_MOVE for none. The hint's stays until the board shows another position.
extern Move analysisArrow;
extern Move hintArrow;

// Draws one arrow between the squares' centres, the board turned or not,
// its width following the squares' size.
void DrawArrow(HDC dc, Move move, COLORREF colour);
// Both arrows, over the pieces.
void DrawBoardArrows(HDC dc, COLORREF colour);
// Sets an arrow and repaints the board where it was and where it goes.
void SetArrow(HWND window, Move& arrow, Move move);
