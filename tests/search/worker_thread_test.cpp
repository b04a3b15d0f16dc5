// The game's search as the window runs it: on a thread of its own, on a copy
// of the game, reporting as it goes and stopped from the thread that owns
// the game, which gets the chosen move back (and ThreadSanitizer sees no race).
#include <atomic>
#include <memory>
#include <thread>

#include "engine/position/check.h"
#include "engine/position/fen.h"
#include "engine/position/legal.h"
#include "engine/position/options.h"
#include "engine/search/driver.h"
#include "engine/search/report.h"
#include "engine/search/state.h"
#include "search_support.h"

namespace {

// Counts what the search reports, on its own thread.
class CountingReporter : public SearchReporter {
  public:
    std::atomic<int> moves{0};
    std::atomic<int> lines{0};
    std::atomic<int> fields{0};
    bool StatsOpen() override { return true; }
    void StatsText(int, const char*) override { fields++; }
    void Line(const Position&, const SearchLine&) override { lines++; }
    void MoveSearched() override { moves++; }
};

TEST_F(SearchTest, ASearchOnItsOwnThreadIsStoppedFromTheGamesThread) {
    SetUpPosition("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3");
    gameSearch.settings.maxSearchDepth = MAX_SEARCH_DEPTH;
    options.statsShown = 1;
    const Position before = gamePosition;
    CountingReporter reporter;
    gameSearch.reporter = &reporter;
    gameSearch.stop = 0;
    const auto copy = std::make_unique<Position>(gamePosition);
    SearchResult result{};
    std::atomic<bool> done{false};
    std::thread worker([&] {
        result = SearchMove(gameSearch, *copy, WHITE, MODE_PLAY);
        done = true;
    });
    // Far into the search, which would run for minutes: the owner stops it.
    while (reporter.moves < 200000 && !done) std::this_thread::yield();
    gameSearch.stop = 1;
    worker.join();
    options.statsShown = 0;
    EXPECT_GE(reporter.moves, 200000) << "the search ended by itself";
    EXPECT_GT(reporter.lines, 0);
    EXPECT_GT(reporter.fields, 0);
    EXPECT_GT(result.depth, 1);
    EXPECT_TRUE(IsLegalMove(gamePosition, WHITE, MakeMove(result.chosen.from, result.chosen.to)));
    // The game is as it was: the search played its trial moves on its copy.
    EXPECT_EQ(gamePosition.movesPlayed, before.movesPlayed);
    for (int s = 0; s < 64; s++) EXPECT_EQ(gamePosition.squarePiece[s], before.squarePiece[s]) << s;
    EXPECT_TRUE(PositionIsConsistent(*copy)) << "the copy was given back as it was";
}

}  // namespace
