// The piece pictures of the resources and how they are drawn.
#include <windows.h>

#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "ui/pieces.h"
#include "ui/resource.h"

namespace {

using Picture = std::vector<uint32_t>;  // 32 rows, bit 31 the leftmost pixel, 1 = black

// Copies a bitmap's pixels into 32 row words in which a set bit is black, whichever way round the
// bitmap's two colours are stored. The tests can then compare pictures with plain bit operations.
Picture ReadPicture(HBITMAP bitmap) {
    struct {
        BITMAPINFOHEADER header;
        // GetDIBits fills in a colour table of two entries for a 1-bit picture, while BITMAPINFO
        // itself has room for one; without this array it would write past the end.
        RGBQUAD colours[2];
    } info = {};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = 32;
    info.header.biHeight = -32;  // top row first
    info.header.biPlanes = 1;
    info.header.biBitCount = 1;
    // 32 pixels of 1 bit are 4 bytes, already the multiple of 4 that a DIB row needs, so row r
    // starts at byte 4 * r with no padding.
    uint8_t bits[32 * 4];
    HDC dc = GetDC(nullptr);
    int rows = GetDIBits(dc, bitmap, 0, 32, bits, reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS);
    ReleaseDC(nullptr, dc);
    EXPECT_EQ(rows, 32);
    // Which colour table entry is black decides what a set bit means.
    bool setIsBlack = info.colours[1].rgbRed == 0;
    Picture picture(32);
    for (int r = 0; r < 32; r++) {
        // The first byte holds the leftmost pixels and goes to the top of the word: the bytes 00
        // 07 E0 00 become 0x0007E000, pixels 13 to 18. A plain copy into a uint32_t would reverse
        // the bytes on a little-endian machine.
        uint32_t row = uint32_t(bits[4 * r]) << 24 | uint32_t(bits[4 * r + 1]) << 16 | uint32_t(bits[4 * r + 2]) << 8 |
                       bits[4 * r + 3];
        picture[r] = setIsBlack ? row : ~row;
    }
    return picture;
}

// Column 0 is bit 31, so column 13 is read by a shift of 18. Both r and c must be within 0 to 31:
// a larger c would make the shift count negative.
bool Black(const Picture& picture, int r, int c) { return picture[r] >> (31 - c) & 1; }

class PiecePictures : public ::testing::Test {
  protected:
    void SetUp() override {
        // The pictures come from the resources of the running test program, which must therefore
        // be linked with them. If loading fails, the assertion keeps the test body from running.
        ASSERT_TRUE(LoadPieceBitmaps(GetModuleHandleA(nullptr)));
        // Piece codes index the array directly, so they must be consecutive from PAWN to KING,
        // with KING at most 6.
        for (int piece = PAWN; piece <= KING; piece++)
            for (int role = 0; role < 3; role++) pictures[piece][role] = ReadPicture(pieceBitmaps[piece][role]);
    }
    void TearDown() override { FreePieceBitmaps(); }
    Picture pictures[7][3];
};

}  // namespace

TEST_F(PiecePictures, PawnRowsAsDesigned) {
    struct Row {
        int first, last;
        uint32_t body, mask, outline;
    };
    // The ranges include both ends and together cover rows 0 to 31 without a gap. In rows 4 to 6
    // the body 0x001FF800 fills columns 11 to 20, and the outline 0x00100800 marks just the two
    // edge columns, 11 and 20. Body and mask are equal throughout, since the pawn has no openings.
    const Row rows[] = {
        {0, 0, 0, 0, 0},
        {1, 1, 0x0007E000, 0x0007E000, 0x0007E000},
        {2, 2, 0x000FF000, 0x000FF000, 0x000C3000},
        {3, 3, 0x001FF800, 0x001FF800, 0x00181800},
        {4, 6, 0x001FF800, 0x001FF800, 0x00100800},
        {7, 7, 0x001FF800, 0x001FF800, 0x00181800},
        {8, 8, 0x000FF000, 0x000FF000, 0x000C3000},
        {9, 10, 0x0007E000, 0x0007E000, 0x00042000},
        {11, 12, 0x01FFFF80, 0x01FFFF80, 0x01FC3F80},
        {13, 23, 0x0007E000, 0x0007E000, 0x00042000},
        {24, 24, 0x000FF000, 0x000FF000, 0x000FF000},
        {25, 25, 0x001FF800, 0x001FF800, 0x00181800},
        {26, 26, 0x003FFC00, 0x003FFC00, 0x00300C00},
        {27, 27, 0x00FFFF00, 0x00FFFF00, 0x00E00700},
        {28, 28, 0x07FFFFE0, 0x07FFFFE0, 0x078001E0},
        {29, 29, 0x0FFFFFF0, 0x0FFFFFF0, 0x0FFFFFF0},
        {30, 31, 0, 0, 0},
    };
    for (const Row& row : rows)
        for (int r = row.first; r <= row.last; r++) {
            EXPECT_EQ(pictures[PAWN][PIECE_BODY][r], row.body) << "body row " << r;
            EXPECT_EQ(pictures[PAWN][PIECE_MASK][r], row.mask) << "mask row " << r;
            EXPECT_EQ(pictures[PAWN][PIECE_OUTLINE][r], row.outline) << "outline row " << r;
        }
}

