// The helper searches beside the selective search: they share its table,
// end with it, and with one thread leave it as it was alone.
#include <memory>

#include "engine/position/legal.h"
#include "engine/search/driver.h"
#include "engine/search/helpers.h"
#include "engine/search/report.h"
#include "engine/search/selective.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "search_support.h"

namespace {
constexpr int SEARCH_DEPTH = 6;

class HelpersTest : public OwnSearchTest {
  protected:
    void SetUp() override {
        OwnSearchTest::SetUp();
        ctx->settings.maxSearchDepth = SEARCH_DEPTH;
    }

    // The main search of a new game with the helpers beside it, as a front end runs them.
    SearchResult Run() {
        table.Clear();
        ResetSearchContext(*ctx);
        ctx->stop = 0;
        helpers.Start(*ctx, root, side);
        const auto copy = std::make_unique<Position>(root);
        const SearchResult result = SearchMove(*ctx, *copy, side, MODE_PLAY);
        helpers.Stop();
        return result;
    }

    bool Legal(const SearchResult& result) {
        return IsLegalMove(root, side, MakeMove(result.chosen.from, result.chosen.to)) != 0;
    }

    SearchHelpers helpers;
};

// Several rounds, so that a helper left running or a stop not taken back
// shows in the next (and ThreadSanitizer sees the table and counts shared).
TEST_F(HelpersTest, HelpersSearchBesideTheMainSearchAndEndWithIt) {
    helpers.SetThreads(3);
    EXPECT_EQ(helpers.Threads(), 3);
    for (int round = 0; round < 3; round++) {
        const SearchResult result = Run();
        EXPECT_TRUE(Legal(result)) << MoveName(MakeMove(result.chosen.from, result.chosen.to));
        EXPECT_EQ(result.depth, SEARCH_DEPTH);
        const int64_t helperNodes = ctx->helperNodes.load();
        EXPECT_GT(helperNodes, 0) << "the helpers searched nothing";
        // Joined: nothing counts on after Stop.
        helpers.Stop();
        EXPECT_EQ(ctx->helperNodes.load(), helperNodes);
    }
}

TEST_F(HelpersTest, OneThreadSearchesAsTheMainSearchAlone) {
    helpers.SetThreads(2);
    helpers.SetThreads(1);
    EXPECT_EQ(helpers.Threads(), 1);
    const SearchResult first = Run();
    EXPECT_EQ(ctx->helperNodes.load(), 0);
    const SearchResult second = Run();
    EXPECT_EQ(first.nodes, second.nodes);
    EXPECT_EQ(first.chosen.from, second.chosen.from);
    EXPECT_EQ(first.chosen.to, second.chosen.to);
    EXPECT_EQ(first.chosen.score, second.chosen.score);
}

// The classic search has no helpers: its counts are its signature.
TEST_F(HelpersTest, TheClassicSearchStartsNoHelpers) {
    selectiveSearchOn = 0;
    ctx->settings.maxSearchDepth = 4;
    helpers.SetThreads(4);
    const SearchResult result = Run();
    EXPECT_TRUE(Legal(result));
    EXPECT_EQ(ctx->helperNodes.load(), 0);
}

TEST(HelperThreadsTest, TheNumberIsKeptInItsRange) {
    SearchHelpers helpers;
    helpers.SetThreads(0);
    EXPECT_EQ(helpers.Threads(), THREADS_MIN);
    helpers.SetThreads(THREADS_MAX + 1);
    EXPECT_EQ(helpers.Threads(), THREADS_MAX);
}
}  // namespace
