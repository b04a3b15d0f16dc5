/*
 * Draws moves as arrows between the centres of their squares as they lie on the screen. SetArrow
 * changes the arrow variable it is given and invalidates the board area, and DrawBoardArrows draws
 * the analysis and hint arrows that are set.
 */
#include "board_arrow.h"

#include <cmath>

#include "board_geometry.h"
#include "layout.h"

Move analysisArrow = NO_MOVE;
Move hintArrow = NO_MOVE;

namespace {

// 1x lengths: the shaft's width and the head's length and half-width, about
// a seventh, a third and a fifth of a front square.
constexpr int SHAFT_WIDTH = 7;
constexpr int HEAD_LENGTH = 16;
constexpr int HEAD_HALF_WIDTH = 11;

// The average of the square's four corners on the screen; the mask keeps the index within 0 to 63.
POINT SquareCentre(int boardSquare) {
    const int screen = ScreenSquareOf(boardSquare & 63);
    POINT quad[4];
    SquareQuad(screen % 8, screen / 8, quad);
    return POINT{(quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4,
                 (quad[0].y + quad[1].y + quad[2].y + quad[3].y) / 4};
}

}  // namespace

void DrawArrow(HDC dc, Move move, COLORREF colour) {
    const POINT from = SquareCentre(MoveFrom(move));
    const POINT to = SquareCentre(MoveTo(move));
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::sqrt(dx * dx + dy * dy);
    // Two ends on the same pixel give no direction, and the division below would be by zero.
    if (length < 1) return;
    const double ux = dx / length, uy = dy / length;
    // A head longer than the arrow is cut to its length, so that the base does not fall behind the
    // start.
    const double head = Scaled(HEAD_LENGTH) < length ? Scaled(HEAD_LENGTH) : length;
    const double half = Scaled(HEAD_HALF_WIDTH);
    const POINT base = {static_cast<LONG>(std::lround(to.x - ux * head)),
                        static_cast<LONG>(std::lround(to.y - uy * head))};
    HBRUSH brush = CreateSolidBrush(colour);
    LOGBRUSH penBrush = {BS_SOLID, colour, 0};
    // The flat cap ends the shaft at the head's base; cap styles need a geometric pen.
    HPEN pen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT, Scaled(SHAFT_WIDTH), &penBrush, 0, nullptr);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    MoveToEx(dc, from.x, from.y, nullptr);
    LineTo(dc, base.x, base.y);
    SelectObject(dc, GetStockObject(NULL_PEN));
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    // The head's corners lie across the direction (ux, uy): for an arrow to the right, (1, 0),
    // they are half below and half above the base.
    const POINT tip[3] = {
        to,
        {static_cast<LONG>(std::lround(base.x - uy * half)), static_cast<LONG>(std::lround(base.y + ux * half))},
        {static_cast<LONG>(std::lround(base.x + uy * half)), static_cast<LONG>(std::lround(base.y - ux * half))}};
    Polygon(dc, tip, 3);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
    DeleteObject(brush);
}

void DrawBoardArrows(HDC dc, COLORREF colour) {
    if (analysisArrow != NO_MOVE) DrawArrow(dc, analysisArrow, colour);
    // The same move in both variables is drawn once.
    if (hintArrow != NO_MOVE && hintArrow != analysisArrow) DrawArrow(dc, hintArrow, colour);
}

void SetArrow(HWND window, Move& arrow, Move move) {
    if (arrow == move) return;
    arrow = move;
    // The whole board: an arrow crosses squares and their pieces.
    const RECT board = BoardAreaRect();
    InvalidateRect(window, &board, FALSE);
}
