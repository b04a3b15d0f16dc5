// Stepping through the game in the real window: the move list's rows, the
// arrow keys and the buttons under the list show earlier positions, Copy
// Position copies the one shown, a move there goes on from it after a Yes,
// and Ctrl+Z / Ctrl+Y take back and replay the user's moves.
#include <windows.h>

#include <algorithm>
#include <set>
#include <string>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/clock.h"
#include "engine/search/state.h"
#include "game/fen_write.h"
#include "ui/board_geometry.h"
#include "ui/browse_state.h"
#include "ui/colours.h"
#include "ui/keyboard.h"
#include "ui/play_preferences.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

constexpr int TURN_LINE = 1001;
constexpr int A2 = 8, A3 = 16, D2 = 11, D4 = 27, E2 = 12, E4 = 28, E5 = 36, E7 = 52, A6 = 40, A7 = 48, D5 = 35, D7 = 51,
              H5 = 39, F7 = 53;
constexpr const char* RUY_LOPEZ = "1. e4 e5 2. Nf3 Nc6 3. Bb5 a6";
// The positions of RUY_LOPEZ, ply by ply.
constexpr const char* RUY_LOPEZ_FENS[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq - 0 2",
    "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2",
    "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3",
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "r1bqkbnr/1ppp1ppp/p1n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 0 4",
};

class BrowseTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        keptAutoReverse = autoReverse;
        Command(IDM_BOOK);
        gameSettings.maxSearchDepth = 2;
    }

    void Command(int id) {
        SendMessageA(window, WM_COMMAND, id, 0);
        ASSERT_TRUE(PumpMessages());
    }

    void TearDown() override {
        BYTE state[256] = {};
        SetKeyboardState(state);
        autoReverse = keptAutoReverse;
        MainWindowTest::TearDown();
    }

    int keptAutoReverse = 0;

    // A key as the message loop takes it, while target has the keyboard;
    // with Ctrl held when control is set.
    void Key(HWND target, int key, bool control = false) {
        BYTE state[256] = {};
        if (control) state[VK_CONTROL] = 0x80;
        SetKeyboardState(state);
        MSG message = {target, WM_KEYDOWN, static_cast<WPARAM>(key), 1, 0, {0, 0}};
        if (!TranslateShortcut(message)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
        ASSERT_TRUE(PumpMessages());
    }

    void Paste(const char* text, int plies = 6) {
        PutClipboardText(window, text);
        Command(IDM_PASTE);
        ASSERT_EQ(gamePosition.movesPlayed, plies);
    }

    std::string CopiedPosition() {
        Command(IDM_COPY_POSITION);
        return ClipboardText(window);
    }

    std::wstring TurnLine() {
        wchar_t text[100] = L"";
        GetDlgItemTextW(window, TURN_LINE, text, 100);
        return text;
    }

    // The board squares whose front edge shows the last-move colour, as painted.
    std::set<int> MarkedSquares() {
        RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
        std::set<int> squares;
        HDC dc = GetDC(window);
        for (int s = 0; s < 64; s++) {
            const int screen = options.reverseBoard ? 63 - s : s;
            POINT quad[4];
            SquareQuad(screen % 8, screen / 8, quad);
            if (GetPixel(dc, (quad[0].x + quad[1].x) / 2, quad[0].y - 1) == lastMoveColor) squares.insert(s);
        }
        ReleaseDC(window, dc);
        return squares;
    }

    HWND List() { return GetDlgItem(window, IDC_MOVE_LIST); }

    // The pixels of the move list painted in the highlight colour, as a
    // rectangle of its client area; empty when there are none.
    RECT Highlight() {
        HWND list = List();
        RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        RECT client, found = {0, 0, 0, 0};
        GetClientRect(list, &client);
        const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
        HDC dc = GetDC(list);
        for (int y = 0; y < client.bottom; y++)
            for (int x = 0; x < client.right; x++)
                if (GetPixel(dc, x, y) == highlight) {
                    if (IsRectEmpty(&found)) found = {x, y, x + 1, y + 1};
                    found = {std::min(found.left, static_cast<LONG>(x)), std::min(found.top, static_cast<LONG>(y)),
                             std::max(found.right, static_cast<LONG>(x + 1)),
                             std::max(found.bottom, static_cast<LONG>(y + 1))};
                }
        ReleaseDC(list, dc);
        return found;
    }

    // The list's row the highlight lies in, -1 for none.
    int HighlightedRow() {
        const RECT rect = Highlight();
        if (IsRectEmpty(&rect)) return -1;
        const int height = static_cast<int>(SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0));
        EXPECT_EQ(rect.top / height, (rect.bottom - 1) / height) << "one row";
        return rect.top / height;
    }

    // A click on the move list at x, y of its client area, the pointer there.
    void ClickList(int x, int y) {
        POINT at = {x, y};
        ClientToScreen(List(), &at);
        SetCursorPos(at.x, at.y);
        PostMessageA(List(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x, y));
        PostMessageA(List(), WM_LBUTTONUP, 0, MAKELPARAM(x, y));
        ASSERT_TRUE(PumpMessages());
    }

    void Play(int from, int to) {
        ClickSquare(window, options.reverseBoard ? 63 - from : from);
        ClickSquare(window, options.reverseBoard ? 63 - to : to);
        ASSERT_TRUE(PumpMessages());
    }
};

