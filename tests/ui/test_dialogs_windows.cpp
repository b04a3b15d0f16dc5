// The review list, the statistics window and the About box.
#include <cstdio>

#include "chess_version.h"
#include "dialog_driver.h"
#include "engine/frontend.h"
#include "engine/search/report.h"
#include "engine/position/board.h"
#include "engine/position/options.h"
#include "engine/search/state.h"
#include "engine/search/book.h"
#include "game/moveentry.h"
#include "tests/text_move.h"
#include "engine/position/notation.h"
#include "ui/dialogs.h"
#include "ui/resource.h"
#include "ui/turn.h"
#include "ui/window_state.h"

namespace {

// Opens the windows by menu command and compares their texts with the game and search state behind
// them. For the review list and the About box, a callback is queued before the command; it copies
// the texts while the dialog is up and then closes it, and the checks run after the command
// returns. The statistics window stays open beside the tests, which follow it through statsWindow
// and options.statsShown, two values that must change together. Its place on the screen goes
// through chess.ini, so those tests open and close the main window themselves.
class ReviewTest : public DialogTest {};
class StatsWindowTest : public DialogTest {};
class AboutTest : public DialogTest {};
// Each test writes chess.ini before the window starts.
class StatsPlaceTest : public DialogTest {
  protected:
    // With no window opened by the fixture, a test can go through several runs of the program,
    // with its own chess.ini for a run.
    bool OpenWindowAtStart() override { return false; }
};

RECT StatsRect() {
    // Screen coordinates, frame included, so they compare directly with StatsLeft and StatsTop.
    // Should the call fail, the zeroed rectangle is returned.
    RECT rect = {};
    GetWindowRect(statsWindow, &rect);
    return rect;
}

// The expected text comes from FormatMove and the current gamePosition, so the tests do not fix a
// move notation of their own.
std::string MoveText(Move move) { return FormatMove(gamePosition, MoveFrom(move), MoveTo(move), 0).text; }

}  // namespace

TEST_F(ReviewTest, ThreeMovesNumberedWhiteFirst) {
    PlayMoves({"e2e4", "e7e5", "g1f3"});
    ASSERT_EQ(gamePosition.movesPlayed, 3);
    // The game list counts from 1: entry 2 is Black's e7e5, which the dialog shows as lines[1].
    gamePosition.gameList[2].score = -35;
    gamePosition.gameList[2].depth = 6;
    gamePosition.gameList[2].time = 12;
    std::vector<std::string> lines;
    std::string caption, header;
    // The controls go away with the dialog, so their texts are copied into locals before SC_CLOSE
    // is sent.
    QueueAnswer([&](HWND dialog) {
        caption = CaptionOf(dialog);
        header = WindowText(dialog, IDC_REVIEW_HEADER);
        lines = ListLines(dialog, IDC_REVIEW_LIST);
        SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
    });
    Command(IDM_REVIEW);
    EXPECT_EQ(caption, "Review game moves");
    EXPECT_EQ(header, "\tmove\tscore\tdepth\ttime");
    ASSERT_EQ(lines.size(), 3u);
    // The number is padded to four columns, then come the side and a tab, seven characters in all.
    // Moves 1, 2 and 3 give 1-w, 1-b and 2-w.
    EXPECT_EQ(lines[0].substr(0, 7), "   1-w\t");
    EXPECT_EQ(lines[1].substr(0, 7), "   1-b\t");
    EXPECT_EQ(lines[2].substr(0, 7), "   2-w\t");
    char expected[80];
    // The move is aligned right in five columns, the numbers left: -35 in five, 6 in two and 12 in
    // five, hence the trailing spaces.
    std::snprintf(expected, sizeof expected, "   1-b\t%5s\t-35  \t6 \t12   ",
                  MoveText(gamePosition.gameList[2].move).c_str());
    EXPECT_EQ(lines[1], expected);
    EXPECT_NE(lines[2].find(MoveText(gamePosition.gameList[3].move)), std::string::npos);
}

TEST_F(ReviewTest, EnterClosesItToo) {
    PlayMoves({"d2d4"});
    int lines = 0;
    QueueAnswer([&](HWND dialog) {
        lines = static_cast<int>(ListLines(dialog, IDC_REVIEW_LIST).size());
        // IDOK is what the dialog manager sends for Enter when there is no default button.
        SendMessageA(dialog, WM_COMMAND, IDOK, 0);
    });
    Command(IDM_REVIEW);
    EXPECT_EQ(lines, 1);
}

