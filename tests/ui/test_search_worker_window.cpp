// The computer's search on its own thread: the window goes on beside it on
// the game's own position, its commands act while the search runs, its end
// comes as a message, and closing the window stops it.
#include <windows.h>

#include "window_test_support.h"

#include "engine/position/board.h"
#include "engine/position/check.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/level.h"
#include "engine/search/search.h"
#include "engine/search/strength.h"
#include "game/play_settings.h"
#include "game/time_control.h"
#include "ui/clock_view.h"
#include "ui/play_preferences.h"
#include "ui/resource.h"
#include "ui/search_worker.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

constexpr int E2 = 12, E4 = 28, A2 = 8, A3 = 16;

class SearchWorkerTest : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        SendMessageA(window, WM_COMMAND, IDM_BOOK, 0);
        // A minute per move and no depth limit, unless something stops the search.
        options.tcOn = 0;
        options.fixedMoveTime = 60;
        gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    }

    // Plays 1. e4 and handles messages until the computer's answer is being searched.
    void StartTheComputersSearch() {
        PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
        ASSERT_TRUE(PumpUntil([] { return searchNesting > 0 && SearchWorkerRunning(); }));
    }

    // The game's position is 1. e4 as the user played it, every square of it.
    static bool GameIsAfterE4() {
        if (gamePosition.movesPlayed != 1 || !PositionIsConsistent(gamePosition)) return false;
        for (int s = 0; s < 64; s++) {
            const int piece = s == E2 ? NO_PIECE : s == E4 ? PAWN : initialPieces[s];
            if (gamePosition.squarePiece[s] != piece) return false;
        }
        return true;
    }
};

// Whether the helpers have stopped counting: nothing is added over a while.
bool HelpersStill() {
    const int64_t counted = gameSearch.helperNodes.load();
    Sleep(200);
    return gameSearch.helperNodes.load() == counted;
}

class MasterCoresTest : public SearchWorkerTest {
  protected:
    void SetUp() override {
        SearchWorkerTest::SetUp();
        SetLevel(MASTER_LEVEL);
        masterThreads = 2;
    }
    void TearDown() override {
        SearchWorkerTest::TearDown();
        SetLevel(FULL_STRENGTH);
        masterThreads = DefaultMasterThreads();
        // A window closed by the test kept Master in chess.ini for the next one.
        SavePlayPreferences();
    }
};

// Master on the window's clock of a whole game; the time control is put
// back before the window keeps it in chess.ini.
class MasterClockTest : public MasterCoresTest {
  protected:
    void SetUp() override {
        MasterCoresTest::SetUp();
        keptControl = CurrentTimeControl();
        keptOn = options.tcOn;
        SetTimeControl(TimeControl{0, 60, 0});
        options.tcOn = TimeControlRuns();
        ResetTimeControl();
        RestartGameClock();
    }
    void TearDown() override {
        SetTimeControl(keptControl);
        options.tcOn = keptOn;
        ResetTimeControl();
        MasterCoresTest::TearDown();
    }
    TimeControl keptControl{};
    int keptOn = 0;
};

}  // namespace

// Master on two cores: a helper searches beside the worker, the move played
// is legal, and no helper searches on after New or the window's end.
TEST_F(MasterCoresTest, MasterOnTwoCoresPlaysALegalMoveAndLeavesNoThreadBehind) {
    gameSettings.maxSearchDepth = 7;
    PostMessageA(window, MSG_USER_MOVE, E2 * 256 + E4, 0);
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2 && !TurnInProgress(); }));
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    const Move played = gamePosition.gameList[2].move;
    EXPECT_EQ(gamePosition.squarePiece[MoveFrom(played)], NO_PIECE);
    EXPECT_EQ(gamePosition.squareColor[MoveTo(played)], BLACK);
    EXPECT_GT(gamePosition.gameList[2].depth, 1);
    EXPECT_GT(gameSearch.helperNodes.load(), 0) << "no helper searched";

    gameSettings.maxSearchDepth = MAX_SEARCH_DEPTH;
    for (const bool closing : {false, true}) {
        SCOPED_TRACE(closing ? "closing" : "New");
        PostMessageA(window, WM_COMMAND, IDM_NEW, 0);
        ASSERT_TRUE(PumpMessages());
        // Out of any book, so that the computer searches.
        PostMessageA(window, MSG_USER_MOVE, A2 * 256 + A3, 0);
        ASSERT_TRUE(PumpUntil([] { return searchNesting > 0 && SearchWorkerRunning(); }));
        Later look(300, [] {});
        ASSERT_TRUE(PumpUntil([&] { return look.done; }));
        EXPECT_FALSE(HelpersStill()) << "the helper searches beside the worker";
        if (closing) {
            DestroyWindow(window);
        } else {
            PostMessageA(window, WM_COMMAND, IDM_NEW, 0);
            ASSERT_TRUE(PumpMessages());
            EXPECT_EQ(gamePosition.movesPlayed, 0);
        }
        EXPECT_FALSE(SearchWorkerRunning());
        EXPECT_TRUE(HelpersStill()) << "a helper searched on";
    }
}

