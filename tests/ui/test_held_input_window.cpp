// Commands that replace the position or start a search, arriving while the
// computer searches (or while a turn is on its way): they wait until the
// search has unwound, the search stops early, and the game goes on correctly.
#include <windows.h>

#include <functional>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "engine/search/search.h"
#include "ui/board_view.h"
#include "ui/browse_state.h"
#include "ui/resource.h"
#include "ui/search_worker.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

constexpr int E2 = 12, E4 = 28;

class HeldInputTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        // A minute per move, unless something stops the search.
        options.tcOn = 0;
        options.fixedMoveTime = 60;
        gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    }

    // Plays 1. e4 and sends command into the computer's search for its answer,
    // (times times over), then handles messages until none is left (or until
    // settled holds).
    void CommandDuringTheComputersSearch(int command, const std::function<bool()>& settled = nullptr, int times = 1) {
        bool searching = false, held = false, untouched = false;
        Later during(300, [&] {
            searching = searchNesting > 0 && userTurn == 0;
            int played = gamePosition.movesPlayed;
            for (int i = 0; i < times; i++) SendMessageA(window, WM_COMMAND, command, 0);
            held = InputHeld() && ComputerSearchStopAsked();
            untouched = gamePosition.movesPlayed == played && !setupMode;
            // Whatever searches follow are short.
            gameSettings.maxSearchDepth = 2;
        });
        DWORD start = GetTickCount();
        PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
        ASSERT_TRUE(PumpUntil([&] { return during.done; }));
        EXPECT_LT(GetTickCount() - start, 10000u) << "the search stopped for the command";
        ASSERT_TRUE(settled ? PumpUntil(settled) : PumpMessages());
        EXPECT_TRUE(searching);
        EXPECT_TRUE(held) << "the command waited, the search was told to stop";
        EXPECT_TRUE(untouched) << "nothing changed while the search was on the stack";
        EXPECT_FALSE(InputHeld());
        EXPECT_EQ(searchNesting, 0);
        EXPECT_TRUE(PositionIsConsistent(gamePosition));
    }
};

}  // namespace

TEST_F(HeldInputTest, NewWaitsForTheSearchThenGivesTheUserANewGame) {
    CommandDuringTheComputersSearch(IDM_NEW);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    for (int s = 0; s < 64; s++) {
        EXPECT_EQ(gamePosition.squarePiece[s], initialPieces[s]) << s;
        EXPECT_EQ(gamePosition.squareColor[s], initialColors[s]) << s;
    }
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(turnMessagesWaiting, 0);
}

// The user means their own move: the computer's answer is dropped, not
// played and then taken back, and the user keeps their colour.
TEST_F(HeldInputTest, UndoDuringTheComputersSearchTakesBackTheUsersMove) {
    DialogAnswerer noBoxes;
    CommandDuringTheComputersSearch(IDM_UNDO);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.squarePiece[E2], PAWN);
    EXPECT_EQ(gamePosition.squarePiece[E4], NO_PIECE);
    EXPECT_EQ(options.computerColor, BLACK);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(turnMessagesWaiting, 0);
    EXPECT_EQ(WindowText(window, 1001), "It is White's turn");
    EXPECT_EQ(WindowText(window, 1003), "") << "the answer was never announced";
    EXPECT_TRUE(noBoxes.seen.empty());
    for (int s = 0; s < 64; s++) EXPECT_EQ(displayPieces[s], initialPieces[s]) << s;
}

// Ctrl+Z means the same; Ctrl+Y plays the move again and the computer
// answers it then.
TEST_F(HeldInputTest, TakeBackDuringTheComputersSearchTakesBackTheUsersMoveAlone) {
    DialogAnswerer noBoxes;
    CommandDuringTheComputersSearch(IDM_TAKE_BACK);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.squarePiece[E4], NO_PIECE);
    EXPECT_EQ(options.opponentColor, WHITE);
    EXPECT_EQ(WindowText(window, 1001), "It is White's turn");
    EXPECT_EQ(WindowText(window, 1003), "") << "the answer was never announced";
    gameSettings.maxSearchDepth = 1;
    SendMessageA(window, WM_COMMAND, IDM_REDO, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(gamePosition.movesPlayed, 2) << "e4 and the computer's answer to it";
    EXPECT_EQ(gamePosition.squarePiece[E4], PAWN);
    EXPECT_TRUE(noBoxes.seen.empty());
}