TEST_F(StatsWindowTest, OpenedTwiceItClosesTheSecondTime) {
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    // statsWindow is null after closing, so the handle is kept to ask whether the window itself is
    // gone.
    HWND stats = statsWindow;
    EXPECT_TRUE(IsWindowVisible(stats));
    EXPECT_EQ(options.statsShown, 1);
    EXPECT_TRUE(StatsWindowOpen());
    EXPECT_EQ(CaptionOf(stats), "Search statistics");
    // An unfilled field holds one space, not an empty text; FollowsTheComputersSearch relies on
    // this to tell that a field was written.
    for (int field :
         {IDC_STATS_DEPTH, IDC_STATS_POSITION, IDC_STATS_NODES, IDC_STATS_BEST_LINE, IDC_STATS_SCORE, IDC_STATS_RATE})
        EXPECT_EQ(WindowText(stats, field), " ") << field;
    EXPECT_EQ(WindowText(stats, IDC_STATS_RATE_LABEL), "Nodes/Sec:");
    // The search reports write into it.
    SetStatsText(IDC_STATS_DEPTH, "4");
    EXPECT_EQ(WindowText(stats, IDC_STATS_DEPTH), "4");
    Command(IDM_SEARCH_STATS);
    EXPECT_FALSE(IsWindow(stats));
    EXPECT_EQ(statsWindow, nullptr);
    EXPECT_EQ(options.statsShown, 0);
    EXPECT_FALSE(StatsWindowOpen());
}

TEST_F(StatsWindowTest, FollowsTheComputersSearch) {
    // The book is switched first so that the reply comes from a search, which has something to
    // report.
    Command(IDM_BOOK);
    gameSettings.maxSearchDepth = 2;
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    MatchedMove played;
    // This puts the user's move on the board without the window's turn messages, so the computer's
    // turn has to be posted by hand below.
    ASSERT_EQ(
        MatchUserMove(gamePosition, window, TextMove(gamePosition, options.opponentColor, "e2e4"), MATCH_PLAY, played),
        1);
    PostTurnMessage(window, MSG_COMPUTER_TURN);
    // Both conditions are needed: the second move can be on the board before the turn is back with
    // the user.
    ASSERT_TRUE(PumpUntil([] { return gamePosition.movesPlayed == 2 && userTurn == 1; }));
    // A bound mark follows the depth, as in "6." or "6+", so just the digit is compared.
    EXPECT_EQ(WindowText(statsWindow, IDC_STATS_DEPTH).substr(0, 1), "2");
    for (int field : {IDC_STATS_POSITION, IDC_STATS_NODES, IDC_STATS_SCORE, IDC_STATS_BEST_LINE})
        EXPECT_NE(WindowText(statsWindow, field), " ") << field;
}

// The window's own texts of a reported line: depth and bound mark, score, and
// the line four moves to a row, a promotion without its letter.
TEST_F(StatsWindowTest, WritesItsTextsFromAReportedLine) {
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    // Entry 0 is unused and a NO_MOVE ends the line. Squares count from a1 = 0 along the ranks, so
    // 12 to 28 is e2e4 and 48 to 56 is a7a8.
    const Move line[] = {NO_MOVE,
                         MakeMove(12, 28),
                         MakeMove(52, 36),
                         MakeMove(6, 21),
                         MakeMove(57, 42),
                         MakeMove(5, 33),
                         LineMove(48, 56, MOVE_PROMOTE | KNIGHT),
                         NO_MOVE};
    struct Case {
        LineBound bound;
        const char* depth;
    };
    for (const Case c :
         {Case{LineBound::Complete, "6."}, Case{LineBound::Improved, "6&"}, Case{LineBound::Lower, "6+"}}) {
        ShowSearchLine(gamePosition, {6, c.bound, -35, 1234, 10, line});
        EXPECT_EQ(WindowText(statsWindow, IDC_STATS_DEPTH), c.depth);
    }
    EXPECT_EQ(WindowText(statsWindow, IDC_STATS_SCORE), "-35");
    // Two spaces follow a move, the last one too, and the line break comes after the fourth.
    EXPECT_EQ(WindowText(statsWindow, IDC_STATS_BEST_LINE), "e2e4  e7e5  g1f3  b8c6  \nf1b5  a7a8  ");
}

