// The driver's iterations seen from inside: the aspiration windows, a fail
// low, and a stop in the middle of an iteration.
#include <cstring>
#include <vector>

#include "engine/eval/evaluate.h"
#include "engine/eval/examine.h"
#include "engine/position/movegen.h"
#include "engine/position/options.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/ttable.h"
#include "engine/search/report.h"
#include "engine/search/search.h"
#include "headless/headless.h"
#include "search_support.h"

namespace {
// What the hooks saw, one entry per iteration started.
struct IterationStart {
    int depth;
    int alpha;
    int beta;
};

struct Seen {
    std::vector<IterationStart> starts;
    std::vector<int> scores;  // root score at the end of each iteration
    std::vector<MoveNode> rootAfterSecond;
    int failLow = 0;
    int extraTimeAfterFailLow = -1;
    int stopAtDepth = 0;
    char marker = ' ';
} seen;

// Called before each move searched: the first call of an iteration is the
// root's first move, searched in the window the driver chose.
void Pump() {
    if (seen.starts.empty() || seen.starts.back().depth != gameSearch.depth)
        seen.starts.push_back({gameSearch.depth, gameSearch.rootAlpha, gameSearch.rootBeta});
    if (seen.failLow == 1) {
        seen.extraTimeAfterFailLow = gameSearch.extraTime;
        seen.failLow = 2;
    }
    if (gameSearch.depth == seen.stopAtDepth) gameSearch.stop = 1;
}

class PumpReporter : public FrontEndReporter {
  public:
    void MoveSearched() override { Pump(); }
};

void Stats(int controlId, const char* text) {
    if (controlId == STATS_DEPTH) {
        seen.marker = text[std::strlen(text) - 1];
        if (seen.marker == '-' && seen.failLow == 0) seen.failLow = 1;
        if (seen.marker == '.' && gameSearch.depth == 2) {
            seen.rootAfterSecond.assign(gameSearch.tree.nodes + gameSearch.tree.plyStart[1],
                                        gameSearch.tree.nodes + gameSearch.tree.plyStart[2]);
        }
    } else if (controlId == STATS_SCORE && seen.marker == '.') {
        seen.scores.push_back(std::atoi(text));
    }
}

class DriverTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        seen = Seen{};
        options.statsShown = 1;
        gameSearch.reporter = &pumpReporter;
        SetHeadlessStatsHook(Stats);
    }
    void TearDown() override {
        SetHeadlessStatsHook(nullptr);
        SearchTest::TearDown();
    }
    PumpReporter pumpReporter;
};

int StaticRootScore(int side) {
    PrepareEvaluation(gameSearch.eval, gamePosition);
    gameSearch.eval.hangingCount[WHITE] = gameSearch.eval.hangingCount[BLACK] = 0;
    int score = 0;
    EvaluatePosition(gameSearch.eval, gamePosition, side, score);
    return score;
}

TEST_F(DriverTest, TheWindowsFollowTheStaticScoreAndThenTheAverage) {
    SetUpPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    gameSearch.settings.aWindow = 70;
    gameSearch.settings.bWindow = 40;
    const int root = StaticRootScore(WHITE);
    Think(2);
    ASSERT_GE(seen.starts.size(), 2u);
    ASSERT_GE(seen.scores.size(), 1u);
    EXPECT_EQ(seen.starts[0].alpha, root - 90);
    EXPECT_EQ(seen.starts[0].beta, root + 90);
    // After one iteration the average is that iteration's score.
    const int first = seen.scores[0];
    const int margin = 20 + std::abs(first / 12);
    EXPECT_EQ(seen.starts[1].depth, 2);
    EXPECT_EQ(seen.starts[1].alpha, first - 70 - margin);
    EXPECT_EQ(seen.starts[1].beta, first + 40);
}

