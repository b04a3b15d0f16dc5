// The search reports, the announcement of the computer's move, the clock
// texts and the planned time.
#include <string>

#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/search_clock.h"
#include "engine/search/report.h"
#include "engine/search/search.h"
#include "engine/position/notation.h"
#include "headless/headless.h"
#include "resources/strings.h"
#include "search_support.h"

namespace {
// The reports write into the statistics fields only once this has run: the next test leaves it out
// and finds every field empty.
void OpenStats() {
    headless.statsOpen = 1;
    options.statsShown = 1;
}

TEST_F(SearchTest, NothingIsReportedWhileTheStatisticsAreClosed) {
    gameSearch.depth = 4;
    // A line's moves start at index 1, the root's ply, so slot 0 is a filler and the second
    // NO_MOVE marks the end.
    const Move line[] = {NO_MOVE, MoveOf("e2e4"), NO_MOVE};
    ReportDepth(gameSearch, '.');
    ReportScore(frontEnd, 15);
    ReportCurrentMove(frontEnd, gamePosition, 0, 12, 28);
    ReportNodes(frontEnd, 100, 10);
    ReportBestLine(gameSearch, gamePosition, WHITE, 15, line, LineBound::Complete);
    for (const std::string& field : headless.stats) EXPECT_EQ(field, "");
}

TEST_F(SearchTest, TheStatisticsFieldsHaveTheirFormats) {
    OpenStats();
    gameSearch.depth = 7;
    // The second argument is a mark set directly behind the depth, so depth 7 with '&' reads "7&".
    ReportDepth(gameSearch, '&');
    ReportScore(frontEnd, -35);
    // Squares count from a1 = 0 along the ranks: e2 is 1 * 8 + 4 = 12 and e4 is 3 * 8 + 4 = 28.
    // The move's index 3 is padded to two places, giving "( 3)".
    ReportCurrentMove(frontEnd, gamePosition, 3, 12, 28);
    ReportNodes(frontEnd, 1234, 56);
    EXPECT_EQ(headless.stats[STATS_DEPTH], "7&");
    EXPECT_EQ(headless.stats[STATS_SCORE], "-35");
    EXPECT_EQ(headless.stats[STATS_POSITION], "( 3) e2e4");
    // Short numbers are filled with blanks on the right, the nodes to eight characters and the
    // rate to five.
    EXPECT_EQ(headless.stats[STATS_NODES], "1234    ");
    EXPECT_EQ(headless.stats[STATS_RATE], "56   ");
    // Both numbers are too large for a signed 32-bit integer, and both are longer than their
    // padded width: they must come out whole, neither wrapped nor cut.
    ReportNodes(frontEnd, 5000000000, 3000000000);
    EXPECT_EQ(headless.stats[STATS_NODES], "5000000000");
    EXPECT_EQ(headless.stats[STATS_RATE], "3000000000");
}

TEST_F(SearchTest, TheBestLineRunsFourMovesToARow) {
    OpenStats();
    gameSearch.depth = 6;
    // The zeroed slots behind the sixth move end the line, so no terminator has to be written.
    Move line[PLY_TABLE_SIZE] = {};
    const char* moves[] = {"e2e4", "e7e5", "g1f3", "b8c6", "f1b5", "a7a6"};
    for (int k = 0; k < 6; k++) line[k + 1] = MoveOf(moves[k]);
    ReportBestLine(gameSearch, gamePosition, WHITE, 20, line, LineBound::Complete);
    // Two blanks follow each move, the last one included, and the row breaks after the fourth. The
    // same call also fills the depth and score fields; a complete line gives the depth the mark
    // '.', hence "6.".
    EXPECT_EQ(headless.stats[STATS_BEST_LINE], "e2e4  e7e5  g1f3  b8c6  \nf1b5  a7a6  ");
    EXPECT_EQ(headless.stats[STATS_DEPTH], "6.");
    EXPECT_EQ(headless.stats[STATS_SCORE], "20");
}

// One announced move: its score and flags, and the id of the message box expected, where 0 stands
// for no box.
struct AnnounceCase {
    int score;
    int flags;
    int box;
};

class AnnounceTest : public SearchTest, public ::testing::WithParamInterface<AnnounceCase> {};

TEST_P(AnnounceTest, ShowsTheMoveAndAtMostOneBox) {
    // The set-up has just started a new game, so no earlier score in the Game List can hold back
    // the box of a coming mate.
    AnnounceComputerMove(gameSearch, gamePosition, nullptr,
                         MoveNode{12, 28, GetParam().score, NO_MOVE, GetParam().flags},
                         FormatMove(gamePosition, 12, 28, 0));
    EXPECT_EQ(headless.status[STATUS_COMPUTER_MOVE], "My move is e2e4");
    EXPECT_EQ(headless.refreshes, 1);
    EXPECT_EQ(headless.lastRefreshFrom, 12);
    EXPECT_EQ(headless.lastRefreshTo, 28);
    if (GetParam().box) {
        ASSERT_EQ(headless.boxIds.size(), 1u);
        EXPECT_EQ(headless.boxIds[0], GetParam().box);
    } else {
        EXPECT_TRUE(headless.boxIds.empty());
    }
}

// The draw flag goes before the score: -9999 with MOVE_DRAW is announced as a draw, without it as
// the opponent's mate. A score of 9998 is a mate one ply away (9999 - 1) and counts as given now,
// while 9500 is one still to come. A score of exactly 9000 is not yet a mate score and opens no
// box.
INSTANTIATE_TEST_SUITE_P(Scores, AnnounceTest,
                         ::testing::Values(AnnounceCase{0, MOVE_DRAW | MOVE_EXACT, IDS_DRAW_GAME},
                                           AnnounceCase{-9999, MOVE_DRAW, IDS_DRAW_GAME},
                                           AnnounceCase{-9999, 0, IDS_OPPONENT_MATES},
                                           AnnounceCase{9998, MOVE_EXACT, IDS_COMPUTER_MATES},
                                           AnnounceCase{-9500, MOVE_EXACT, IDS_OPPONENT_SOON_MATES},
                                           AnnounceCase{9500, MOVE_EXACT, IDS_COMPUTER_SOON_MATES},
                                           AnnounceCase{9000, 0, 0}, AnnounceCase{120, MOVE_CAPTURE, 0}));

// A coming mate's box comes the first time in a game: not when an earlier
// move of the side that moved foresaw the same mate; the other side's moves
// and a mate the other way do not count.
TEST_F(SearchTest, AComingMatesBoxComesOnceAGame) {
    struct Case {
        int sameSide, otherSide, score, box;
    };
    // In the first case the side's own earlier -9500 already told of the mate, so -9400 opens
    // nothing. In the second that score belongs to the other side, and in the third it was a mate
    // in the other direction, so both open the box. The last two repeat the first and third with
    // the signs turned round.
    const Case cases[] = {
        {-9500, 0, -9400, 0}, {0, -9500, -9400, IDS_OPPONENT_SOON_MATES}, {9500, 0, -9400, IDS_OPPONENT_SOON_MATES},
        {9500, 0, 9400, 0},   {-9500, 0, 9400, IDS_COMPUTER_SOON_MATES},
    };
    for (const Case& c : cases) {
        // The cases share one test and so one set-up; without this the boxes of an earlier case
        // would be counted again.
        headless.boxIds.clear();
        // With three half-moves in the game, entry 1 belongs to the side that made the third and
        // entry 2 to its opponent.
        gamePosition.movesPlayed = 3;
        gamePosition.gameList[1].score = c.sameSide;
        gamePosition.gameList[2].score = c.otherSide;
        AnnounceComputerMove(gameSearch, gamePosition, nullptr, MoveNode{12, 28, c.score, NO_MOVE, MOVE_EXACT},
                             FormatMove(gamePosition, 12, 28, 0));
        if (c.box) {
            ASSERT_EQ(headless.boxIds.size(), 1u) << c.sameSide << " " << c.score;
            EXPECT_EQ(headless.boxIds[0], c.box);
        } else {
            EXPECT_TRUE(headless.boxIds.empty()) << c.sameSide << " " << c.score;
        }
    }
}

// With tcOn set the text is the time left less the time elapsed; with it clear, the elapsed time
// alone.
struct ClockCase {
    int tcOn;
    int clockLeft;
    int elapsed;
    const char* text;
};

class ClockTextTest : public SearchTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(ClockTextTest, ShowsMinutesAndSeconds) {
    options.tcOn = GetParam().tcOn;
    // The running clock is the computer's, so the text belongs in the computer's field and the
    // user's has to stay empty.
    options.computerColor = BLACK;
    clockSide = BLACK;
    clockLeft[BLACK] = GetParam().clockLeft;
    elapsedTime = GetParam().elapsed;
    ShowClock();
    EXPECT_EQ(headless.status[STATUS_COMPUTER_CLOCK], GetParam().text);
    EXPECT_EQ(headless.status[STATUS_USER_CLOCK], "");
}

// 250 seconds less 3 elapsed are 247, shown as 4:07, with the seconds always in two digits. An
// overdrawn clock of -5 shows 0:00 and not a negative time.
INSTANTIATE_TEST_SUITE_P(Clocks, ClockTextTest,
                         ::testing::Values(ClockCase{1, 300, 0, "5:00"}, ClockCase{1, 250, 3, "4:07"},
                                           ClockCase{1, 7, 0, "0:07"}, ClockCase{1, -5, 0, "0:00"},
                                           ClockCase{0, 0, 65, "1:05"}));

struct PlanCase {
    int tcOn;
    int clockLeft;
    int movesLeft;
    int fixedMoveTime;
    int responseTime;
};

class PlannedTimeTest : public SearchTest, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlannedTimeTest, FromTheClockOrTheFixedTime) {
    options.tcOn = GetParam().tcOn;
    options.tcMoves = 60;
    options.operatorTime = 1;
    options.fixedMoveTime = GetParam().fixedMoveTime;
    clockLeft[WHITE] = GetParam().clockLeft;
    movesLeft[WHITE] = GetParam().movesLeft;
    // The plan is not computed here directly: the driver makes it on its way to a real move, and
    // responseTime still holds it after the search. White is to move after the set-up, hence
    // White's clock above.
    Think(1);
    EXPECT_EQ(gameSearch.responseTime, GetParam().responseTime);
}

