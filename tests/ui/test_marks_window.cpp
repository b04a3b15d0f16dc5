// The marks on the board (the last move's squares, a king in check) and the
// turn line that tells of a check and of a finished game, in the real window.
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "dialog_driver.h"
#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "game/savefile.h"
#include "ui/board_geometry.h"
#include "ui/board_view.h"
#include "ui/colours.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

// Squares count from a1 = 0 along the ranks, so a square is 8 * rank + file, both from 0: e4 is 8
// * 3 + 4 = 28 and f7 is 8 * 6 + 5 = 53.
constexpr int E1 = 4, E2 = 12, E4 = 28, A1 = 0, A8 = 56, G6 = 46, F7 = 53;

// Every text the turn line was given, while a recorder is installed.
std::vector<std::string> turnTexts;
// The turn line's own procedure, to which RecordingStatic hands every message. It must be set
// before the recorder receives any.
WNDPROC staticProcedure = nullptr;

// Copies each new text, since the pointer is good only during the message, then passes the message
// on so that the control still changes its text.
LRESULT CALLBACK RecordingStatic(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_SETTEXT) turnTexts.push_back(reinterpret_cast<const char*>(lParam));
    return CallWindowProcA(staticProcedure, window, message, wParam, lParam);
}

class MarksTest : public MainWindowTest {
  protected:
    // The base set-up comes first because it provides the window the command is sent to. The
    // search limit of 2 keeps the computer's replies short.
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        gameSettings.maxSearchDepth = 2;
    }

    // The screen pixel just inside the middle of a board square's front edge,
    // below any piece, after the window painted everything.
    COLORREF FrontEdge(int boardSquare) {
        // Paints only what is already invalid. A mark that changed without its square being
        // invalidated therefore keeps its old pixel, and the test sees it.
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        // On a reversed board the square is drawn at the opposite place: 12 appears where 51
        // otherwise would.
        int screen = options.reverseBoard ? 63 - boardSquare : boardSquare;
        POINT quad[4];
        SquareQuad(screen % 8, screen / 8, quad);
        HDC dc = GetDC(window);
        // Halfway between the first two corners, and one pixel up because y grows downwards, which
        // puts the point inside the square.
        COLORREF colour = GetPixel(dc, (quad[0].x + quad[1].x) / 2, quad[0].y - 1);
        ReleaseDC(window, dc);
        return colour;
    }

    // Recognises a mark by its exact colour, so lastMoveColor must differ from the colours of the
    // plain squares.
    std::set<int> MarkedSquares() {
        std::set<int> squares;
        for (int s = 0; s < 64; s++)
            if (FrontEdge(s) == lastMoveColor) squares.insert(s);
        return squares;
    }

    // Makes the user's move by two clicks, then pumps messages so that the computer can reply. A
    // failed ASSERT here leaves only this helper, not the test that called it.
    void Play(int from, int to) {
        ClickSquare(window, from);
        ClickSquare(window, to);
        ASSERT_TRUE(PumpMessages());
    }
};

class MarksFileTest : public DialogTest {};

}  // namespace

TEST_F(MarksFileTest, AGameOpenedFromAFileStartsUnmarked) {
    PlayMoves({"e2e4", "e7e5"});
    // e7 is 8 * 6 + 4 = 52 and e5 is 8 * 4 + 4 = 36: the second move is the marked one.
    EXPECT_EQ(markedFrom, 52);
    EXPECT_EQ(markedTo, 36);
    SaveGameFile(gamePosition, window, (folder + "\\game.chs").c_str());
    // Queued before the command, because the file dialog holds up Command until it is answered.
    QueueAnswer([](HWND dialog) { AnswerFileDialog(dialog, L"game.chs"); });
    Command(IDM_OPEN);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    // -1 stands for no mark. The two moves are loaded with the game, but the last of them is not
    // marked.
    EXPECT_EQ(markedFrom, -1);
    EXPECT_EQ(markedTo, -1);
}

TEST_F(MarksTest, TheLastMoveIsMarkedUntilATakeBackToNoMove) {
    EXPECT_TRUE(MarkedSquares().empty());
    Play(E2, E4);
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    // The list is indexed from 1 by single moves, so entry 2 is the computer's reply to the user's
    // entry 1.
    const int from = MoveFrom(gamePosition.gameList[2].move), to = MoveTo(gamePosition.gameList[2].move);
    EXPECT_EQ(MarkedSquares(), (std::set<int>{from, to})) << "the computer's reply";
    // Each undo takes back a single move, not a pair: the count goes from 2 to 1 to 0.
    SendMessageA(window, WM_COMMAND, IDM_UNDO, 0);
    PumpMessages();
    ASSERT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(MarkedSquares(), (std::set<int>{E2, E4})) << "after a take-back the move before";
    SendMessageA(window, WM_COMMAND, IDM_UNDO, 0);
    PumpMessages();
    ASSERT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_TRUE(MarkedSquares().empty());
}

