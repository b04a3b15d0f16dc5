// The game's clocks: the free first move, the charge and the increment, a
// period renewed, the texts; the flag's verdict and the draw offer's answer.
#include <gtest/gtest.h>

#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "game/draw_offer.h"
#include "game/game_clock.h"
#include "game/time_control.h"
#include "game/verdict.h"
#include "game_support.h"

namespace {
class GameClockTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        Use(TimeControl{0, 300, 3});
    }
    void TearDown() override {
        SetTimeControl(TimeControl{60, 300, 0});
        options.tcOn = 1;
        ResetTimeControl();
        ClearVerdict();
    }
    void Use(const TimeControl& control) {
        SetTimeControl(control);
        options.tcOn = TimeControlRuns();
        ResetTimeControl();
        SetGameClockFromSeconds(gameClock, 0);
    }
    static int64_t Left(int side, int toMove, int64_t now) {
        return ClockLeftMs(gameClock, gamePosition, side, toMove, now);
    }
};

// Each move is the user's, its turn begun the given seconds ago; the clocks
// read within a tenth of a second of what the turns took.
TEST_F(GameClockTest, EachSidesClockStartsWithItsFirstMove) {
    const auto play = [this](const char* move, int64_t turnMs) {
        gameClock.turnStartMs = ClockNowMs() - turnMs;
        PlayMoves({move});
    };
    const auto near = [](int64_t ms, int64_t expected) { return ms <= expected && ms > expected - 100; };
    play("e4", 7000);
    EXPECT_EQ(gameClock.leftMs[WHITE], 300000);  // free, and no increment
    EXPECT_EQ(Left(BLACK, BLACK, gameClock.turnStartMs + 5000), 300000);
    play("e5", 5000);
    EXPECT_EQ(gameClock.leftMs[BLACK], 300000);
    // From here White's clock runs on its turn, and only on its turn.
    EXPECT_EQ(Left(WHITE, WHITE, gameClock.turnStartMs + 2500), 297500);
    EXPECT_EQ(Left(BLACK, WHITE, gameClock.turnStartMs + 2500), 300000);
    play("Nf3", 2500);
    EXPECT_TRUE(near(gameClock.leftMs[WHITE], 297500 + 3000)) << gameClock.leftMs[WHITE];
    EXPECT_EQ(clockLeft[WHITE], 300);
    EXPECT_EQ(Left(BLACK, BLACK, gameClock.turnStartMs + 750), 299250);
}

TEST_F(GameClockTest, AMovesControlRenewsAPeriodWhenItsMovesAreMade) {
    Use(TimeControl{2, 60, 0});
    const int64_t turns[] = {1000, 1000, 3000, 7000, 1000};
    const char* moves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5"};
    for (int i = 0; i < 5; i++) {
        gameClock.turnStartMs = ClockNowMs() - turns[i];
        PlayMoves({moves[i]});
    }
    // White: free, then 3 s, and 60 s more after its second move of the
    // period; then 1 s of the next.
    EXPECT_LE(gameClock.leftMs[WHITE], 60000 - 3000 + 60000 - 1000);
    EXPECT_GT(gameClock.leftMs[WHITE], 60000 - 3000 + 60000 - 1000 - 200);
    EXPECT_EQ(movesLeft[WHITE], 1);
    EXPECT_EQ(movesLeft[BLACK], 2);
    EXPECT_GT(gameClock.leftMs[BLACK], 60000 - 7000 + 60000 - 100);
}

TEST_F(GameClockTest, ClockTexts) {
    const struct {
        int64_t ms;
        const char* text;
    } cases[] = {
        {300000, "5:00"}, {61999, "1:01"}, {10000, "0:10"}, {9999, "0:09.9"},
        {9400, "0:09.4"}, {50, "0:00.0"},  {0, "0:00.0"},   {-1200, "0:00.0"},
    };
    for (const auto& c : cases) {
        char text[16];
        FormatClock(c.ms, true, text, sizeof text);
        EXPECT_STREQ(text, c.text) << c.ms;
    }
    // A clock counting a move's time up shows whole seconds.
    char text[16];
    FormatClock(9400, false, text, sizeof text);
    EXPECT_STREQ(text, "0:09");
}

