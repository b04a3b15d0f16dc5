// The choice of the piece a pawn promotes to (dialog 273).
#pragma once

#include <windows.h>

// The piece chosen so far while the dialog runs: KNIGHT..QUEEN.
extern int promotionChoice;

// Runs the dialog over window, Queen preselected; returns KNIGHT, BISHOP,
// ROOK or QUEEN. There is no way to refuse the promotion.
int AskPromotion(HWND window);
