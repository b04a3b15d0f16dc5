#include "board_view.h"

#include <initializer_list>

#include "board_arrow.h"
#include "board_geometry.h"
#include "browse_state.h"
#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "game/ending.h"
#include "layout.h"
#include "live_analysis.h"
#include "move_list.h"
#include "play_preferences.h"
#include "turn_state.h"
#include "window_state.h"

int displayPieces[64];
int displayColors[64];
int highlightedSquare = -1;
int markedFrom = -1;
int markedTo = -1;
int markedCheck = -1;
int facedSide = WHITE;

namespace {

// 1x lengths, scaled when drawn.
constexpr int FRONT_FACE_DEPTH = 8;
constexpr int COORDINATE_FONT_HEIGHT = 13;
constexpr int ROW_MIDDLE = 16;
constexpr int FILE_LETTER_MIDDLE = 24;
// The last move's outline inside its squares.
constexpr int MARK_WIDTH = 3;

void InvalidateMark(HWND window, int boardSquare) {
    if (boardSquare >= 0 && boardSquare < 64) InvalidateBoardSquare(window, boardSquare);
}

// The marks the display copy of pos deserves: the squares of the last move in
// its Game List (a computer that could not move leaves the marks where they
// were), and the king of the side to move when it is in check. A board being
// set up has none.
void UpdateMarks(HWND window, const Position& pos) {
    InvalidateMark(window, markedFrom);
    InvalidateMark(window, markedTo);
    InvalidateMark(window, markedCheck);
    markedFrom = markedTo = markedCheck = -1;
    if (setupMode) return;
    if (pos.movesPlayed > 0) {
        markedFrom = MoveFrom(pos.gameList[pos.movesPlayed].move) & 63;
        markedTo = MoveTo(pos.gameList[pos.movesPlayed].move) & 63;
    }
    markedCheck = CheckedKingSquare(pos, SideToMove(pos, firstMover));
    InvalidateMark(window, markedFrom);
    InvalidateMark(window, markedTo);
    InvalidateMark(window, markedCheck);
}

void CopyToDisplay(const Position& pos) {
    for (int square = 0; square < 64; square++) {
        displayPieces[square] = pos.squarePiece[square];
        displayColors[square] = pos.squareColor[square];
    }
}

HRGN SquareRegion(int screenSquare) {
    POINT quad[4];
    SquareQuad(screenSquare % 8, screenSquare / 8, quad);
    return CreatePolygonRgn(quad, 4, WINDING);
}

void InvertScreenSquare(HWND window, int screenSquare) {
    HRGN region = SquareRegion(screenSquare);
    HDC dc = GetDC(window);
    InvertRgn(dc, region);
    ReleaseDC(window, dc);
    DeleteObject(region);
}

// The board shows another position, or the game's again: the hint was for
// the one before; the analysis follows.
void NoteOtherPosition(HWND window) {
    SetArrow(window, hintArrow, NO_MOVE);
    NoteShownPositionChanged(window);
}

}  // namespace

void DrawBoard(HDC dc, int reversed, COLORREF darkColour, COLORREF lightColour) {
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
        int depth = Scaled(FRONT_FACE_DEPTH);
        POINT face[4] = {left, right, {right.x, right.y + depth}, {left.x, left.y + depth}};
        SelectObject(dc, i % 2 ? light : dark);
        Polygon(dc, face, 4);
    }
    SetPolyFillMode(dc, oldFill);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(dark);
    DeleteObject(light);
}

void DrawCoordinates(HDC dc, int reversed, COLORREF backColour, COLORREF textColour) {
    HFONT font = CreateFontA(Scaled(COORDINATE_FONT_HEIGHT), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET,
                             OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, FIXED_PITCH | FF_SWISS, "Helv");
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
        TextOutA(dc, rankCorner.x - w, rankCorner.y - Scaled(ROW_MIDDLE) - h / 2, ranks + i, 1);
        POINT fileCorner = CornerPoint(i, 0);
        TextOutA(dc, fileCorner.x + Scaled(FILE_LETTER_MIDDLE) - w / 2, fileCorner.y + Scaled(FRONT_FACE_DEPTH),
                 files + i, 1);
    }
    SelectObject(dc, oldFont);
    DeleteObject(font);
    SetBkColor(dc, oldBack);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldText);
}