TEST_F(StatsWindowTest, ClosedByItsCloseBoxAndByANewGame) {
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    // The close box bypasses the menu command, yet must clear the same two values, or the command
    // below would not open the window again.
    SendMessageA(statsWindow, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(statsWindow, nullptr);
    EXPECT_EQ(options.statsShown, 0);

    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    HWND stats = statsWindow;
    Command(IDM_NEW);
    EXPECT_FALSE(IsWindow(stats));
    EXPECT_EQ(statsWindow, nullptr);
    EXPECT_EQ(options.statsShown, 0);
    // And "&Search Stats" opens it again afterwards.
    Command(IDM_SEARCH_STATS);
    EXPECT_NE(statsWindow, nullptr);
    EXPECT_EQ(options.statsShown, 1);
}

// Where the user leaves the window is in chess.ini as soon as it moves, and
// the next run opens it there.
TEST_F(StatsPlaceTest, ThePlaceItWasLeftInIsKeptForTheNextRun) {
    OpenWindow();
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    // SWP_NOSIZE makes the two zeros ignored, so the window moves and keeps its size.
    SetWindowPos(statsWindow, nullptr, 123, 234, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    PumpMessages();
    // Read while the window is still open, which shows that the move itself writes the file and
    // not the closing.
    EXPECT_NE(ReadIniText().find("[Windows]\r\nStatsLeft=123\r\nStatsTop=234\r\n"), std::string::npos) << ReadIniText();
    // The first run ends before the file is rewritten, so it cannot write over the new place. That
    // place differs from 123, 234, so a remembered one would show.
    CloseWindow();
    // The file read at start-up, not what the last run remembered.
    WriteIni("[Windows]\r\nStatsLeft=-20\r\nStatsTop=40\r\n");
    OpenWindow();
    Command(IDM_SEARCH_STATS);
    ASSERT_NE(statsWindow, nullptr);
    // A negative left edge is valid as long as part of the window can still be seen.
    EXPECT_EQ(StatsRect().left, -20);
    EXPECT_EQ(StatsRect().top, 40);
}

// A place on no screen now, or one mangled by hand, is not used: the window
// opens beside the main window, and the section's other keys stay.
TEST_F(StatsPlaceTest, APlaceOffEveryScreenOrUnreadableOpensBesideTheMainWindow) {
    // In order: off the screen both ways, too far down, a hexadecimal number, a missing top, and a
    // word for a number.
    for (const char* place : {"StatsLeft=-5000\r\nStatsTop=-5000", "StatsLeft=20\r\nStatsTop=30000",
                              "StatsLeft=0x10\r\nStatsTop=40", "StatsLeft=20", "StatsLeft=20\r\nStatsTop=forty"}) {
        SCOPED_TRACE(place);
        WriteIni((std::string("[Windows]\r\nOther=1\r\n") + place + "\r\n").c_str());
        OpenWindow();
        Command(IDM_SEARCH_STATS);
        ASSERT_NE(statsWindow, nullptr);
        RECT main, stats = StatsRect(), overlap;
        GetWindowRect(window, &main);
        EXPECT_EQ(stats.top, main.top);
        // IntersectRect returns zero for rectangles that merely share an edge, so the windows may
        // touch.
        EXPECT_FALSE(IntersectRect(&overlap, &main, &stats)) << "it covers the main window";
        CloseWindow();
        EXPECT_NE(ReadIniText().find("[Windows]\r\nOther=1\r\n"), std::string::npos) << ReadIniText();
    }
}

TEST_F(AboutTest, ShowsOurOwnTitleVersionAndCredits) {
    // Round 0 closes the box with OK, round 1 with its close box.
    for (int close : {0, 1}) {
        std::string caption, build, version, credits;
        QueueAnswer([&](HWND dialog) {
            caption = CaptionOf(dialog);
            build = WindowText(dialog, IDC_ABOUT_BUILD);
            version = WindowText(dialog, IDC_ABOUT_VERSION);
            // The separator keeps the search below from matching a text that runs across two
            // controls.
            for (int id : {IDC_ABOUT_CREDIT_1, IDC_ABOUT_CREDIT_2, IDC_ABOUT_CREDIT_3, IDC_ABOUT_CREDIT_4})
                credits += WindowText(dialog, id) + "|";
            if (close)
                SendMessageA(dialog, WM_SYSCOMMAND, SC_CLOSE, 0);
            else
                PressButton(dialog, IDOK);
        });
        Command(IDM_ABOUT);
        EXPECT_EQ(caption, "Chess " CHESS_VERSION_TEXT);
        EXPECT_EQ(version, "Version " CHESS_VERSION_TEXT);
        // Searching back from position 0 makes this a test of the prefix; the rest of the text may
        // vary with the build.
        EXPECT_EQ(build.rfind("Built ", 0), 0u) << build;
        EXPECT_NE(credits.find("The Chess developers"), std::string::npos) << credits;
    }
}