// The orientations the board was painted in, while a recorder is installed.
std::set<int> paintedTurned;
WNDPROC mainProcedure = nullptr;

LRESULT CALLBACK RecordingMain(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) paintedTurned.insert(options.reverseBoard);
    return CallWindowProcA(mainProcedure, window, message, wParam, lParam);
}

// A message box's Yes or No, pressed inside its own loop.
DialogAnswerer::Answer Press(int button) {
    return [button](HWND dialog) { PostMessageA(dialog, WM_COMMAND, button, 0); };
}

}  // namespace

// Each command moves the position shown from where the one before left it:
// Left and Right one half-move, Up and Down one move, Home the start, End
// the game as it stands (-1). The board, the list, the turn line and the
// clipboard show it; the game and its clocks stay as they were.
TEST_F(BrowseTest, TheKeysStepThroughTheGameAndLeaveItAsItIs) {
    Paste(RUY_LOPEZ);
    const std::string game = GameFen(gamePosition);
    const int clocks[2] = {clockLeft[WHITE], clockLeft[BLACK]};
    const int side = clockSide;
    const struct {
        int key;
        int ply;
        std::set<int> marked;
        int row;
    } steps[] = {
        {VK_LEFT, 5, {5, 33}, 2},    {VK_UP, 3, {6, 21}, 1},     {VK_DOWN, 5, {5, 33}, 2},
        {VK_RIGHT, 6, {A7, A6}, -1}, {VK_HOME, 0, {}, -1},       {VK_LEFT, 0, {}, -1},
        {VK_RIGHT, 1, {E2, E4}, 0},  {VK_RIGHT, 2, {E7, E5}, 0}, {VK_END, 6, {A7, A6}, -1},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.ply);
        // The list has the keyboard after a click on it; the keys are the window's.
        SetFocus(List());
        Key(List(), step.key);
        EXPECT_EQ(browsedPly, step.ply == 6 ? -1 : step.ply);
        EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[step.ply]);
        EXPECT_EQ(MarkedSquares(), step.marked);
        EXPECT_EQ(HighlightedRow(), step.row);
    }
    EXPECT_EQ(GameFen(gamePosition), game);
    EXPECT_EQ(clockLeft[WHITE], clocks[WHITE]);
    EXPECT_EQ(clockLeft[BLACK], clocks[BLACK]);
    EXPECT_EQ(clockSide, side);
}