// A stop asked for at once still leaves Master's first iteration a searched
// move to play: the selective search looks at the stop at every node.
TEST_F(MasterCoresTest, AStopAtOnceStillPlaysASearchedMove) {
    PostMessageA(window, MSG_USER_MOVE, A2 * 256 + A3, 0);
    ASSERT_TRUE(PumpUntil([] { return searchNesting > 0 && SearchWorkerRunning(); }));
    StopComputerSearch();
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2 && !TurnInProgress(); }));
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
    const Move played = gamePosition.gameList[2].move;
    EXPECT_EQ(gamePosition.squarePiece[MoveFrom(played)], NO_PIECE);
    EXPECT_EQ(gamePosition.squareColor[MoveTo(played)], BLACK);
    EXPECT_EQ(userTurn, 1);
}

// While the search runs the window handles its input itself, on the game's
// position as it stands: the search's trial moves are on a copy of its own.
TEST_F(SearchWorkerTest, AClickDuringTheComputersSearchMeetsTheGamesOwnPosition) {
    StartTheComputersSearch();
    bool untouched = true, handledBeside = false;
    Later click(300, [&] {
        untouched = GameIsAfterE4();
        // Beside the board: the window takes it at once, and the search goes on.
        ClickAt(window, 470, 150);
        handledBeside = searchNesting > 0 && !ComputerSearchStopAsked() && userTurn == 0;
        untouched = untouched && GameIsAfterE4();
        gameSearch.stop = 1;
    });
    ASSERT_TRUE(PumpUntil([&] { return click.done; }));
    ASSERT_TRUE(PumpMessages());
    EXPECT_TRUE(untouched) << "the search changed the game's position while it ran";
    EXPECT_TRUE(handledBeside);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_EQ(userTurn, 1);
}

// The search no longer waits while a box is open: its move is played while
// the About box waits for the user.
TEST_F(SearchWorkerTest, TheComputerMovesWhileAMenuCommandsBoxIsOpen) {
    gameSettings.maxSearchDepth = 3;
    int movesWhileOpen = -1;
    DialogAnswerer about([&](HWND dialog) {
        PumpUntil([] { return gamePosition.movesPlayed == 2 && !TurnInProgress(); }, 20000);
        movesWhileOpen = gamePosition.movesPlayed;
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    StartTheComputersSearch();
    SendMessageA(window, WM_COMMAND, IDM_ABOUT, 0);
    ASSERT_TRUE(PumpMessages());
    ASSERT_EQ(about.seen.size(), 1u);
    EXPECT_EQ(movesWhileOpen, 2) << "the computer's answer came while the box was open";
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    EXPECT_TRUE(PositionIsConsistent(gamePosition));
}

// The computer's move reaches the game only when the search's end is handled.
TEST_F(SearchWorkerTest, TheResultArrivesAsAMessage) {
    StartTheComputersSearch();
    StopComputerSearch();
    int before = -1, after = -1;
    const DWORD start = GetTickCount();
    while (after < 0 && GetTickCount() - start < 20000) {
        MSG message;
        if (!PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            Sleep(1);
            continue;
        }
        const bool end = message.message == MSG_SEARCH_DONE;
        if (end) before = gamePosition.movesPlayed;
        DispatchMessageA(&message);
        if (end) after = gamePosition.movesPlayed;
    }
    EXPECT_EQ(before, 1) << "nothing was played before the search's end was handled";
    EXPECT_EQ(after, 2);
    EXPECT_FALSE(SearchWorkerRunning());
    // A stale end (of a search already taken) changes nothing.
    SendMessageA(window, MSG_SEARCH_DONE, 0, 0);
    EXPECT_EQ(gamePosition.movesPlayed, 2);
    ASSERT_TRUE(PumpMessages());
    EXPECT_EQ(userTurn, 1);
}

TEST_F(SearchWorkerTest, ClosingTheWindowDuringTheSearchStopsIt) {
    StartTheComputersSearch();
    DestroyWindow(window);
    EXPECT_FALSE(SearchWorkerRunning()) << "the search's thread was waited for";
    EXPECT_EQ(searchNesting, 0);
    EXPECT_TRUE(ComputerSearchStopAsked());
    EXPECT_EQ(windowAlive, 0);
    EXPECT_EQ(gamePosition.movesPlayed, 1) << "the stopped search's move was not played";
}

// The window's clock reaches Master in milliseconds: with nothing left on
// its clock (its first move is free) it answers after its first iteration,
// where whole seconds let it search on until the next second began.
TEST_F(MasterClockTest, WithNothingLeftOnItsClockMasterAnswersAfterOneIteration) {
    clockLeft[BLACK] = 0;
    RestartGameClock();
    PostMessageA(window, MSG_USER_MOVE, A2 * 256 + A3, 0);
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2 && !TurnInProgress(); }));
    EXPECT_FALSE(options.gameOver);
    EXPECT_EQ(gamePosition.gameList[2].depth, 1);
    EXPECT_EQ(gamePosition.squareColor[MoveTo(gamePosition.gameList[2].move)], BLACK);
}