// In the last case there is no time control: the fixed 60 seconds are the plan, and the empty
// clock plays no part.
INSTANTIATE_TEST_SUITE_P(Plans, PlannedTimeTest,
                         // 300 / 63 - 1 = 3, plus 3 * 60 / 121 = 1; a plan below
                         // one second is one second.
                         ::testing::Values(PlanCase{1, 300, 60, 0, 4}, PlanCase{1, 2, 1, 0, 1},
                                           PlanCase{0, 0, 0, 60, 60}));

// With an increment most of it is spent on the move; a whole game counts
// on some thirty moves still to come.
TEST_F(SearchTest, ThePlanCountsTheIncrement) {
    // The operator's time would be taken off the plan. The option is global, so it is put back to
    // 1 at the end.
    options.operatorTime = 0;
    const struct {
        int left, increment, movesToGo, periodMoves, planned;
    } cases[] = {
        {300, 0, 60, 60, 5}, {300, 4, 60, 60, 8}, {330, 0, 0, 0, 10}, {330, 2, 0, 0, 11}, {20, 0, 0, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlanMoveSeconds(c.left, c.increment, c.movesToGo, c.periodMoves), c.planned)
            << c.left << "+" << c.increment;
    options.operatorTime = 1;
}

// However the search goes, a timed game's search stops at a quarter of the
// clock.
TEST_F(SearchTest, ASearchNeverSpendsTheWholeClock) {
    options.tcOn = 1;
    // No moves per period and no increment: the 20 seconds are for the whole game, and a quarter
    // of them gives the cap of 5.
    options.tcMoves = 0;
    options.tcIncrement = 0;
    clockLeft[WHITE] = 20;
    Think(1);
    EXPECT_EQ(gameSearch.timeCap, 5);
    // The clock check is now called by hand, five seconds into the turn. A cap of 5 is reached and
    // stops the search; a cap of 0 means none, so the same five seconds do not.
    for (int cap : {5, 0}) {
        gameSearch.timeCap = cap;
        // Cleared each round, or the stop from the first cap would still stand when the second is
        // tested.
        gameSearch.stop = 0;
        gameSearch.depth = 2;
        // A plan far beyond the five seconds elapsed, so that only the cap can be what stops the
        // search.
        gameSearch.responseTime = 100;
        gameSearch.extraTime = 0;
        turnStart = CurrentTime() - 5;
        gameSearch.lastElapsed = 0;
        CheckSearchClock(gameSearch);
        EXPECT_EQ(gameSearch.stop, cap > 0) << cap;
    }
    // The search context and the options outlive this test, so the values set by hand are taken
    // back.
    gameSearch.depth = 0;
    gameSearch.stop = 0;
    gameSearch.timeCap = 0;
    options.tcMoves = 60;
}
}  // namespace