// In check by a protected knight that forks the queen: every move loses the
// queen, far below the static score's window.
TEST_F(DriverTest, AFailLowGivesTheReSearchTenTimesThePlannedTime) {
    SetUpPosition("6k1/5ppp/8/8/8/Qp6/2n2PPP/4K3 w - - 0 1");
    Think(1);
    ASSERT_EQ(seen.failLow, 2);
    EXPECT_EQ(seen.extraTimeAfterFailLow, 10 * gameSearch.responseTime);
    EXPECT_LT(gamePosition.gameList[gamePosition.movesPlayed].score, -400);
}

// A stop as the third iteration begins leaves every root move with the score
// of the second, and the second's best move is played.
TEST_F(DriverTest, AStopKeepsTheScoresOfTheLastCompletedIteration) {
    gameTable.hashOn = 0;
    seen.stopAtDepth = 3;
    SetUpPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    Think(5);
    ASSERT_FALSE(seen.rootAfterSecond.empty());
    const int count = gameSearch.tree.plyStart[2] - gameSearch.tree.plyStart[1];
    ASSERT_EQ(static_cast<size_t>(count), seen.rootAfterSecond.size());
    for (int i = 0; i < count; i++) {
        const MoveNode& before = seen.rootAfterSecond[i];
        EXPECT_EQ(gameSearch.tree.nodes[i].from, before.from) << i;
        EXPECT_EQ(gameSearch.tree.nodes[i].to, before.to) << i;
        EXPECT_EQ(gameSearch.tree.nodes[i].score, before.score) << i;
    }
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].move,
              MakeMove(seen.rootAfterSecond[0].from, seen.rootAfterSecond[0].to));
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].depth, 3);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, seen.rootAfterSecond[0].score);
}
}  // namespace

namespace {
// The root cut to some moves for one test, whatever it asserts.
struct RootRestriction {
    RootRestriction(const MoveNode* moves, int count) { RestrictRootMoves(gameSearch, moves, count); }
    ~RootRestriction() { RestrictRootMoves(gameSearch, nullptr, 0); }
};

// Whether the move the computer just played is one of these.
bool PlayedOneOf(const MoveNode* moves, int count) {
    for (int i = 0; i < count; i++)
        if (gamePosition.gameList[gamePosition.movesPlayed].move == MakeMove(moves[i].from, moves[i].to)) return true;
    return false;
}

// a1a8 mates, but only the moves allowed are searched and played; a lone
// allowed move is searched to the depth asked, unlike a lone legal move.
TEST_F(DriverTest, ARestrictedRootSearchesOnlyItsMoves) {
    const struct {
        int depth;
        std::vector<MoveNode> allowed;
    } cases[] = {
        {3, {{Sq("a1"), Sq("a2"), 0, NO_MOVE, 0}, {Sq("g1"), Sq("f1"), 0, NO_MOVE, 0}}},
        {4, {{Sq("h2"), Sq("h3"), 0, NO_MOVE, 0}}},
    };
    for (const auto& c : cases) {
        SetUpPosition("6k1/5ppp/8/8/8/8/7P/R5K1 w - - 0 1");
        const RootRestriction restriction(c.allowed.data(), static_cast<int>(c.allowed.size()));
        Think(c.depth);
        EXPECT_TRUE(PlayedOneOf(c.allowed.data(), static_cast<int>(c.allowed.size())));
        EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].depth, c.depth);
    }
}

// Promotions to different pieces are different root moves: the knight's fork
// is not played when only the rook is allowed.
TEST_F(DriverTest, ARestrictedRootTellsPromotionsApart) {
    SetUpPosition("8/1P1q4/k7/8/8/8/7R/4K3 w - - 0 1");
    const MoveNode rook{Sq("b7"), Sq("b8"), 0, NO_MOVE, MOVE_PROMOTE | ROOK};
    const RootRestriction restriction(&rook, 1);
    Think(3);
    EXPECT_EQ(gamePosition.squarePiece[Sq("b8")], ROOK);
}
}  // namespace
