// The list of the game's moves beside the board, "1. e4 e5" a line.
#pragma once

#include <windows.h>

// The width the list takes at the right of the client area.
constexpr int MOVE_LIST_WIDTH = 200;

void CreateMoveList(HWND window, HINSTANCE instance);
// Lays the list out along the right edge of the client area, the buttons that
// step through the game under it.
void PlaceMoveList(HWND window);
// Gives the list the status texts' font at the current scale; called
// whenever the scale changes.
void ScaleMoveList(HWND window);
// Shows the game as it stands and scrolls to its last move, or, while an
// earlier position is shown, highlights the row of the move that led to it;
// called wherever the board is refreshed.
void RefreshMoveList(HWND window);
// WM_DRAWITEM of the list: a row, the move shown marked in the highlight
// colours.
void DrawMoveListRow(const DRAWITEMSTRUCT& item);
// The half-moves behind the position the move under the pointer led to: a
// row's White move left of its Black one. -1 beside every move.
int MoveListPlyAtPointer(HWND window);
