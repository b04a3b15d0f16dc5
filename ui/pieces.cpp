#include "pieces.h"

#include "board_geometry.h"
#include "engine/position/board.h"
#include "layout.h"
#include "resource.h"

HBITMAP pieceBitmaps[7][3];
HBITMAP scaledPieceBitmaps[7][3];
int pieceSize = PIECE_PICTURE_SIZE;

namespace {

// The mask's black pixels make the screen black, then the body's take the
// brush (the piece colour), then the outline's take the black brush. The
// operation keeps the destination where the source is white and paints the
// brush where it is black.
constexpr DWORD BRUSH_WHERE_SOURCE_BLACK = 0x00B80746;

constexpr int roleBase[3] = {IDB_BODY_BASE, IDB_MASK_BASE, IDB_OUTLINE_BASE};

}  // namespace

int LoadPieceBitmaps(HINSTANCE instance) {
    int loaded = 1;
    for (int piece = PAWN; piece <= KING; piece++)
        for (int role = 0; role < 3; role++) {
            pieceBitmaps[piece][role] = LoadBitmapA(instance, MAKEINTRESOURCEA(roleBase[role] + piece));
            if (!pieceBitmaps[piece][role]) loaded = 0;
        }
    ScalePieceBitmaps();
    return loaded;
}

namespace {

void FreeScaledPieceBitmaps() {
    for (int piece = PAWN; piece <= KING; piece++)
        for (int role = 0; role < 3; role++) {
            HBITMAP& scaled = scaledPieceBitmaps[piece][role];
            // At 1x the loaded pictures serve; they are freed with the rest.
            if (scaled != pieceBitmaps[piece][role]) DeleteObject(scaled);
            scaled = nullptr;
        }
}

}  // namespace

void ScalePieceBitmaps() {
    FreeScaledPieceBitmaps();
    pieceSize = Scaled(PIECE_PICTURE_SIZE);
    HDC screen = GetDC(nullptr);
    HDC from = CreateCompatibleDC(screen);
    HDC to = CreateCompatibleDC(screen);
    for (int piece = PAWN; piece <= KING; piece++)
        for (int role = 0; role < 3; role++) {
            HBITMAP source = pieceBitmaps[piece][role];
            if (pieceSize == PIECE_PICTURE_SIZE || !source) {
                scaledPieceBitmaps[piece][role] = source;
                continue;
            }
            // One bit a pixel, each taken from the nearest picture pixel: the
            // three pictures stay aligned and the mask keeps its hard edge.
            HBITMAP scaled = CreateBitmap(pieceSize, pieceSize, 1, 1, nullptr);
            HGDIOBJ oldFrom = SelectObject(from, source);
            HGDIOBJ oldTo = SelectObject(to, scaled);
            SetStretchBltMode(to, COLORONCOLOR);
            StretchBlt(to, 0, 0, pieceSize, pieceSize, from, 0, 0, PIECE_PICTURE_SIZE, PIECE_PICTURE_SIZE, SRCCOPY);
            SelectObject(to, oldTo);
            SelectObject(from, oldFrom);
            scaledPieceBitmaps[piece][role] = scaled;
        }
    DeleteDC(to);
    DeleteDC(from);
    ReleaseDC(nullptr, screen);
}

void FreePieceBitmaps() {
    FreeScaledPieceBitmaps();
    pieceSize = PIECE_PICTURE_SIZE;
    for (auto& bitmaps : pieceBitmaps)
        for (HBITMAP& bitmap : bitmaps) {
            if (bitmap) DeleteObject(bitmap);
            bitmap = nullptr;
        }
}

POINT PieceCell(int c, int r) {
    POINT quad[4];
    SquareQuad(c, r, quad);
    int x = (quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4 - pieceSize / 2;
    int y = (quad[0].y + quad[2].y) / 2 - pieceSize / 2;
    return POINT{x, y};
}

void DrawPiece(HDC dc, int c, int r, const HBITMAP (&bitmaps)[3], COLORREF colour) {
    DrawPieceAt(dc, PieceCell(c, r), bitmaps, colour);
}

void DrawPieceAt(HDC dc, POINT cell, const HBITMAP (&bitmaps)[3], COLORREF colour) {
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    HDC pictures = CreateCompatibleDC(dc);
    HGDIOBJ oldBitmap = SelectObject(pictures, bitmaps[PIECE_MASK]);
    BitBlt(dc, cell.x, cell.y, pieceSize, pieceSize, pictures, 0, 0, SRCAND);
    HBRUSH brush = CreateSolidBrush(colour);
    SelectObject(dc, brush);
    SelectObject(pictures, bitmaps[PIECE_BODY]);
    BitBlt(dc, cell.x, cell.y, pieceSize, pieceSize, pictures, 0, 0, BRUSH_WHERE_SOURCE_BLACK);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    SelectObject(pictures, bitmaps[PIECE_OUTLINE]);
    BitBlt(dc, cell.x, cell.y, pieceSize, pieceSize, pictures, 0, 0, BRUSH_WHERE_SOURCE_BLACK);
    SelectObject(pictures, oldBitmap);
    SelectObject(dc, oldBrush);
    SelectObject(dc, oldPen);
    DeleteObject(brush);
    if (!DeleteDC(pictures)) MessageBeep(MB_OK);
}

void DrawPieces(HDC dc, int reversed, const int (&pieces)[64], const int (&colours)[64], COLORREF blackColour,
                COLORREF whiteColour) {
    for (int i = 0; i < 8; i++)
        for (int j = 0; j < 8; j++) {
            int square = j + 8 * i;
            if (colours[square] == NEUTRAL) continue;
            int piece = pieces[square];
            // A square whose piece code is out of range has nothing to show.
            if (piece < PAWN || piece > KING) continue;
            COLORREF colour = colours[square] == BLACK ? blackColour : whiteColour;
            if (reversed)
                DrawPiece(dc, 7 - j, 7 - i, scaledPieceBitmaps[piece], colour);
            else
                DrawPiece(dc, j, i, scaledPieceBitmaps[piece], colour);
        }
}