TEST_F(MarksTest, NewAndSetUpClearTheMarks) {
    Play(E2, E4);
    ASSERT_FALSE(MarkedSquares().empty());
    SendMessageA(window, WM_COMMAND, IDM_NEW, 0);
    PumpMessages();
    EXPECT_TRUE(MarkedSquares().empty()) << "New";
    // The same settings as in SetUp, made again for the game that New has started.
    SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
    gameSettings.maxSearchDepth = 2;
    Play(E2, E4);
    ASSERT_FALSE(MarkedSquares().empty());
    SendMessageA(window, WM_COMMAND, IDM_SETUP, 0);
    PumpMessages();
    EXPECT_TRUE(MarkedSquares().empty()) << "Setup Board";
    // While setting up, the two clicks carry a piece instead of playing a move, so they must leave
    // no mark.
    ClickSquare(window, E4);
    ClickSquare(window, E2);
    PumpMessages();
    EXPECT_TRUE(MarkedSquares().empty()) << "a piece carried while setting up";
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    PumpMessages();
    EXPECT_TRUE(MarkedSquares().empty()) << "Done";
}

TEST_F(MarksTest, TheMarkReadsInEveryColourChosen) {
    Play(E2, E4);
    const int to = MoveTo(gamePosition.gameList[2].move);
    for (COLORREF colour : {RGB(0, 0, 255), RGB(255, 255, 255), RGB(0, 0, 0)}) {
        lastMoveColor = colour;
        // Assigning the colour does not repaint anything, and FrontEdge paints only invalid areas.
        InvalidateRect(window, nullptr, TRUE);
        EXPECT_EQ(FrontEdge(to), colour);
    }
    // The colours are globals and would otherwise stay changed for later tests.
    ResetColours();
}

TEST_F(MarksTest, AKingInCheckIsMarkedAndTheTurnLineSaysSo) {
    SetPosition(window, "4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_NE(FrontEdge(E1), checkColor);
    // The user checks; during the computer's turn Black is in check.
    HWND turn = GetDlgItem(window, IDC_STATUS_TURN);
    turnTexts.clear();
    // SetWindowLongPtrA returns the procedure it replaces, which is kept for forwarding and for
    // the restore after the move.
    staticProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(turn, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingStatic)));
    Play(A1, A8);
    SetWindowLongPtrA(turn, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(staticProcedure));
    // Compares the whole list, so a repeated or additional text during the move fails as well.
    EXPECT_EQ(turnTexts, (std::vector<std::string>{"It is Black's turn (check)", "It is White's turn"}));
    EXPECT_NE(FrontEdge(60), checkColor) << "out of check after the computer's reply";

    // Now a black rook on a1 attacks the king on e1 along the first rank. The mark must be there
    // at once; the text is read after the turn message has been handled.
    SetPosition(window, "4k3/8/8/8/8/8/8/r3K3 w - - 0 1");
    EXPECT_EQ(FrontEdge(E1), checkColor);
    EXPECT_EQ(markedCheck, E1);
    PostMessageA(window, MSG_USER_TURN, 0, 0);
    PumpMessages();
    EXPECT_EQ(WindowText(window, IDC_STATUS_TURN), "It is White's turn (check)");
}

TEST_F(MarksTest, AFinishedGameSaysHowItEnded) {
    // In the first case the rook reaches a8 and the king on g8 is shut in by its own pawns. In the
    // second the queen on f7 covers g8, g7 and h7 without attacking h8, so Black has no move and
    // is not in check.
    const struct {
        const char* fen;
        int from, to;
        const char* text;
    } cases[] = {
        {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", A1, A8, "Black is mated"},
        {"7k/8/6Q1/8/8/8/8/K7 w - - 0 1", G6, F7, "Stalemate"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SendMessageA(window, WM_COMMAND, IDM_NEW, 0);
        PumpMessages();
        SetPosition(window, c.fen);
        // After a finished game New leaves the turn with the computer.
        PostMessageA(window, MSG_USER_TURN, 0, 0);
        PumpMessages();
        DialogAnswerer boxes;
        Play(c.from, c.to);
        // The end of the game may come after Play returns, so this waits for the flag; the pump
        // after it lets the turn line be written.
        ASSERT_TRUE(PumpUntil([] { return options.gameOver != 0; }));
        PumpMessages();
        EXPECT_EQ(WindowText(window, IDC_STATUS_TURN), c.text);
    }
}

TEST_F(MarksTest, EveryTurnTextFitsItsLine) {
    HWND turn = GetDlgItem(window, IDC_STATUS_TURN);
    RECT rect;
    GetClientRect(turn, &rect);
    HDC dc = GetDC(turn);
    // A fresh device context does not carry the control's font, so it is selected here; otherwise
    // the widths would be measured in another font.
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HGDIOBJ>(SendMessageA(turn, WM_GETFONT, 0, 0)));
    for (const char* text : {"It is White's turn (check)", "It is Black's turn (check)", "Draw by repetition",
                             "Draw by fifty moves", "White is mated", "Black is mated"}) {
        SIZE size;
        GetTextExtentPoint32A(dc, text, lstrlenA(text), &size);
        EXPECT_LE(size.cx, rect.right) << text;
    }
    // The old font goes back before the context is released, so the control's font is not left
    // selected in it.
    SelectObject(dc, old);
    ReleaseDC(turn, dc);
}