// Stepping through the game during the computer's search shows the position
// at once and leaves the search alone; its move shows the game again.
TEST_F(HeldInputTest, SteppingThroughTheGameDoesNotHurryTheComputer) {
    DialogAnswerer noBoxes;
    bool searching = false, untouched = false;
    int shown = -2;
    Later during(300, [&] {
        searching = searchNesting > 0 && playSearchNesting > 0;
        SendMessageA(window, WM_COMMAND, IDM_BROWSE_BACK, 0);
        shown = browsedPly;
        untouched = !InputHeld() && !ComputerSearchStopAsked() && searchNesting > 0;
        // Now a command that waits for the search ends it.
        SendMessageA(window, WM_COMMAND, IDM_COPY_POSITION, 0);
    });
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpUntil([&] { return during.done; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(searching);
    EXPECT_EQ(shown, 0) << "the position before 1. e4";
    EXPECT_TRUE(untouched) << "the search went on";
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(browsedPly, -1) << "the computer's move shows the game";
}

TEST_F(HeldInputTest, RemoveTakesBackBothMoves) {
    CommandDuringTheComputersSearch(IDM_REMOVE);
    EXPECT_EQ(gamePosition.movesPlayed, 0);
    EXPECT_EQ(gamePosition.squarePiece[E2], PAWN);
    EXPECT_EQ(options.computerColor, BLACK);
    EXPECT_EQ(userTurn, 1);
}

TEST_F(HeldInputTest, SwitchLetsTheComputerMoveOnceForItsNewSide) {
    CommandDuringTheComputersSearch(IDM_SWITCH);
    EXPECT_EQ(options.computerColor, WHITE);
    EXPECT_EQ(gamePosition.movesPlayed, 3) << "Black's answer, then one move for White";
    EXPECT_EQ(gamePosition.squareColor[MoveTo(gamePosition.gameList[3].move)], WHITE);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(turnMessagesWaiting, 0);
}

TEST_F(HeldInputTest, SetupBeginsOnceTheComputerHasMoved) {
    CommandDuringTheComputersSearch(IDM_SETUP);
    EXPECT_EQ(setupMode, 1);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 2);
    EXPECT_EQ(turnMessagesWaiting, 0);
}

TEST_F(HeldInputTest, SetupChosenTwiceBeginsOnceAndDoneBringsBackTheMenuBar) {
    HMENU mainMenu = GetMenu(window);
    CommandDuringTheComputersSearch(IDM_SETUP, nullptr, 2);
    EXPECT_EQ(setupMode, 1);
    EXPECT_EQ(GetMenuItemCount(GetMenu(window)), 2);
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(setupMode, 0);
    EXPECT_EQ(GetMenu(window), mainMenu);
    // A second "&Done" (nothing is being set up) leaves the menu bar alone.
    SendMessageA(window, WM_COMMAND, IDM_DONE, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(GetMenu(window), mainMenu);
    EXPECT_EQ(GetMenuItemCount(mainMenu), 8);
}

TEST_F(HeldInputTest, ReviewListsTheGameNotTheSearchedLine) {
    int listed = -1;
    DialogAnswerer review([&](HWND dialog) {
        listed = static_cast<int>(SendDlgItemMessageA(dialog, 100, LB_GETCOUNT, 0, 0));
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    CommandDuringTheComputersSearch(IDM_REVIEW);
    ASSERT_EQ(review.seen.size(), 1u);
    EXPECT_EQ(listed, 2) << "1. e4 and the computer's answer";
}

TEST_F(HeldInputTest, BothStartsAfterTheSearchAndStopsAgainTheSameWay) {
    // The game may end in a draw or a mate before it stops; its box is answered.
    DialogAnswerer endOfGame;
    CommandDuringTheComputersSearch(IDM_BOTH, [] { return gamePosition.movesPlayed >= 5 || options.gameOver; });
    EXPECT_EQ(options.bothSides, 1);
    SendMessageA(window, WM_COMMAND, IDM_BOTH, 0);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(options.bothSides, 0);
    EXPECT_EQ(turnMessagesWaiting, 0) << "the game rests with the user";
    EXPECT_EQ(userTurn, 1);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

TEST_F(HeldInputTest, ASideCommandWaitsForATurnAlreadyOnItsWay) {
    gameSettings.maxSearchDepth = 2;
    PostTurnMessage(window, MSG_COMPUTER_TURN);
    SendMessageA(window, WM_COMMAND, IDM_SWITCH, 0);
    EXPECT_TRUE(InputHeld());
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(options.computerColor, WHITE);
    EXPECT_EQ(gamePosition.movesPlayed, 1) << "one computer turn, not two";
    EXPECT_EQ(gamePosition.squareColor[MoveTo(gamePosition.gameList[1].move)], WHITE);
    EXPECT_EQ(userTurn, 1);
    EXPECT_EQ(turnMessagesWaiting, 0);
}

TEST_F(HeldInputTest, OptionCommandsRunAtOnceDuringTheSearch) {
    int toneBefore = options.toneOn;
    bool ranAtOnce = false;
    Later during(300, [&] {
        SendMessageA(window, WM_COMMAND, IDM_TONE, 0);
        ranAtOnce = options.toneOn != toneBefore && !InputHeld() && !ComputerSearchStopAsked();
        gameSettings.maxSearchDepth = 2;
        gameSearch.stop = 1;
    });
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpUntil([&] { return during.done; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(ranAtOnce);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
}
