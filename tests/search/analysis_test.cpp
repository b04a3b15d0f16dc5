// A position's analysis: the full engine on the caller's position and
// context, for its time or until it is stopped, whatever level the game has.
#include <atomic>
#include <memory>
#include <thread>

#include "engine/position/fen.h"
#include "engine/search/analysis.h"
#include "engine/search/strength.h"
#include "engine/search/ttable.h"
#include "search_support.h"

namespace {
// The nodes of a move at the weakest level (strength.cpp), and far fewer than an analysis's.
constexpr int64_t MIN_LEVEL_NODES = 400;
// A middlegame with no quick end: a search there runs until it is stopped.
constexpr const char* MIDDLEGAME = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N2N2/PP2BPPP/R2QKB1R w KQ - 0 8";

// Counts the reports and keeps the last, on whichever thread they come.
class CountingListener : public AnalysisListener {
  public:
    void Report(const AnalysisReport& report) override {
        last = report;
        reports++;
    }
    AnalysisReport last;
    std::atomic<int> reports{0};
};

class AnalysisTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        ASSERT_EQ(table.Resize(1), 1);
        ctx = std::make_unique<SearchContext>();
        ctx->table = &table;
    }
    void TearDown() override {
        SetStrengthRating(FULL_STRENGTH);
        SearchTest::TearDown();
    }

    int SetUp(const char* fen) {
        std::string error;
        const int side = SetPositionFromFen(pos, fen, error);
        EXPECT_GE(side, 0) << error;
        return side;
    }

    TranspositionTable table;
    std::unique_ptr<SearchContext> ctx;
    Position pos;
    CountingListener listener;
};

TEST_F(AnalysisTest, MateInOneIsFound) {
    const int side = SetUp("6k1/5ppp/8/8/8/8/5PPP/R5K1 w - - 0 1");
    const AnalysisReport report = AnalysePosition(*ctx, pos, side, {2000, 1}, listener);
    ASSERT_EQ(report.lineCount, 1);
    EXPECT_EQ(report.lines[0].score, MateAt(1));
    ASSERT_GE(report.lines[0].length, 1);
    EXPECT_EQ(report.lines[0].moves[0], MoveOf("a1a8"));
    EXPECT_GT(listener.reports, 0);
    EXPECT_EQ(listener.last.lines[0].score, MateAt(1));
}

TEST_F(AnalysisTest, PositionsWithoutMovesGiveNoLine) {
    for (const char* fen : {"7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", "R5k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1"}) {
        const AnalysisReport report = AnalysePosition(*ctx, pos, SetUp(fen), {100, 1}, listener);
        EXPECT_EQ(report.lineCount, 0) << fen;
    }
    EXPECT_EQ(listener.reports, 0);
}

TEST_F(AnalysisTest, TheTimeLimitEndsItWithALine) {
    const int side = SetUp(MIDDLEGAME);
    const Position before = pos;
    const AnalysisReport report = AnalysePosition(*ctx, pos, side, {100, 1}, listener);
    ASSERT_EQ(report.lineCount, 1);
    EXPECT_GT(report.lines[0].length, 0);
    EXPECT_GT(report.nodes, 0);
    EXPECT_EQ(pos.positionKey, before.positionKey);
    EXPECT_EQ(pos.lastTo, before.lastTo);
}

// Stops the analysis once a line of the depth wanted is complete.
class DepthListener : public CountingListener {
  public:
    DepthListener(SearchContext& ctx, int depth) : ctx_(ctx), depth_(depth) {}
    void Report(const AnalysisReport& report) override {
        CountingListener::Report(report);
        if (report.lines[0].depth >= depth_) ctx_.stop = 1;
    }

  private:
    SearchContext& ctx_;
    const int depth_;
};

TEST_F(AnalysisTest, TheGamesLevelDoesNotCapIt) {
    // The weakest level caps a move's search at a few hundred nodes; the analysis ignores it.
    SetStrengthRating(STRENGTH_MIN_RATING);
    const int side = SetUp(MIDDLEGAME);
    // Deep enough that even the selective search's pruned tree is well past the cap.
    constexpr int DEPTH = 8;
    DepthListener deep(*ctx, DEPTH);
    ctx->stop = 0;
    const AnalysisReport report = AnalysePosition(*ctx, pos, side, {0, 1}, deep);
    ASSERT_EQ(report.lineCount, 1);
    EXPECT_GE(report.lines[0].depth, DEPTH);
    EXPECT_GT(report.nodes, 10 * MIN_LEVEL_NODES);
}

TEST_F(AnalysisTest, TheStopFlagFromAnotherThreadEndsIt) {
    const int side = SetUp(MIDDLEGAME);
    ctx->stop = 0;
    std::thread analysis([&] { AnalysePosition(*ctx, pos, side, {0, 1}, listener); });
    // Stopped once it has a line, so that the stop does not come before the search.
    while (listener.reports == 0) std::this_thread::yield();
    ctx->stop = 1;
    analysis.join();
    EXPECT_GT(listener.reports, 0);
}
}  // namespace
