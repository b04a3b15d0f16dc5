// The selective search's time on a clock: the plan of a move, the soft
// limit after a scripted run of iterations, and the game's search on the
// window's clock ending by those limits.
#include <functional>
#include <vector>

#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/report.h"
#include "engine/search/selective.h"
#include "engine/search/state.h"
#include "engine/search/time_use.h"
#include "search_support.h"

namespace {

constexpr Move A = 0x0C1C, B = 0x0B1B, C = 0x0614, D = 0x0115, E = 0x3424;
// Its best move changes within the first few iterations.
constexpr int HOUR_SECONDS = 3600;
constexpr int64_t HOUR_MS = 3600 * 1000;
constexpr const char* MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";

// Every plan keeps the reserve back and stops no later than half of what
// is left after it.
TEST(TimeUse, ThePlanKeepsTheReserveBack) {
    const struct {
        int64_t left, increment, movesToGo, soft, hard;
    } cases[] = {
        {10000, 100, 0, 197, 1185},  // 10 s + 0.1 s
        {300000, 0, 0, 4837, 29025},  // five minutes, the whole game
        {60000, 2000, 10, 3475, 20850},  // ten moves to the next period
        {1000, 5000, 0, 1890, 475},  // a large increment on a short clock
        {80, 0, 0, 0, 3},  // less than two reserves left
        {0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const ClockPlan plan = PlanClockMs(c.left, c.increment, c.movesToGo);
        EXPECT_EQ(plan.softMs, c.soft) << c.left << "+" << c.increment;
        EXPECT_EQ(plan.hardMs, c.hard) << c.left << "+" << c.increment;
        if (c.left >= 2 * CLOCK_RESERVE_MS) {
            EXPECT_LE(plan.hardMs + CLOCK_RESERVE_MS, c.left);
        }
    }
}

// Iteration by iteration: a new best move adds 70 % that halves at each
// iteration after it, a score falling by more than 30 adds 60 %, and the
// hard limit caps it all.
TEST(TimeUse, TheSoftLimitFollowsTheBestMoveAndTheScore) {
    const struct {
        Move best;
        int score;
        int64_t soft;
    } iterations[] = {
        {A, 20, 1000},  // the first: nothing to compare with
        {A, 25, 1000},   {B, 20, 1700},  // a new best move
        {B, 22, 1350},   {B, -20, 1770},  // the score falls by 42
        {B, -45, 1080},  // by 25: not enough
        {C, -45, 1740},  {D, -45, 2070},  {E, -100, 2500},  // at the hard limit
        {A, -100, 2310}, {A, -100, 1650}, {A, -100, 1320}, {A, -130, 1160},  // by exactly 30
    };
    TimeUse use = StartTimeUse({1000, 2500});
    EXPECT_EQ(use.softMs, 1000);
    int number = 0;
    for (const auto& iteration : iterations) {
        EXPECT_EQ(SoftLimitAfter(use, iteration.best, iteration.score), iteration.soft) << "iteration " << ++number;
        EXPECT_EQ(use.softMs, iteration.soft);
    }
}

// Tells the test each complete iteration's best move and lets it move the
// clock on, inside an iteration or at its end.
class ClockReporter : public QuietReporter {
  public:
    bool LinesWanted() override { return true; }
    void Line(const Position&, const SearchLine& line) override {
        if (line.bound != LineBound::Complete || line.lineNumber != 1) return;
        bests.push_back(MoveCode(line.moves[1]));
        if (afterIteration) afterIteration();
    }
    void MoveSearched() override {
        if (duringIteration) duringIteration();
    }

    std::vector<Move> bests;
    std::function<void()> afterIteration;
    std::function<void()> duringIteration;
};

// The game's search at Master on the window's clock of a whole game.
class ClockSearchTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        kept = options;
        keptLeft = clockLeft[WHITE];
        selectiveSearchOn = 1;
        options.tcOn = 1;
        options.tcMoves = 0;
        options.tcIncrement = 0;
        gameSearch.reporter = &clock;
    }
    void TearDown() override {
        selectiveSearchOn = 0;
        options = kept;
        clockLeft[WHITE] = keptLeft;
        SearchTest::TearDown();
    }
    // Thinks from the middlegame with seconds on the clock (the move played
    // sets the clock to the game's).
    void ThinkOnClock(int seconds, int depth) {
        SetUpPosition(MIDDLEGAME);
        clock.bests.clear();
        clockLeft[WHITE] = seconds;
        Think(depth);
    }
    // Makes the search's clock read ms gone since it started.
    static void Spend(int64_t ms) { gameSearch.clockStartMs = MonotonicMs() - ms; }
    int PlayedDepth() const { return gamePosition.gameList[gamePosition.movesPlayed].depth; }

    ClockReporter clock;
    PlayOptions kept{};
    int keptLeft = 0;
};

}  // namespace

// Past the soft limit no new iteration starts, unless the best move has
// just changed: then the search goes on until the grown limit has passed.
TEST_F(ClockSearchTest, TheSoftLimitGrowsWhileTheBestMoveChanges) {
    const ClockPlan plan = PlanClockMs(HOUR_MS, 0, 0);
    // The first iteration has nothing to compare: its limit is the plan's.
    clock.afterIteration = [&] { Spend(plan.softMs * 11 / 10); };
    ThinkOnClock(HOUR_SECONDS, 12);
    EXPECT_EQ(gameSearch.timeUse.plan.hardMs, plan.hardMs);
    EXPECT_EQ(PlayedDepth(), 1);

    size_t changedAt = 0;
    clock.afterIteration = [&] {
        const size_t count = clock.bests.size();
        if (changedAt == 0 && count >= 2 && clock.bests[count - 1] != clock.bests[count - 2]) {
            changedAt = count;
            Spend(plan.softMs * 11 / 10);
        } else if (changedAt != 0) {
            // Past any grown limit.
            Spend(plan.hardMs - 1);
        }
    };
    ThinkOnClock(HOUR_SECONDS, 12);
    ASSERT_NE(changedAt, 0u) << "the best move never changed";
    EXPECT_EQ(clock.bests.size(), changedAt + 1);
    EXPECT_EQ(PlayedDepth(), static_cast<int>(changedAt) + 1);
}

// The hard limit stops the search inside an iteration, which plays the last
// complete one's move; a clock with nothing left plays the first iteration's.
TEST_F(ClockSearchTest, TheHardLimitEndsTheSearchInsideAnIteration) {
    const ClockPlan plan = PlanClockMs(HOUR_MS, 0, 0);
    clock.duringIteration = [&] {
        if (gameSearch.depth == 3) Spend(plan.hardMs);
    };
    ThinkOnClock(HOUR_SECONDS, 8);
    EXPECT_EQ(clock.bests.size(), 2u);
    EXPECT_EQ(PlayedDepth(), 3);
    EXPECT_EQ(MoveCode(gamePosition.gameList[gamePosition.movesPlayed].move), clock.bests[1]);

    clock.duringIteration = nullptr;
    ThinkOnClock(0, 8);
    EXPECT_EQ(PlayedDepth(), 1);
}