TEST_F(GameClockTest, TheFlagLosesUnlessTheOtherSideCannotMate) {
    const struct {
        const char* fen;
        int flagged;
        Verdict verdict;
        const char* result;
    } cases[] = {
        {"4k3/8/8/8/8/8/4P3/4K3 b - - 0 1", BLACK, Verdict::LOST_ON_TIME, "1-0"},
        {"4k3/8/8/8/8/8/8/4KN2 b - - 0 1", BLACK, Verdict::DRAWN_ON_TIME, "1/2-1/2"},
        {"4kq2/8/8/8/8/8/8/4KB2 w - - 0 1", WHITE, Verdict::LOST_ON_TIME, "0-1"},
        {"4kq2/8/8/8/8/8/8/4K3 b - - 0 1", BLACK, Verdict::DRAWN_ON_TIME, "1/2-1/2"},
    };
    for (const auto& c : cases) {
        SetUpPosition(c.fen);
        GiveTimeVerdict(gamePosition, c.flagged);
        EXPECT_EQ(gameVerdict.kind, c.verdict) << c.fen;
        EXPECT_STREQ(VerdictResult(gameVerdict), c.result) << c.fen;
        EXPECT_STREQ(VerdictTermination(gameVerdict), "time forfeit");
    }
    EXPECT_STREQ(VerdictText(GameVerdict{Verdict::LOST_ON_TIME, WHITE}), "White lost on time");
    EXPECT_STREQ(VerdictResult(GameVerdict{Verdict::RESIGNED, WHITE}), "0-1");
    EXPECT_EQ(VerdictTermination(GameVerdict{Verdict::RESIGNED, WHITE}), nullptr);
    EXPECT_STREQ(VerdictResult(GameVerdict{Verdict::DRAW_AGREED, WHITE}), "1/2-1/2");
    EXPECT_EQ(VerdictResult(GameVerdict{Verdict::NONE, WHITE}), nullptr);
}

// The computer, Black here, judges by the score of its last move: behind
// by more than the margin, or level within it after move 30.
TEST_F(GameClockTest, TheComputerTakesADrawWhenBehindOrLateAndLevel) {
    const struct {
        int fullMoves;
        int score;
        bool accepts;
    } cases[] = {
        {10, -26, true}, {10, -300, true}, {10, -25, false}, {10, 0, false},  {10, 200, false},
        {31, 25, true},  {31, -25, true},  {31, 0, true},    {31, 26, false}, {30, 10, false},
    };
    for (const auto& c : cases) {
        SetUpPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
        // Rook moves to and fro, Black's king likewise, with Black's score.
        for (int i = 0; i < c.fullMoves; i++) {
            PlayMoves({i % 2 ? "Ra1" : "Ra2"});
            PlayMoves({i % 2 ? "Ke8" : "Kd8"});
            gamePosition.gameList[gamePosition.movesPlayed].score = c.score;
        }
        // Also after the user's move answering it.
        PlayMoves({c.fullMoves % 2 ? "Ra1" : "Ra2"});
        EXPECT_EQ(ComputerAcceptsDraw(gamePosition, BLACK), c.accepts) << c.fullMoves << " " << c.score;
    }
    SetUpPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_FALSE(ComputerAcceptsDraw(gamePosition, BLACK));
}

TEST_F(GameClockTest, ARepetitionOrFiftyMovesMayBeClaimed) {
    SetUpPosition("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
    EXPECT_FALSE(DrawClaimable(gamePosition, WHITE));
    PlayMoves({"Ra2", "Kd8", "Ra1", "Ke8", "Ra2", "Kd8", "Ra1"});
    EXPECT_FALSE(DrawClaimable(gamePosition, BLACK));
    PlayMoves({"Ke8"});
    EXPECT_TRUE(DrawClaimable(gamePosition, WHITE));
    SetUpPosition("4k3/8/8/8/8/8/8/R3K3 w - - 99 80");
    PlayMoves({"Ra2"});
    EXPECT_TRUE(DrawClaimable(gamePosition, BLACK));
}

TEST(TimeControlText, ReadAndWritten) {
    TimeControl control{9, 9, 9};
    EXPECT_TRUE(ParseTimeControl("300+3", control));
    EXPECT_EQ(control.moves, 0);
    EXPECT_EQ(control.seconds, 300);
    EXPECT_EQ(control.increment, 3);
    EXPECT_FALSE(ParseTimeControl("300+x", control));
    EXPECT_EQ(control.increment, 3);
    char text[16];
    FormatTimeControl(TimeControl{40, 300, 0}, text, sizeof text);
    EXPECT_STREQ(text, "40/300");
    FormatTimeControl(TimeControl{0, 600, 5}, text, sizeof text);
    EXPECT_STREQ(text, "600+5");
    FormatTimeControl(TimeControl{0, 20, 0}, text, sizeof text);
    EXPECT_STREQ(text, "20");
}
}  // namespace
