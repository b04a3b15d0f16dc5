#include "mouse.h"

#include <cstdlib>

#include "board_geometry.h"
#include "board_view.h"
#include "browse_state.h"
#include "turn_state.h"
#include "colours.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/search.h"
#include "pieces.h"
#include "search_worker.h"
#include "window_state.h"

HRGN columnRegions[8];
int boardHeight = 0;
int dragging = 0;
POINT dragPoint;

namespace {

// A press moves this far before the piece follows the pointer, so that a
// trembling click stays a click.
constexpr int DRAG_DISTANCE = 4;
// The screen square of a press on a piece that may be dragged, -1 for none.
int pressSquare = -1;
POINT pressPoint;

RECT DraggedPieceRect() {
    return RECT{dragPoint.x - pieceSize / 2, dragPoint.y - pieceSize / 2, dragPoint.x - pieceSize / 2 + pieceSize,
                dragPoint.y - pieceSize / 2 + pieceSize};
}

// The user's own pieces are dragged in play; any piece while setting up.
int MayDrag(int screenSquare) {
    int colour = displayColors[BoardSquareOf(screenSquare)];
    return colour != NEUTRAL && (setupMode || colour == options.opponentColor);
}

void StartPress(HWND window, int screenSquare, int x, int y) {
    if (!MayDrag(screenSquare)) return;
    pressSquare = screenSquare;
    pressPoint = POINT{x, y};
    SetCapture(window);
}

}  // namespace

void BuildHitRegions() {
    for (int c = 0; c < 8; c++) {
        POINT strip[4] = {CornerPoint(c, 0), CornerPoint(c, 8), CornerPoint(c + 1, 8), CornerPoint(c + 1, 0)};
        columnRegions[c] = CreatePolygonRgn(strip, 4, WINDING);
    }
    boardHeight = CornerPoint(0, 0).y - CornerPoint(0, 8).y;
}

void FreeHitRegions() {
    for (HRGN& region : columnRegions) {
        if (region) DeleteObject(region);
        region = nullptr;
    }
}

int ColumnAt(int x, int y) {
    for (int c = 0; c < 8; c++)
        if (columnRegions[c] && PtInRegion(columnRegions[c], x, y)) return c;
    return -1;
}

int SquareAt(int x, int y) {
    int c = ColumnAt(x, y);
    if (c == -1) return -1;
    // Row r spans from its back edge down to just above its front edge; at
    // 1x y = 10..41 is row 7 and y = 234..265 row 0.
    for (int row = 0; row < 8; row++)
        if (y < CornerPoint(0, row).y && y >= CornerPoint(0, row + 1).y) return c + 8 * row;
    return -1;
}

void OnLeftButtonDown(HWND window, int x, int y) {
    // A click during the user's turn ends thinking on the user's time (and
    // the computer's play of both sides).
    if (userTurn) {
        StopComputerSearch();
        options.bothSides = 0;
    }
    // An earlier position shown takes a move whether the game is over or
    // not, but not while the computer searches for its own move.
    const int onShown = browsedPly >= 0 && playSearchNesting == 0;
    if (!setupMode && !userTurn && !onShown) return;
    int square = SquareAt(x, y);
    if (square == -1) {
        // Beside the board: a half-made move is cancelled.
        CancelHalfMadeMove(window);
        return;
    }
    if (clickPending) {
        RemoveHighlight(window, selectedSquare);
        clickPending = 0;
        WPARAM squares = static_cast<WPARAM>(selectedSquare) * 256 + square;
        if (setupMode)
            PostMessageA(window, MSG_SETUP_MOVE, squares, 0);
        else if (userTurn || onShown)
            PostMessageA(window, MSG_USER_MOVE, squares, 0);
        selectedSquare = -1;
        return;
    }
    clickPending = 1;
    selectedSquare = square;
    InvertSquare(window, square);
    StartPress(window, square, x, y);
}

void OnMouseMove(HWND window, int x, int y) {
    if (pressSquare == -1) return;
    if (!dragging) {
        if (std::abs(x - pressPoint.x) < DRAG_DISTANCE && std::abs(y - pressPoint.y) < DRAG_DISTANCE) return;
        dragging = 1;
        // The piece leaves its square.
        InvalidateScreenSquare(window, pressSquare);
    } else {
        RECT old = DraggedPieceRect();
        InvalidateRect(window, &old, FALSE);
    }
    dragPoint = POINT{x, y};
    RECT now = DraggedPieceRect();
    InvalidateRect(window, &now, FALSE);
    UpdateWindow(window);
}

void OnLeftButtonUp(HWND window, int x, int y) {
    int wasDragging = dragging;
    int from = pressSquare;
    CancelDrag(window);
    if (!wasDragging || from == -1) return;
    // Dropped on another square: the second click of the move. Dropped on
    // its own square or beside the board, the piece stays selected.
    int to = SquareAt(x, y);
    if (to != -1 && to != from && clickPending && selectedSquare == from) OnLeftButtonDown(window, x, y);
}

void CancelDrag(HWND window) {
    if (pressSquare == -1) return;
    if (dragging) {
        RECT rect = DraggedPieceRect();
        InvalidateRect(window, &rect, FALSE);
        InvalidateScreenSquare(window, pressSquare);
    }
    pressSquare = -1;
    dragging = 0;
    // Releasing the capture sends WM_CAPTURECHANGED, which comes back here.
    if (GetCapture() == window) ReleaseCapture();
}

void DrawDraggedPiece(HDC dc) {
    if (!dragging || pressSquare == -1) return;
    int square = BoardSquareOf(pressSquare);
    int piece = displayPieces[square];
    if (piece < PAWN || piece > KING) return;
    COLORREF colour = displayColors[square] == BLACK ? blackPieceColor : whitePieceColor;
    RECT rect = DraggedPieceRect();
    DrawPieceAt(dc, POINT{rect.left, rect.top}, scaledPieceBitmaps[piece], colour);
}

int DraggedSquare() { return dragging ? BoardSquareOf(pressSquare) : -1; }