TEST_F(BrowseTest, TheTurnLineSaysWhichMoveIsShown) {
    Paste(RUY_LOPEZ);
    const std::wstring live = TurnLine();
    const struct {
        int command;
        const wchar_t* line;
    } cases[] = {
        {IDM_BROWSE_START, L"Move 1 of 3 (White to move) \u2014 End returns to the game"},
        {IDM_BROWSE_FORWARD, L"Move 1 of 3 (Black to move) \u2014 End returns to the game"},
        {IDM_BROWSE_MOVE_FORWARD, L"Move 2 of 3 (Black to move) \u2014 End returns to the game"},
        {IDM_BROWSE_MOVE_FORWARD, L"Move 3 of 3 (Black to move) \u2014 End returns to the game"},
        {IDM_BROWSE_END, live.c_str()},
    };
    for (const auto& c : cases) {
        Command(c.command);
        EXPECT_EQ(TurnLine(), c.line);
    }
    EXPECT_EQ(live, L"It is White's turn");

    // The line of a long game fits its window in the status font, left of
    // the move list.
    HWND turn = GetDlgItem(window, TURN_LINE);
    RECT rect, list;
    GetWindowRect(turn, &rect);
    GetWindowRect(List(), &list);
    EXPECT_LE(rect.right, list.left);
    const std::wstring longest = L"Move 12 of 40 (White to move) \u2014 End returns to the game";
    HDC dc = GetDC(turn);
    HGDIOBJ old = SelectObject(dc, reinterpret_cast<HFONT>(SendMessageA(turn, WM_GETFONT, 0, 0)));
    SIZE size;
    GetTextExtentPoint32W(dc, longest.c_str(), static_cast<int>(longest.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(turn, dc);
    EXPECT_LE(size.cx, rect.right - rect.left);
}

// The buttons under the list: start, back, forward, end, side by side as
// wide as the list, below it.
TEST_F(BrowseTest, TheButtonsUnderTheListStepToo) {
    Paste(RUY_LOPEZ);
    RECT list;
    GetWindowRect(List(), &list);
    const int ids[] = {IDM_BROWSE_START, IDM_BROWSE_BACK, IDM_BROWSE_FORWARD, IDM_BROWSE_END};
    int left = list.left;
    for (int id : ids) {
        HWND button = GetDlgItem(window, id);
        ASSERT_NE(button, nullptr);
        RECT rect;
        GetWindowRect(button, &rect);
        EXPECT_EQ(rect.top, list.bottom) << id;
        EXPECT_EQ(rect.left, left) << id;
        EXPECT_GT(rect.bottom - rect.top, 10) << id;
        left = rect.right;
    }
    EXPECT_EQ(left, list.right);
    const struct {
        int id;
        int ply;
    } presses[] = {{IDM_BROWSE_START, 0}, {IDM_BROWSE_FORWARD, 1}, {IDM_BROWSE_FORWARD, 2},
                   {IDM_BROWSE_BACK, 1},  {IDM_BROWSE_END, -1},    {IDM_BROWSE_BACK, 5}};
    for (const auto& press : presses) {
        SendMessageA(GetDlgItem(window, press.id), BM_CLICK, 0, 0);
        ASSERT_TRUE(PumpMessages());
        EXPECT_EQ(browsedPly, press.ply) << press.id;
    }
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[5]);
}

// A click on a row's White move shows the position after it, on its Black
// move the position after that one; the last row's move is the game itself.
TEST_F(BrowseTest, AClickOnAMoveInTheListShowsThePositionAfterIt) {
    Paste(RUY_LOPEZ);
    const int rowHeight = static_cast<int>(SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0));
    const int y = rowHeight + rowHeight / 2;  // the row "2. Nf3 Nc6"
    ClickList(30, y);
    EXPECT_EQ(browsedPly, 3);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[3]);
    EXPECT_EQ(HighlightedRow(), 1);
    const RECT white = Highlight();
    ClickList(75, y);
    EXPECT_EQ(browsedPly, 4);
    EXPECT_EQ(MarkedSquares(), (std::set<int>{57, 42}));
    // Only the move shown is marked: Nc6 right of Nf3, in the same row.
    EXPECT_EQ(HighlightedRow(), 1);
    const RECT black = Highlight();
    EXPECT_LE(white.right, black.left);
    EXPECT_GT(white.right - white.left, 5);
    EXPECT_GT(black.right - black.left, 5);
    ClickList(75, 2 * rowHeight + rowHeight / 2);
    EXPECT_EQ(browsedPly, -1);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[6]);
}

// A game set up with Black to move begins with "1... e5" alone in its row.
TEST_F(BrowseTest, AGameThatStartsWithBlackToMoveIsSteppedByItsRows) {
    Paste(
        "[SetUp \"1\"]\n[FEN \"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1\"]\n\n1... e5 2. Nf3 Nc6 *\n",
        3);
    Command(IDM_BROWSE_START);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[1]);
    EXPECT_EQ(TurnLine(), L"Move 1 of 2 (Black to move) \u2014 End returns to the game");
    EXPECT_EQ(HighlightedRow(), -1);
    Command(IDM_BROWSE_FORWARD);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[2]);
    EXPECT_EQ(HighlightedRow(), 0);
    Command(IDM_BROWSE_FORWARD);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[3]);
    EXPECT_EQ(HighlightedRow(), 1);
    const int rowHeight = static_cast<int>(SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0));
    ClickList(30, rowHeight / 2);
    EXPECT_EQ(browsedPly, 1);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[2]);
}

// A new game and the computer's move show the game again.
TEST_F(BrowseTest, ANewGameOrTheComputersMoveEndsTheBrowsing) {
    Paste(RUY_LOPEZ);
    Command(IDM_BROWSE_START);
    Command(IDM_FORCE);  // the computer moves for White
    EXPECT_EQ(browsedPly, -1);
    EXPECT_EQ(gamePosition.movesPlayed, 7);
    EXPECT_EQ(MarkedSquares().size(), 2u);
    EXPECT_EQ(TurnLine(), L"It is Black's turn");
    Command(IDM_BROWSE_BACK);
    ASSERT_EQ(browsedPly, 6);
    Command(IDM_NEW);
    EXPECT_EQ(browsedPly, -1);
    EXPECT_EQ(CopiedPosition(), RUY_LOPEZ_FENS[0]);
    EXPECT_EQ(TurnLine(), L"It is White's turn");
}

