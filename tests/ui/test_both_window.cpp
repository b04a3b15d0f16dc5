// "&Both" in the real window: the computer plays a whole game against itself
// and the window is still at the user's service afterwards.
#include <windows.h>

#include <string>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "ui/board_view.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {
constexpr int E2 = 12, E4 = 28;

void Command(HWND window, int id) { SendMessageA(window, WM_COMMAND, id, 0); }

std::string SquareName(int s) { return {static_cast<char>('a' + FileOf(s)), static_cast<char>('1' + RankOf(s))}; }
std::string MoveName(Move move) { return SquareName(MoveFrom(move)) + SquareName(MoveTo(move)); }
}  // namespace

TEST_F(MainWindowTest, BothPlaysAWholeGameAndNewStartsAgain) {
    Command(window, IDM_BOOK);
    ASSERT_EQ(bookLines, nullptr);
    options.toneOn = 0;
    gameSettings.maxSearchDepth = 2;
    DialogAnswerer endOfGame;
    Command(window, IDM_BOTH);
    ASSERT_EQ(options.bothSides, 1);
    ASSERT_TRUE(PumpUntil([] { return options.gameOver && !TurnInProgress(); }, 50000))
        << "still playing after " << gamePosition.movesPlayed << " moves";
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    EXPECT_LE(gamePosition.movesPlayed, GAME_RECORD_LIMIT);
    // Over by a mate, a draw or the length of the record, and the last move is
    // the one on the status line (none when the side to move had none).
    const std::string last = endOfGame.seen.empty() ? "" : endOfGame.seen.back().text;
    EXPECT_TRUE(last == "Computer mates" || last == "Opponent mates" || last == "Draw Game" ||
                gamePosition.movesPlayed == GAME_RECORD_LIMIT)
        << "after " << gamePosition.movesPlayed << " moves, last box '" << last << "'";
    const std::string status = WindowText(window, 1003);
    const std::string lastMove = "My move is " + MoveName(gamePosition.gameList[gamePosition.movesPlayed].move);
    EXPECT_TRUE(status.empty() || status.rfind(lastMove, 0) == 0) << status;

    // The window is the user's again: a new game, and a move in it answered.
    Command(window, IDM_NEW);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(options.gameOver, 0);
    EXPECT_EQ(options.bothSides, 0);
    for (int s = 0; s < 64; s++) EXPECT_EQ(displayPieces[s], initialPieces[s]) << s;
    Command(window, IDM_BOOK);
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(WindowText(window, 1001), "It is White's turn");
}
