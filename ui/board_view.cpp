#include "board_view.h"

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "move_list.h"

int displayPieces[64];
int displayColors[64];
int highlightedSquare = -1;

namespace {

constexpr int FRONT_FACE_DEPTH = 8;

HRGN SquareRegion(int screenSquare)
{
    POINT quad[4];
    SquareQuad(screenSquare % 8, screenSquare / 8, quad);
    return CreatePolygonRgn(quad, 4, WINDING);
}

void InvertScreenSquare(HWND window, int screenSquare)
{
    HRGN region = SquareRegion(screenSquare);
    HDC dc = GetDC(window);
    InvertRgn(dc, region);
    ReleaseDC(window, dc);
    DeleteObject(region);
}

}  // namespace

POINT CornerPoint(int c, int r) { return POINT{2 * c * (24 - r) + 8 * r + 32, 266 - 32 * r}; }

void SquareQuad(int c, int r, POINT (&quad)[4])
{
    quad[0] = CornerPoint(c, r);
    quad[1] = CornerPoint(c + 1, r);
    quad[2] = CornerPoint(c + 1, r + 1);
    quad[3] = CornerPoint(c, r + 1);
}

void DrawBoard(HDC dc, int reversed, COLORREF darkColour, COLORREF lightColour)
{
    HBRUSH dark = CreateSolidBrush(darkColour);
    HBRUSH light = CreateSolidBrush(lightColour);
    HGDIOBJ oldBrush = SelectObject(dc, light);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    int oldFill = SetPolyFillMode(dc, WINDING);
    POINT quad[4];
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
            SelectObject(dc, (i + j) % 2 ? light : dark);
            if (reversed)
                SquareQuad(7 - j, 7 - i, quad);
            else
                SquareQuad(j, i, quad);
            Polygon(dc, quad, 4);
        }
    // The front face: under each front square a strip of its colour.
    for (int i = 0; i < 8; i++) {
        POINT left = CornerPoint(i, 0), right = CornerPoint(i + 1, 0);
        POINT face[4] = {left, right, {right.x, right.y + FRONT_FACE_DEPTH}, {left.x, left.y + FRONT_FACE_DEPTH}};
        SelectObject(dc, i % 2 ? light : dark);
        Polygon(dc, face, 4);
    }
    SetPolyFillMode(dc, oldFill);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(dark);
    DeleteObject(light);
}

void DrawCoordinates(HDC dc, int reversed, COLORREF backColour, COLORREF textColour)
{
    HFONT font = CreateFontA(13, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                             CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_SWISS, "Helv");
    HGDIOBJ oldFont = SelectObject(dc, font);
    COLORREF oldBack = SetBkColor(dc, backColour);
    int oldMode = SetBkMode(dc, TRANSPARENT);
    COLORREF oldText = SetTextColor(dc, textColour);
    TEXTMETRICA metrics;
    GetTextMetricsA(dc, &metrics);
    int w = metrics.tmMaxCharWidth, h = metrics.tmHeight;
    const char* ranks = reversed ? "87654321" : "12345678";
    const char* files = reversed ? "hgfedcba" : "abcdefgh";
    for (int i = 0; i < 8; i++) {
        POINT rankCorner = CornerPoint(0, i);
        TextOutA(dc, rankCorner.x - w, rankCorner.y - 16 - h / 2, ranks + i, 1);
        POINT fileCorner = CornerPoint(i, 0);
        TextOutA(dc, fileCorner.x + 24 - w / 2, fileCorner.y + 8, files + i, 1);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SetBkColor(dc, oldBack);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
}

void InvertSquare(HWND window, int screenSquare)
{
    InvertScreenSquare(window, screenSquare);
    highlightedSquare = screenSquare;
}

void RemoveHighlight(HWND window, int screenSquare)
{
    if (highlightedSquare == -1) return;
    InvertScreenSquare(window, screenSquare);
    highlightedSquare = -1;
}

void InvalidateScreenSquare(HWND window, int screenSquare)
{
    HRGN region = SquareRegion(screenSquare);
    InvalidateRgn(window, region, FALSE);
    DeleteObject(region);
}

void InvalidateBoardSquare(HWND window, int boardSquare)
{
    int column = boardSquare % 8, row = boardSquare / 8;
    if (options.reverseBoard) {
        column = 7 - column;
        row = 7 - row;
    }
    InvalidateScreenSquare(window, row * 8 + column);
}

void RepaintBoard(HWND window)
{
    InvalidateRect(window, nullptr, TRUE);
    ShowComputerSide();
    UpdateWindow(window);
}

void RefreshBoard(WindowHandle windowHandle, int from, int to, int full, int flags)
{
    HWND window = static_cast<HWND>(windowHandle);
    for (int square = 0; square < 64; square++) {
        displayPieces[square] = squarePiece[square];
        displayColors[square] = squareColor[square];
    }
    if (full) {
        InvalidateRect(window, nullptr, TRUE);
        ShowComputerSide();
    } else {
        InvalidateBoardSquare(window, from);
        InvalidateBoardSquare(window, to);
        if (flags & MOVE_CASTLE) {
            // The rook's two squares.
            InvalidateBoardSquare(window, from < to ? from + 3 : from - 4);
            InvalidateBoardSquare(window, from < to ? to - 1 : to + 1);
        } else if (flags & MOVE_EN_PASSANT) {
            // One of them held the captured pawn.
            InvalidateBoardSquare(window, to - 8);
            InvalidateBoardSquare(window, to + 8);
        }
    }
    UpdateWindow(window);
    RefreshMoveList(window);
}
