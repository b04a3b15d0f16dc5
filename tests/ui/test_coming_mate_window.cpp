// A mate the computer sees coming against it: the box the first time in a
// game, the turn line after that; and the clocks while a box waits.
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "window_test_support.h"

#include "engine/frontend.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/clock.h"
#include "game/game_clock.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

// White mates in five with the two rooks (1. Ra5 first); Black, with more
// than one move to choose from, sees the mate coming.
constexpr const char* ROOKS_MATE_IN_FIVE = "8/8/7k/8/8/8/R7/1R4K1 w - - 0 1";
constexpr int A2 = 8, A5 = 32;
constexpr int SEARCH_DEPTH = 6;
// Longer than two ticks of the window's clock timer.
constexpr DWORD BOX_WAIT_MS = 2600;

class ComingMateTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        gameSettings.maxSearchDepth = SEARCH_DEPTH;
        SetPosition(window, ROOKS_MATE_IN_FIVE);
    }

    // The user's move by two clicks, and the computer's answer.
    void Play(int from, int to) {
        const int before = gamePosition.movesPlayed;
        ClickSquare(window, from);
        ClickSquare(window, to);
        ASSERT_TRUE(PumpUntil([&] { return options.gameOver || gamePosition.movesPlayed >= before + 2; }));
        ASSERT_TRUE(PumpMessages());
    }

    std::string TurnLine() const { return WindowText(window, STATUS_TURN); }
};

// A clock's text for seconds left.
std::string ClockText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

void DispatchFor(DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        MSG message;
        if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else {
            Sleep(5);
        }
    }
}

}  // namespace

TEST_F(ComingMateTest, TheBoxComesOnceAGameAndTheTurnLineTellsItAfter) {
    DialogAnswerer answerer;
    Play(A2, A5);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(answerer.seen[0].text, "Opponent will soon mate");
    EXPECT_EQ(TurnLine(), "Opponent will soon mate");
    // The move the computer expects; it sees the mate again.
    ASSERT_NE(hintMove, NO_MOVE);
    Play(MoveFrom(hintMove), MoveTo(hintMove));
    ASSERT_FALSE(options.gameOver);
    ASSERT_LT(gamePosition.gameList[gamePosition.movesPlayed].score, -SCORE_MATE_BOUND);
    EXPECT_EQ(answerer.seen.size(), 1u) << "no second box in the game";
    EXPECT_EQ(TurnLine(), "Opponent will soon mate");

    // A new game has its own first time.
    SendMessageA(window, WM_COMMAND, IDM_NEW, 0);
    ASSERT_TRUE(PumpMessages());
    SetPosition(window, ROOKS_MATE_IN_FIVE);
    Play(A2, A5);
    ASSERT_EQ(answerer.seen.size(), 2u);
    EXPECT_EQ(answerer.seen[1].text, "Opponent will soon mate");
}

// Playing both sides, the computer sees the mate coming for each: each box
// once, then the mate's; under every box the turn line says what it says.
TEST_F(ComingMateTest, EachSidesComingMateHasItsBoxOnceAndTheTurnLineAgrees) {
    std::vector<std::string> turnUnderBox;
    DialogAnswerer answerer([&](HWND box) {
        turnUnderBox.push_back(TurnLine());
        DialogAnswerer::PressOk(box);
    });
    options.bothSides = 1;
    PostTurnMessage(window, MSG_USER_TURN);
    ASSERT_TRUE(PumpUntil([] { return options.gameOver != 0; }));
    options.bothSides = 0;
    ASSERT_TRUE(PumpMessages());
    int coming[2] = {0, 0};
    for (const DialogSeen& box : answerer.seen) {
        coming[0] += box.text == "Computer will soon mate";
        coming[1] += box.text == "Opponent will soon mate";
    }
    EXPECT_EQ(coming[0], 1) << "White's moves";
    EXPECT_LE(coming[1], 1) << "Black's moves";
    ASSERT_FALSE(answerer.seen.empty());
    EXPECT_EQ(answerer.seen.back().text, "Computer mates");
    EXPECT_EQ(answerer.seen.size(), static_cast<size_t>(coming[0] + coming[1] + 1));
    ASSERT_EQ(turnUnderBox.size(), answerer.seen.size());
    for (size_t i = 0; i + 1 < turnUnderBox.size(); i++) EXPECT_EQ(turnUnderBox[i], answerer.seen[i].text) << i;
    EXPECT_EQ(turnUnderBox.back(), "Black is mated");
}

TEST_F(ComingMateTest, TheClocksStandWhileTheBoxWaitsAndTheWaitIsNobodysTime) {
    options.tcOn = 1;
    options.tcMoves = 40;
    options.tcSeconds = 300;
    ResetTimeControl();
    std::string computerAtOpen, computerAfterWait, userAtOpen, userAfterWait;
    DialogAnswerer answerer([&](HWND box) {
        computerAtOpen = WindowText(window, STATUS_COMPUTER_CLOCK);
        userAtOpen = WindowText(window, STATUS_USER_CLOCK);
        // The window's clock timer ticks meanwhile.
        DispatchFor(BOX_WAIT_MS);
        computerAfterWait = WindowText(window, STATUS_COMPUTER_CLOCK);
        userAfterWait = WindowText(window, STATUS_USER_CLOCK);
        DialogAnswerer::PressOk(box);
    });
    Play(A2, A5);
    ASSERT_EQ(answerer.seen.size(), 1u);
    EXPECT_EQ(computerAfterWait, computerAtOpen);
    EXPECT_EQ(userAfterWait, userAtOpen);
    EXPECT_EQ(computerAfterWait, ClockText(static_cast<int>(gameClock.leftMs[BLACK] / 1000)))
        << "the computer's clock as its move left it";
    // The user's clock runs again, without the seconds the box waited.
    DispatchFor(1200);
    const int64_t userLeft = ClockLeftMs(gameClock, gamePosition, WHITE, WHITE, ClockNowMs());
    EXPECT_GE(userLeft, gameClock.leftMs[WHITE] - 2000);
    EXPECT_LT(userLeft, gameClock.leftMs[WHITE]) << "the user's clock runs after the user's first move";
    const std::string shown = WindowText(window, STATUS_USER_CLOCK);
    EXPECT_TRUE(shown == ClockText(static_cast<int>(userLeft / 1000)) ||
                shown == ClockText(static_cast<int>(userLeft / 1000) + 1))
        << shown;
}
