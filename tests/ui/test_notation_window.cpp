// The move list beside the board and the clipboard commands, in the real window.
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "game/fen_write.h"
#include "game/pgn_read.h"
#include "ui/board_view.h"
#include "ui/move_list.h"
#include "ui/resource.h"
#include "ui/window_state.h"

namespace {

// Drives the real window through menu commands and posted moves, then compares what its list box,
// the clipboard and the global game state show. Commands are sent, so the window has handled them
// on return; moves are posted and take effect while PumpMessages runs. The tests share
// gamePosition, gameSettings and options with the window, so a setting such as the search depth
// must be in place before the move is posted.
constexpr int E2 = 12, E4 = 28;

class NotationTest : public MainWindowTest {
  protected:
    void Command(int id) { SendMessageA(window, WM_COMMAND, id, 0); }

    HWND List() { return GetDlgItem(window, IDC_MOVE_LIST); }

    // Reads the text back from the list box itself, one string per row, so the tests see what the
    // user sees. With an empty list the loop does not run and the result is empty.
    std::vector<std::string> Lines() {
        std::vector<std::string> lines;
        const int count = static_cast<int>(SendMessageA(List(), LB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; i++) {
            char text[64] = "";
            SendMessageA(List(), LB_GETTEXT, i, reinterpret_cast<LPARAM>(text));
            lines.push_back(text);
        }
        return lines;
    }

    void PutClipboard(const char* text) { PutClipboardText(window, text); }

    std::string Clipboard() { return ClipboardText(window); }
};

}  // namespace

TEST_F(NotationTest, TheListSitsRightOfTheBoardAndFollowsMovesTakeBacksAndNewGames) {
    RECT list, client;
    GetWindowRect(List(), &list);
    // GetWindowRect gives screen coordinates; both corners are mapped to the window's client area
    // so that they can be compared with client.
    MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&list), 2);
    GetClientRect(window, &client);
    EXPECT_GE(list.left, 498) << "beside the board and the clocks";
    EXPECT_EQ(list.right, client.right);
    EXPECT_TRUE(Lines().empty());

    Command(IDM_BOOK);
    gameSettings.maxSearchDepth = 2;
    // The from square goes in the high byte and the to square in the low one, counted from a1 = 0
    // along the ranks: e2 is 1 * 8 + 4 = 12, and e2-e4 is 12 * 256 + 28 = 3100.
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    std::vector<std::string> lines = Lines();
    // Both half moves share one row, so two moves played make one line.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].substr(0, 6), "1. e4 ");
    // "1. e4 " is 6 characters and the shortest answer, such as e5, adds 2, which makes 8.
    EXPECT_GT(lines[0].size(), 7u) << "the computer's answer follows";

    Command(IDM_UNDO);
    ASSERT_TRUE(PumpMessages());
    // One take-back removes the computer's answer alone; White's move stays, without a trailing
    // space.
    EXPECT_EQ(Lines(), std::vector<std::string>{"1. e4"});
    Command(IDM_NEW);
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(Lines().empty());
}

TEST_F(NotationTest, ALongGameIsScrolledToItsLastMove) {
    std::string game;
    // The knights go out on even i and back on odd i, so 30 rounds give 30 legal full moves, the
    // last of them (i = 29) Ng1 Ng8.
    for (int i = 0; i < 30; i++) game += i % 2 ? "Ng1 Ng8 " : "Nf3 Nf6 ";
    std::string error;
    ASSERT_GE(LoadPgnGame(gamePosition, game, error), 0) << error;
    // The game was loaded straight into gamePosition, not by a window command, so the window is
    // refreshed before its list is read.
    RefreshBoard(window, 0, 0, 1, 0);
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 30u);
    EXPECT_EQ(lines[0], "1. Nf3 Nf6");
    EXPECT_EQ(lines[29], "30. Ng1 Ng8");
    RECT client;
    GetClientRect(List(), &client);
    const int lineHeight = static_cast<int>(SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0));
    const int top = static_cast<int>(SendMessageA(List(), LB_GETTOPINDEX, 0, 0));
    EXPECT_GT(top, 0);
    EXPECT_GE(top + client.bottom / lineHeight, 29) << "the last line is in view";
}

TEST_F(NotationTest, PastedPositionsAreCheckedAsASetUpIsAndTheComputerWaits) {
    Command(IDM_BOOK);
    gameSettings.maxSearchDepth = 2;
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpMessages());
    Command(IDM_COPY_POSITION);
    EXPECT_EQ(Clipboard(), GameFen(gamePosition));
    const std::string fen = GameFen(gamePosition);

    struct Refused {
        const char* text;
        const char* reason;
    };
    // The first text has no kings, the second nine black pawns, and the third is a game whose king
    // tries to go two squares, from e1 to e3. The reasons are looked up as parts of the message,
    // so they need not be the whole of it.
    const Refused refused[] = {
        {"8/8/8/8/8/8/8/8 w - - 0 1", "This position cannot be played: White must have exactly one king."},
        {"4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1", "a side can have at most 8 pawns"},
        {"1. e4 e5 2. Ke3", "This game cannot be read: move 2. Ke3: it is not a legal move here."},
    };
    for (const Refused& r : refused) {
        PutClipboard(r.text);
        // Must exist before the paste opens its message box; a new one for each text keeps seen to
        // that text's box.
        DialogAnswerer answerer;
        Command(IDM_PASTE);
        ASSERT_TRUE(PumpMessages());
        ASSERT_EQ(answerer.seen.size(), 1u) << r.text;
        EXPECT_NE(answerer.seen[0].text.find(r.reason), std::string::npos) << answerer.seen[0].text;
        EXPECT_EQ(GameFen(gamePosition), fen) << "nothing changed";
        EXPECT_EQ(Lines().size(), 1u);
    }

    // The line end after the position must not spoil the paste; the copy below comes back without
    // it.
    PutClipboard("4k3/8/8/8/8/8/4p3/R3K3 b Q - 3 40\r\n");
    Command(IDM_PASTE);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 0) << "the computer does not move";
    EXPECT_EQ(options.opponentColor, BLACK);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(displayPieces[0], ROOK);
    EXPECT_EQ(displayPieces[12], PAWN);
    EXPECT_EQ(displayColors[12], BLACK);
    EXPECT_TRUE(Lines().empty());
    Command(IDM_COPY_POSITION);
    EXPECT_EQ(Clipboard(), "4k3/8/8/8/8/8/4p3/R3K3 b Q - 3 40");

    // The user plays Black from move 40 on; the list numbers from there. The
    // board may have turned to show Black at the bottom.
    auto screen = [](int square) { return options.reverseBoard ? 63 - square : square; };
    // The message carries squares as the screen shows them: Ke8-d8 is 60 to 59, or 3 to 4 when the
    // board is turned.
    PostMessageA(window, MSG_USER_MOVE, screen(60) * 256 + screen(59), 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(gamePosition.movesPlayed, 2);
    const std::vector<std::string> lines = Lines();
    // Black's move stands alone on the row of move 40, so White's answer opens a second row.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "40... Kd8");
    EXPECT_EQ(lines[1].substr(0, 4), "41. ") << lines[1];
}
