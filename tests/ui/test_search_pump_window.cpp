// Input that reaches the queue while the computer searches, from outside the
// search (another thread, as input from the system does): the search's pump
// finds it and the search stops for it, during the computer's own search and
// while it thinks on the user's time.
#include <windows.h>

#include <atomic>
#include <thread>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

constexpr int E2 = 12, E4 = 28;
constexpr int INPUT_AFTER_MS = 300;

class SearchPumpTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        // A minute per move and no depth limit, unless something stops the search.
        options.tcOn = 0;
        options.fixedMoveTime = 60;
        gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    }

    // Runs start, then posts input from another thread while the search
    // runs; handles messages until the turn has passed after the input.
    // Returns the milliseconds that took.
    template <typename Start> DWORD InputIntoTheSearch(Start start, UINT input, WPARAM wParam, LPARAM lParam) {
        DWORD startTime = GetTickCount();
        std::atomic<bool> sent{false};
        start();
        std::thread sender([&] {
            Sleep(INPUT_AFTER_MS);
            PostMessageA(window, input, wParam, lParam);
            sent = true;
        });
        bool settled = PumpUntil([&] { return sent && searchNesting == 0 && !TurnInProgress() && userTurn == 1; });
        sender.join();
        EXPECT_TRUE(settled);
        EXPECT_TRUE(PumpMessages());
        return GetTickCount() - startTime;
    }
};

}  // namespace

TEST_F(SearchPumpTest, APostedMenuCommandStopsTheComputersSearch) {
    DWORD ms =
        InputIntoTheSearch([&] { PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0); }, WM_COMMAND, IDM_UNDO, 0);
    EXPECT_LT(ms, 10000u) << "the search stopped for the command";
    // The command met the search: the computer's answer was dropped and the
    // user's 1. e4 taken back.
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.squarePiece[E2], PAWN);
    EXPECT_EQ(userTurn, 1);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

TEST_F(SearchPumpTest, APostedClickStopsThinkingOnTheUsersTime) {
    options.easyMode = 0;
    hintMove = E2 * 256 + E4;
    // Beside the board: the click only ends the thinking.
    InputIntoTheSearch([&] { PostTurnMessage(window, MSG_USER_TURN); }, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
    EXPECT_GT(gameSearch.nodeCount, 0) << "the computer thought on the user's time";
    EXPECT_EQ(gamePosition.movesPlayed, 0) << "the predicted move was taken back";
    EXPECT_EQ(gamePosition.squarePiece[E2], PAWN);
    EXPECT_EQ(gamePosition.squarePiece[E4], NO_PIECE);
    EXPECT_EQ(searchNesting, 0);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}