TEST_F(PiecePictures, MaskCoversBodyAndBaseEndsAtRow29) {
    for (int piece = PAWN; piece <= KING; piece++) {
        const Picture& body = pictures[piece][PIECE_BODY];
        const Picture& mask = pictures[piece][PIECE_MASK];
        // A bit left over here is a body pixel that the mask does not cover.
        for (int r = 0; r < 32; r++) EXPECT_EQ(body[r] & ~mask[r], 0u) << "piece " << piece << " row " << r;
        // With row 29 in use and the two rows below it empty, the pieces all stand on the same
        // line.
        EXPECT_NE(body[29], 0u) << "piece " << piece;
        for (int role = 0; role < 3; role++) {
            EXPECT_EQ(pictures[piece][role][30], 0u) << "piece " << piece;
            EXPECT_EQ(pictures[piece][role][31], 0u) << "piece " << piece;
        }
    }
}

TEST_F(PiecePictures, OnlyKnightBishopAndKingHaveOpeningsFilledByTheMask) {
    for (int piece = PAWN; piece <= KING; piece++) {
        int openings = 0;
        // An opening is a pixel in the mask but not in the body. The comparison below works both
        // ways: the three cut pieces need at least one, and pawn, rook and queen must have none.
        for (int r = 0; r < 32; r++)
            for (int c = 0; c < 32; c++)
                openings += Black(pictures[piece][PIECE_MASK], r, c) && !Black(pictures[piece][PIECE_BODY], r, c);
        bool cut = piece == KNIGHT || piece == BISHOP || piece == KING;
        EXPECT_EQ(openings > 0, cut) << "piece " << piece << " has " << openings << " openings";
    }
}

TEST_F(PiecePictures, DrawPieceCombinesMaskBodyAndOutline) {
    // Differs from black and from the piece colours below, so a pixel left untouched cannot pass
    // for a drawn one.
    const COLORREF square = RGB(0x12, 0x34, 0x56);
    for (COLORREF colour : {RGB(255, 255, 255), RGB(255, 0, 0), RGB(0x80, 0x40, 0x20)})
        for (int piece = PAWN; piece <= KING; piece++) {
            // A new canvas for each piece and colour, so that pixels of an earlier drawing cannot
            // hide a missing one.
            Canvas canvas(square);
            DrawPiece(canvas.dc, 3, 5, pieceBitmaps[piece], colour);
            POINT cell = PieceCell(3, 5);
            for (int r = 0; r < 32; r++)
                for (int c = 0; c < 32; c++) {
                    // Later lines override earlier ones: outline over body, body over mask, mask
                    // over the square. A pixel in mask and body takes the piece colour, one in the
                    // mask alone stays black.
                    COLORREF expected = square;
                    if (Black(pictures[piece][PIECE_MASK], r, c)) expected = RGB(0, 0, 0);
                    if (Black(pictures[piece][PIECE_BODY], r, c)) expected = colour;
                    if (Black(pictures[piece][PIECE_OUTLINE], r, c)) expected = RGB(0, 0, 0);
                    ASSERT_EQ(canvas.At(cell.x + c, cell.y + r), expected)
                        << "piece " << piece << " pixel " << c << ", " << r;
                }
            // Nothing is drawn outside the cell.
            EXPECT_EQ(canvas.At(cell.x - 1, cell.y + 29), square);
            EXPECT_EQ(canvas.At(cell.x + 32, cell.y + 29), square);
        }
}

TEST_F(PiecePictures, DrawPiecesSkipsEmptySquaresAndMirrorsTheReversedBoard) {
    int pieces[64] = {}, colours[64];
    // The colour, not the piece code, says whether a square is occupied, so every entry is set to
    // NEUTRAL before the two pieces are placed.
    for (int& colour : colours) colour = NEUTRAL;
    pieces[0] = ROOK;
    colours[0] = WHITE;
    pieces[1] = KNIGHT;  // a piece code on an empty square
    colours[63] = BLACK;
    pieces[63] = KING;
    const COLORREF square = RGB(0x12, 0x34, 0x56), red = RGB(255, 0, 0), white = RGB(255, 255, 255);
    // The middle of the base (row 28) takes the piece colour for every piece.
    auto baseAt = [](const Canvas& canvas, int c, int r) {
        POINT cell = PieceCell(c, r);
        return canvas.At(cell.x + 16, cell.y + 28);
    };
    {
        Canvas canvas(square);
        // The first colour is for Black's pieces and the second for White's: the king on square 63
        // comes out red, the rook on square 0 white.
        DrawPieces(canvas.dc, 0, pieces, colours, red, white);
        EXPECT_EQ(baseAt(canvas, 0, 0), white);
        EXPECT_EQ(baseAt(canvas, 1, 0), square);
        EXPECT_EQ(baseAt(canvas, 7, 7), red);
    }
    {
        Canvas canvas(square);
        DrawPieces(canvas.dc, 1, pieces, colours, red, white);
        // Square s is drawn in the cell of 63 - s: 0 goes to 63, cell (7, 7), 1 to 62, cell (6,
        // 7), and 63 to cell (0, 0).
        EXPECT_EQ(baseAt(canvas, 7, 7), white) << "a1 is drawn in the back-right cell";
        EXPECT_EQ(baseAt(canvas, 6, 7), square);
        EXPECT_EQ(baseAt(canvas, 0, 0), red);
    }
}
