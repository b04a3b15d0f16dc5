#include "mouse.h"

#include "board_view.h"
#include "engine/position/options.h"
#include "engine/search/search.h"
#include "window.h"

HRGN columnRegions[8];
int boardHeight = 0;

void BuildHitRegions()
{
    for (int c = 0; c < 8; c++) {
        POINT strip[4] = {CornerPoint(c, 0), CornerPoint(c, 8), CornerPoint(c + 1, 8), CornerPoint(c + 1, 0)};
        columnRegions[c] = CreatePolygonRgn(strip, 4, WINDING);
    }
    boardHeight = CornerPoint(0, 0).y - CornerPoint(0, 8).y;
}

void FreeHitRegions()
{
    for (HRGN& region : columnRegions) {
        if (region) DeleteObject(region);
        region = nullptr;
    }
}

int ColumnAt(int x, int y)
{
    for (int c = 0; c < 8; c++)
        if (columnRegions[c] && PtInRegion(columnRegions[c], x, y)) return c;
    return -1;
}

int SquareAt(int x, int y)
{
    int c = ColumnAt(x, y);
    if (c == -1) return -1;
    int front = CornerPoint(0, 0).y;
    if (y > front || y < front - boardHeight) return -1;
    int row = 7 - (boardHeight + y - front) / (boardHeight / 8);
    return c + 8 * row;
}

void OnLeftButtonDown(HWND window, int x, int y)
{
    // A click during the user's turn ends thinking on the user's time (and
    // the computer's play of both sides).
    if (userTurn) {
        stopSearch = 1;
        options.bothSides = 0;
    }
    if (!setupMode && !userTurn) return;
    int square = SquareAt(x, y);
    if (square == -1) {
        // Beside the board: a half-made move is cancelled.
        if (selectedSquare != -1) {
            RemoveHighlight(window, selectedSquare);
            clickPending = 0;
            selectedSquare = -1;
        }
        return;
    }
    if (clickPending) {
        RemoveHighlight(window, selectedSquare);
        clickPending = 0;
        WPARAM squares = static_cast<WPARAM>(selectedSquare) * 256 + square;
        if (setupMode)
            PostMessageA(window, MSG_SETUP_MOVE, squares, 0);
        else if (userTurn)
            PostMessageA(window, MSG_USER_MOVE, squares, 0);
        selectedSquare = -1;
        return;
    }
    clickPending = 1;
    selectedSquare = square;
    InvertSquare(window, square);
}
