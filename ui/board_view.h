// The board in perspective: its squares, coordinates and marks, the highlight
// of a selected square and the display copy of the position that is painted.
#pragma once

#include <windows.h>

#include "engine/position/position.h"

// A copy of the position taken by RefreshBoard; paint messages dispatched
// during a search show it, not the search's position.
extern int displayPieces[64];
extern int displayColors[64];
// The screen square shown inverted, or -1.
extern int highlightedSquare;
// Board squares marked with the display copy, -1 for none: the two squares of
// the last move, and the king of the side to move when it is in check.
extern int markedFrom;
extern int markedTo;
extern int markedCheck;

void DrawBoard(HDC dc, int reversed, COLORREF darkColour, COLORREF lightColour);
void DrawCoordinates(HDC dc, int reversed, COLORREF backColour, COLORREF textColour);
// The marks, drawn over the squares and under the pieces.
void DrawMarks(HDC dc, COLORREF lastMoveColour, COLORREF checkColour);
// Takes the last move's marks off (a game loaded from a file starts unmarked).
void ClearMoveMarks(HWND window);
void InvertSquare(HWND window, int screenSquare);
void RemoveHighlight(HWND window, int screenSquare);
// Drops a move's first click: its square is no longer marked.
void CancelHalfMadeMove(HWND window);
void InvalidateBoardSquare(HWND window, int boardSquare);
// Adds a screen square to the update region without erasing.
void InvalidateScreenSquare(HWND window, int screenSquare);
// The user's colour the board was last turned for. When the user's colour
// has changed since, and "Auto &Reverse" is on, the board turns so that the
// user's side is at the bottom; 1 when it turned (the caller repaints).
extern int facedSide;
int FaceUsersSide(HWND window);
// Shows pos, an earlier position of the game, with its last move marked; the
// next RefreshBoard shows the game again.
void ShowBoardPosition(HWND window, const Position& pos);
// Repaints everything from the display copy (coordinates or orientation
// changed) without copying the position, which a search may be working on.
void RepaintBoard(HWND window);