void DrawMarks(HDC dc, COLORREF lastMoveColour, COLORREF checkColour) {
    POINT quad[4];
    if (markedCheck >= 0) {
        // The king's square takes the check colour in place of its own.
        HBRUSH brush = CreateSolidBrush(checkColour);
        HGDIOBJ oldBrush = SelectObject(dc, brush);
        HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
        int screen = ScreenSquareOf(markedCheck);
        SquareQuad(screen % 8, screen / 8, quad);
        Polygon(dc, quad, 4);
        SelectObject(dc, oldPen);
        SelectObject(dc, oldBrush);
        DeleteObject(brush);
    }
    // An outline clipped to the square, so that it never spills onto a
    // neighbour that is not repainted with it.
    int width = Scaled(MARK_WIDTH);
    HPEN pen = CreatePen(PS_SOLID, 2 * (width < 2 ? 2 : width), lastMoveColour);
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(NULL_BRUSH));
    for (int boardSquare : {markedFrom, markedTo}) {
        if (boardSquare < 0) continue;
        HRGN region = SquareRegion(ScreenSquareOf(boardSquare));
        SaveDC(dc);
        ExtSelectClipRgn(dc, region, RGN_AND);
        int screen = ScreenSquareOf(boardSquare);
        SquareQuad(screen % 8, screen / 8, quad);
        Polygon(dc, quad, 4);
        RestoreDC(dc, -1);
        DeleteObject(region);
    }
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(pen);
}

void ClearMoveMarks(HWND window) {
    InvalidateMark(window, markedFrom);
    InvalidateMark(window, markedTo);
    markedFrom = markedTo = -1;
}

void InvertSquare(HWND window, int screenSquare) {
    InvertScreenSquare(window, screenSquare);
    highlightedSquare = screenSquare;
}

void RemoveHighlight(HWND window, int screenSquare) {
    if (highlightedSquare == -1) return;
    InvertScreenSquare(window, screenSquare);
    highlightedSquare = -1;
}

void CancelHalfMadeMove(HWND window) {
    if (selectedSquare != -1) RemoveHighlight(window, selectedSquare);
    selectedSquare = -1;
    clickPending = 0;
}

void InvalidateScreenSquare(HWND window, int screenSquare) {
    HRGN region = SquareRegion(screenSquare);
    InvalidateRgn(window, region, FALSE);
    DeleteObject(region);
}

void InvalidateBoardSquare(HWND window, int boardSquare) {
    InvalidateScreenSquare(window, ScreenSquareOf(boardSquare));
}

void ShowBoardPosition(HWND window, const Position& pos) {
    NoteOtherPosition(window);
    CopyToDisplay(pos);
    UpdateMarks(window, pos);
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
}

void RepaintBoard(HWND window) {
    InvalidateRect(window, nullptr, TRUE);
    ShowComputerSide();
    UpdateWindow(window);
}

int FaceUsersSide(HWND window) {
    if (options.opponentColor == facedSide) return 0;
    facedSide = options.opponentColor;
    if (!autoReverse || options.reverseBoard == (facedSide == BLACK)) return 0;
    // A half-made move names screen squares of the old orientation.
    CancelHalfMadeMove(window);
    options.reverseBoard = facedSide == BLACK;
    return 1;
}

void RefreshBoard(WindowHandle windowHandle, int from, int to, int full, int flags) {
    HWND window = static_cast<HWND>(windowHandle);
    // A new, loaded or taken-back game may give the user the other colour.
    if (full) FaceUsersSide(window);
    // The game changed, or is to be seen again: an earlier position shown
    // gives way to it, the whole board with it.
    if (browsedPly >= 0) {
        browsedPly = -1;
        full = 1;
    }
    NoteOtherPosition(window);
    CopyToDisplay(gamePosition);
    UpdateMarks(window, gamePosition);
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
