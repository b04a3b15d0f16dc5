// The evaluation bar left of the board: White's share of its height is
// White's winning chances from the analysis's score, as lichess draws it.
#pragma once

#include <windows.h>

// Whether the bar is drawn, and White's share, 0 to 1.
extern bool evaluationBarShown;
extern double whiteShare;

// White's share for a score of side (the side to move, the search's scale):
// 50 + 50 * winning chances per cent, a mate all of it.
double WhiteShareOfScore(int score, int side);
// White's part at the bottom, or at the top while the board is turned.
void DrawEvaluationBar(HDC dc, int reversed);
// Sets the share and repaints the bar when it changed.
void SetWhiteShare(HWND window, double share);
