// Dragging a piece: the press selects, the piece follows the pointer, the
// release on another square makes the move as a second click would.
#include <windows.h>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "ui/board_view.h"
#include "ui/mouse.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

// Sends mouse messages straight to the main window and checks the drag state, the selection and
// the board afterwards. Drag plays a whole gesture and reports whether the piece was in the air
// before the release, while the drawing test stops halfway to look at pixels. Handlers run inside
// the sends, so dragging can be read at once, but the move and the computer's answer need
// PumpMessages. Squares count from a1 = 0 in rows of eight, so e2 is 8 + 4 = 12.
constexpr int E2 = 12, E4 = 28, E7 = 52, A7 = 48, A8 = 56;

class DragTest : public MainWindowTest {
  protected:
    void SetUp() override {
        // The base set-up comes first, since the book command below needs its window.
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        gameSettings.maxSearchDepth = 2;
    }

    void Press(POINT at) { SendMessageA(window, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
    void MoveTo(POINT at) { SendMessageA(window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y)); }
    void Release(POINT at) { SendMessageA(window, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y)); }

    // Presses on from, moves over the board to the point and releases there;
    // whether the piece followed the pointer on the way.
    int Drag(int from, POINT to) {
        POINT start = SquareCentre(from);
        Press(start);
        MoveTo(POINT{start.x + 10, start.y - 10});
        // Read before the release, which sets dragging back to 0.
        int followed = dragging;
        MoveTo(to);
        Release(to);
        return followed;
    }
};

}  // namespace

TEST_F(DragTest, AReleaseOnAnotherSquareMakesTheMove) {
    EXPECT_TRUE(Drag(E2, SquareCentre(E4)));
    EXPECT_EQ(dragging, 0);
    // A capture left behind would keep sending the mouse to this window after the drag.
    EXPECT_EQ(GetCapture(), nullptr);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2) << "played, and the computer answered";
    EXPECT_EQ(gamePosition.squarePiece[E4], PAWN);
    EXPECT_EQ(selectedSquare, -1);
    EXPECT_EQ(clickPending, 0);
}

TEST_F(DragTest, AReleaseOnItsOwnSquareOrOffTheBoardIsASelection) {
    // The last two points are inside the window but off the board, and left of the window, where
    // the captured mouse gives negative coordinates.
    for (POINT to : {SquareCentre(E2), POINT{2, 2}, POINT{-30, 400}}) {
        EXPECT_TRUE(Drag(E2, to));
        PumpMessages();
        EXPECT_EQ(gamePosition.movesPlayed, 0);
        EXPECT_EQ(selectedSquare, E2);
        EXPECT_EQ(clickPending, 1);
        EXPECT_EQ(highlightedSquare, E2);
        EXPECT_EQ(dragging, 0);
        // The second click still finishes the move.
        ClickSquare(window, E4);
        ASSERT_TRUE(PumpMessages());
        EXPECT_EQ(gamePosition.movesPlayed, 2);
        // Remove takes back the user's move and the answer, so the next round starts from no moves
        // again.
        SendMessageA(window, WM_COMMAND, IDM_REMOVE, 0);
        PumpMessages();
        ASSERT_EQ(gamePosition.movesPlayed, 0);
    }
}

TEST_F(DragTest, ThePieceFollowsThePointerAndLeavesItsSquare) {
    POINT start = SquareCentre(E2);
    Press(start);
    POINT over = SquareCentre(36);  // e5, empty
    MoveTo(over);
    // Paints what the drag has invalidated now, without waiting for WM_PAINT, so that GetPixel
    // reads the new picture.
    RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW);
    HDC dc = GetDC(window);
    // The base of the pawn (its picture's row 28) shows the piece colour.
    COLORREF atPointer = GetPixel(dc, over.x, over.y - 16 + 28);
    // The same row of the picture on e2: 28 - 16 puts it 12 pixels below the centre of the square.
    COLORREF onSquare = GetPixel(dc, start.x, start.y - 16 + 28);
    ReleaseDC(window, dc);
    EXPECT_EQ(atPointer, RGB(255, 255, 255)) << "the white pawn under the pointer";
    EXPECT_NE(onSquare, RGB(255, 255, 255)) << "e2 shows no pawn";
    // Windows sends this message when the capture is lost. The drag ends without a move, and e2
    // stays selected for a second click.
    SendMessageA(window, WM_CAPTURECHANGED, 0, 0);
    EXPECT_EQ(dragging, 0) << "losing the capture ends the drag";
    EXPECT_EQ(selectedSquare, E2);
}

TEST_F(DragTest, OnlyTheUsersPiecesAreDraggedInPlayAnyWhileSettingUp) {
    // E4 + 8 is 36, e5, so this would be a legal e7-e5 if Black were the user's side.
    EXPECT_FALSE(Drag(E7, SquareCentre(E4 + 8)));
    // A black piece: the press selected, the release did nothing.
    EXPECT_EQ(selectedSquare, E7);
    ClickAt(window, 2, 2);
    SendMessageA(window, WM_COMMAND, IDM_SETUP, 0);
    PumpMessages();
    EXPECT_TRUE(Drag(E7, SquareCentre(E4 + 8)));
    PumpMessages();
    EXPECT_EQ(gamePosition.squarePiece[E4 + 8], PAWN);
    EXPECT_EQ(gamePosition.squareColor[E4 + 8], BLACK);
    // The piece has left e7 and was not copied.
    EXPECT_EQ(gamePosition.squareColor[E7], NEUTRAL);
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    PumpMessages();
}

TEST_F(DragTest, ADraggedPromotionAsksForThePiece) {
    // a8 is empty, so the pawn promotes by a plain push.
    SetPosition(window, "8/P6k/8/8/8/8/8/K7 w - - 0 1");
    // The answerer has to exist before the drag, as the dialog comes up while the move is handled.
    DialogAnswerer answerer([](HWND dialog) {
        SendMessageA(GetDlgItem(dialog, IDC_PROMOTE_ROOK), BM_CLICK, 0, 0);
        SendMessageA(GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(Drag(A7, SquareCentre(A8)));
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].caption, "Promote Pawn");
    EXPECT_EQ(gamePosition.squarePiece[A8], ROOK);
}
