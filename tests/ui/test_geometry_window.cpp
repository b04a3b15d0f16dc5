// The board's perspective geometry and the hit test of the mouse.
#include <windows.h>

#include <gtest/gtest.h>

#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/mouse.h"
#include "ui/pieces.h"

namespace {

// Corners run round the square: front left, front right, back right, back left, the front having
// the larger y.
void ExpectQuad(int c, int r, const POINT (&expected)[4]) {
    POINT quad[4];
    SquareQuad(c, r, quad);
    for (int i = 0; i < 4; i++) {
        EXPECT_EQ(quad[i].x, expected[i].x) << "corner " << i << " of (" << c << ", " << r << ")";
        EXPECT_EQ(quad[i].y, expected[i].y) << "corner " << i << " of (" << c << ", " << r << ")";
    }
}

// gtest makes a fresh fixture for each test, so the regions are built and freed around every one;
// the column sweep reads columnRegions directly.
class HitTest : public ::testing::Test {
  protected:
    void SetUp() override { BuildHitRegions(); }
    void TearDown() override { FreeHitRegions(); }
};

}  // namespace

TEST(BoardGeometry, CornersOfTheFrontAndBackSquares) {
    ExpectQuad(0, 0, {{32, 266}, {80, 266}, {86, 234}, {40, 234}});
    ExpectQuad(7, 7, {{326, 42}, {360, 42}, {352, 10}, {320, 10}});
}

TEST(BoardGeometry, EdgesAxisAndRowWidths) {
    for (int c = 0; c <= 8; c++) {
        EXPECT_EQ(CornerPoint(c, 0).x, 32 + 48 * c);
        EXPECT_EQ(CornerPoint(c, 8).x, 96 + 32 * c);
        EXPECT_EQ(CornerPoint(c, 0).y, 266);
        EXPECT_EQ(CornerPoint(c, 8).y, 10);
    }
    for (int r = 0; r <= 8; r++) {
        EXPECT_EQ(CornerPoint(4, r).x, 224) << "the axis, row " << r;
        // A column narrows by 2 pixels per row, from 48 at the front to 32 at r = 8.
        EXPECT_EQ(CornerPoint(1, r).x - CornerPoint(0, r).x, 48 - 2 * r);
    }
}

TEST(BoardGeometry, PieceCellsSpanTheirRowAndCentreOnTheSquare) {
    // The corner x values 32, 80, 86 and 40 average 59 in integer division; less half of a
    // 32-pixel cell, that is 43.
    EXPECT_EQ(PieceCell(0, 0).x, 43);
    for (int r = 0; r < 8; r++)
        for (int c = 0; c < 8; c++) {
            POINT cell = PieceCell(c, r);
            EXPECT_EQ(cell.y, 234 - 32 * r);
            POINT quad[4];
            SquareQuad(c, r, quad);
            int middle = (quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4;
            EXPECT_EQ(cell.x + 16, middle);
        }
}

TEST_F(HitTest, BoardHeight) { EXPECT_EQ(boardHeight, 256); }

TEST_F(HitTest, SquaresAndPointsOffTheBoard) {
    struct Case {
        int x, y, square;
    };
    // A square is row * 8 + column. The side edges slant 1 pixel in 4: at y = 260 the left one is
    // at 33.5, so x = 31 misses and 35 hits.
    const Case cases[] = {
        {240, 150, 28},  // column 4, row 3
        {224, 10, 60},  // the back edge belongs to the board
        {224, 9, -1},  // above it
        {224, 41, 60},  // row 7 spans y 10..41
        {224, 42, 52},  {224, 234, 4},  // row 0 spans y 234..265
        {224, 233, 12}, {224, 265, 4},  {224, 266, -1},  // the front edge does not
        {31, 260, -1},  // left of the trapezoid
        {35, 260, 0},   {417, 260, -1},  // right of it
        {414, 260, 7},  {95, 12, -1},  // beside the narrow back edge
        {98, 12, 56},   {500, 150, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(SquareAt(c.x, c.y), c.square) << "at " << c.x << ", " << c.y;
}

TEST_F(HitTest, EveryPointOfTheBoardBelongsToExactlyOneColumn) {
    for (int y = 10; y < 266; y++)
        for (int x = 0; x < 448; x++) {
            int owners = 0;
            for (HRGN region : columnRegions) owners += PtInRegion(region, x, y) ? 1 : 0;
            // Two owners would mean that neighbouring columns overlap along their shared slanted
            // edge.
            ASSERT_LE(owners, 1) << x << ", " << y;
            // Between the slanted outer edges, away from them by a pixel.
            int left = 32 + (266 - y) / 4, right = 416 - (266 - y) / 4;
            // Rounding decides who owns the outermost pixels, so they may have no owner. At y =
            // 260, left is 33 and right is 415, and exactly one owner is required for x from 34 to
            // 414.
            if (x > left && x < right) {
                ASSERT_EQ(owners, 1) << x << ", " << y;
            }
        }
}

TEST_F(HitTest, EachSquareCentreHitsItsSquare) {
    for (int s = 0; s < 64; s++) {
        POINT quad[4];
        SquareQuad(s % 8, s / 8, quad);
        // Corners 0 and 2 lie on the front and back edges, so their mean y is mid-row. Square 28
        // gives (244, 154).
        int x = (quad[0].x + quad[1].x + quad[2].x + quad[3].x) / 4, y = (quad[0].y + quad[2].y) / 2;
        EXPECT_EQ(SquareAt(x, y), s);
    }
}