// A move on an earlier position asks first; No leaves everything as it was,
// Yes takes the game back there, the user keeping White, and plays it.
TEST_F(BrowseTest, AMoveOnAnEarlierPositionGoesOnFromThereAfterAYes) {
    Paste(RUY_LOPEZ);
    Command(IDM_BROWSE_START);
    Command(IDM_BROWSE_MOVE_FORWARD);
    ASSERT_EQ(browsedPly, 2);
    {
        DialogAnswerer no(Press(IDNO));
        Play(D2, D4);
        ASSERT_EQ(no.seen.size(), 1u);
        EXPECT_EQ(no.seen[0].text, "Continue the game from here? The later moves will be removed.");
    }
    EXPECT_EQ(browsedPly, 2);
    EXPECT_EQ(gamePosition.movesPlayed, 6);
    {
        DialogAnswerer yes(Press(IDYES));
        Play(D2, D4);
        EXPECT_EQ(yes.seen.size(), 1u);
    }
    EXPECT_EQ(browsedPly, -1);
    ASSERT_EQ(gamePosition.movesPlayed, 4) << "e4 e5 d4 and the computer's answer";
    EXPECT_EQ(MoveFrom(gamePosition.gameList[3].move), D2);
    EXPECT_EQ(MoveTo(gamePosition.gameList[3].move), D4);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(options.computerColor, BLACK);
}

// With the computer's side to move in the position shown, or a move that is
// not legal there, nothing is asked and nothing changes.
TEST_F(BrowseTest, NoQuestionForAMoveTheUserCannotMakeThere) {
    Paste(RUY_LOPEZ);
    const std::string game = GameFen(gamePosition);
    DialogAnswerer answerer(Press(IDYES));
    Command(IDM_BROWSE_START);
    Command(IDM_BROWSE_FORWARD);  // Black to move
    Play(D7, D5);
    Command(IDM_BROWSE_FORWARD);  // White to move
    Play(D2, D5);
    EXPECT_TRUE(answerer.seen.empty());
    EXPECT_EQ(browsedPly, 2);
    EXPECT_EQ(GameFen(gamePosition), game);
}

// Ctrl+Z takes back the user's move and the answer, the user keeps White and
// the board its way round; Ctrl+Y plays both again, one take-back at a time,
// the computer's entry with its score; a new move ends the replaying.
TEST_F(BrowseTest, TakeBackAndRedoKeepTheUsersColour) {
    autoReverse = 1;
    Play(E2, E4);
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    Play(D2, D4);
    ASSERT_EQ(gamePosition.movesPlayed, 4);
    const Position played = gamePosition;
    auto press = [&](int key) { Key(window, key, true); };
    press('Z');
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    press('Z');
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(options.reverseBoard, 0);
    EXPECT_EQ(TurnLine(), L"It is White's turn");
    EXPECT_TRUE(MarkedSquares().empty());
    press('Y');
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(MarkedSquares().size(), 2u);
    press('Y');
    ASSERT_EQ(gamePosition.movesPlayed, 4);
    for (int i = 1; i <= 4; i++) {
        EXPECT_EQ(gamePosition.gameList[i].move, played.gameList[i].move) << i;
        EXPECT_EQ(gamePosition.gameList[i].score, played.gameList[i].score) << i;
    }
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(TurnLine(), L"It is White's turn");
    press('Y');
    EXPECT_EQ(gamePosition.movesPlayed, 4) << "nothing more to replay";

    press('Z');
    Play(A2, A3);  // in place of d4
    ASSERT_EQ(gamePosition.movesPlayed, 4);
    const std::string after = GameFen(gamePosition);
    press('Y');
    EXPECT_EQ(GameFen(gamePosition), after) << "a new move ends the replaying";
}

// The user's own last move, which the computer did not answer (it was mate),
// goes alone, the board staying as it is; Ctrl+Y plays it again and the game
// is over once more.
TEST_F(BrowseTest, TakeBackOfAMateTheComputerCouldNotAnswer) {
    SetPosition(window, "r1bqkbnr/pppp1ppp/2n5/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4");
    {
        DialogAnswerer mated;
        Play(H5, F7);
    }
    ASSERT_EQ(gamePosition.movesPlayed, 1);
    ASSERT_EQ(TurnLine(), L"Black is mated");
    // Not even for a moment does the board turn to Black.
    autoReverse = 1;
    paintedTurned.clear();
    mainProcedure =
        reinterpret_cast<WNDPROC>(SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(RecordingMain)));
    Command(IDM_TAKE_BACK);
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mainProcedure));
    EXPECT_EQ(paintedTurned, std::set<int>{0});
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(TurnLine(), L"It is White's turn");
    Command(IDM_REDO);
    EXPECT_EQ(gamePosition.movesPlayed, 1);
    EXPECT_EQ(TurnLine(), L"Black is mated");
}
