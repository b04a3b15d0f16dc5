// The board view: squares and front face, coordinates, and which squares a
// refresh repaints.
#include <windows.h>

#include <set>

#include "window_test_support.h"

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"

namespace {

constexpr COLORREF DARK = RGB(0, 0x80, 0), LIGHT = RGB(0xC0, 0xC0, 0xC0), BACK = RGB(0x80, 0x80, 0x40);

// The screen squares whose centre the next paint message is asked to cover.
std::set<int> painted;
WNDPROC programProcedure = nullptr;

LRESULT CALLBACK RecordingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        GetUpdateRgn(window, region, FALSE);
        for (int s = 0; s < 64; s++)
            if (PtInRegion(region, SquareCentre(s).x, SquareCentre(s).y)) painted.insert(s);
        DeleteObject(region);
    }
    return CallWindowProcA(programProcedure, window, message, wParam, lParam);
}

class RefreshTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        programProcedure = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingProcedure)));
    }
    void TearDown() override {
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(programProcedure));
        MainWindowTest::TearDown();
    }
};

}  // namespace

TEST(BoardView, SquaresAndFrontFaceInTheirColoursReversedOrNot) {
    for (int reversed = 0; reversed <= 1; reversed++) {
        Canvas canvas(BACK);
        DrawBoard(canvas.dc, reversed, DARK, LIGHT);
        for (int s = 0; s < 64; s++)
            EXPECT_EQ(canvas.At(SquareCentre(s).x, SquareCentre(s).y), (s % 8 + s / 8) % 2 ? LIGHT : DARK) << s;
        for (int c = 0; c < 8; c++) {
            POINT front = CornerPoint(c, 0);
            EXPECT_EQ(canvas.At(front.x + 24, 270), c % 2 ? LIGHT : DARK) << "front face " << c;
            EXPECT_EQ(canvas.At(front.x + 24, 266), RGB(0, 0, 0)) << "outline";
        }
        EXPECT_EQ(canvas.At(224, 280), BACK) << "nothing below the face";
        EXPECT_EQ(canvas.At(20, 150), BACK) << "nothing beside the board";
    }
}

TEST(BoardView, CoordinatesLeaveTheDeviceContextAsTheyFoundIt) {
    Canvas canvas(BACK);
    DrawCoordinates(canvas.dc, 0, BACK, RGB(0, 0, 0));
    EXPECT_EQ(GetTextColor(canvas.dc), RGB(0, 0, 0));
    EXPECT_EQ(GetBkColor(canvas.dc), RGB(255, 255, 255));
    EXPECT_EQ(GetBkMode(canvas.dc), OPAQUE);
    // Some letters below the face and digits left of the board, in text colour.
    int letters = 0, digits = 0;
    for (int y = 274; y < 287; y++)
        for (int x = 32; x < 416; x++) letters += canvas.At(x, y) == RGB(0, 0, 0);
    for (int y = 10; y < 266; y++)
        for (int x = 0; x < 96; x++) digits += canvas.At(x, y) == RGB(0, 0, 0);
    EXPECT_GT(letters, 40);
    EXPECT_GT(digits, 40);
}

// Reversed, the letters read h to a from left to right and the digits 8 to 1
// from the front: each label cell shows what the mirrored cell shows unreversed.
TEST(BoardView, ReversedCoordinatesAreTheLabelsOfTheMirroredCells) {
    Canvas plain(BACK), reversed(BACK);
    DrawCoordinates(plain.dc, 0, BACK, RGB(0, 0, 0));
    DrawCoordinates(reversed.dc, 1, BACK, RGB(0, 0, 0));
    // A label's cell: under the front face of a column, or left of a row.
    struct Cell {
        int x, y, width, height;
    };
    auto FileCell = [](int i) { return Cell{CornerPoint(i, 0).x, 274, 48, 13}; };
    auto RankCell = [](int i) { return Cell{CornerPoint(0, i).x - 20, CornerPoint(0, i).y - 32, 20, 32}; };
    auto Same = [](const Canvas& a, Cell ca, const Canvas& b, Cell cb) {
        for (int y = 0; y < ca.height; y++)
            for (int x = 0; x < ca.width; x++)
                if (a.At(ca.x + x, ca.y + y) != b.At(cb.x + x, cb.y + y)) return false;
        return true;
    };
    for (auto Cells : {+FileCell, +RankCell}) {
        EXPECT_FALSE(Same(plain, Cells(0), plain, Cells(7))) << "a and h, 1 and 8 differ";
        EXPECT_FALSE(Same(plain, Cells(0), plain, Cell{0, 0, Cells(0).width, Cells(0).height})) << "drawn at all";
        for (int i = 0; i < 8; i++) EXPECT_TRUE(Same(reversed, Cells(i), plain, Cells(7 - i))) << i;
    }
}

TEST_F(RefreshTest, AMoveRepaintsItsSquaresOnly) {
    struct Case {
        int reversed, from, to, flags;
        std::set<int> squares;  // screen squares
    };
    const Case cases[] = {
        {0, 12, 28, 0, {12, 28}},
        {0, 4, 6, MOVE_CASTLE, {4, 5, 6, 7}},
        {0, 60, 58, MOVE_CASTLE, {56, 58, 59, 60}},
        {0, 36, 43, MOVE_CAPTURE | MOVE_EN_PASSANT, {35, 36, 43, 51}},
        {1, 12, 28, 0, {51, 35}},
    };
    for (const Case& c : cases) {
        options.reverseBoard = c.reversed;
        // The squares of the last move shown are repainted too, to lose their marks.
        markedFrom = markedTo = markedCheck = -1;
        UpdateWindow(window);
        painted.clear();
        RefreshBoard(window, c.from, c.to, 0, c.flags);
        EXPECT_EQ(painted, c.squares) << c.from << "-" << c.to;
    }
}

TEST_F(RefreshTest, AFullRefreshRepaintsEverything) {
    UpdateWindow(window);
    painted.clear();
    RefreshBoard(window, 0, 0, 1, 0);
    EXPECT_EQ(painted.size(), 64u);
    EXPECT_EQ(WindowText(window, 1000), "Computer is black");
}
