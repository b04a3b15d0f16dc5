// Settings changed while a search runs: the front end writes the game's
// settings, the search plays by the copy it was handed at its start, and
// ThreadSanitizer sees no race between them.
#include <memory>
#include <thread>

#include "engine/position/legal.h"
#include "engine/search/driver.h"
#include "engine/search/helpers.h"
#include "engine/search/report.h"
#include "engine/search/selective.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "search_support.h"

namespace {
constexpr int HANDED_DEPTH = 6;

class SettingsRaceTest : public OwnSearchTest {
  protected:
    void SetUp() override {
        OwnSearchTest::SetUp();
        kept = gameSettings;
    }
    void TearDown() override {
        gameSettings = kept;
        OwnSearchTest::TearDown();
    }

    EngineSettings kept;
};

// As the window starts its search: the settings copied, the helpers started,
// then the thread; the user changes every setting while it runs.
TEST_F(SettingsRaceTest, SettingsChangedDuringASearchWaitForTheNext) {
    SearchHelpers helpers;
    helpers.SetThreads(2);
    gameSettings.maxSearchDepth = HANDED_DEPTH;
    ctx->settings = gameSettings;
    ctx->stop = 0;
    helpers.Start(*ctx, root, side);
    const auto copy = std::make_unique<Position>(root);
    SearchResult result{};
    std::thread search([&] {
        result = SearchMove(*ctx, *copy, side, MODE_PLAY);
        helpers.Stop();
    });
    for (int i = 0; i < 2000; i++) {
        gameSettings.maxSearchDepth = 1 + i % 3;
        gameSettings.contempt = i;
        gameSettings.aWindow = 10 + i % 50;
        gameSettings.bWindow = 10 + i % 70;
        gameSettings.evalWindow = 10 + i % 90;
        std::this_thread::yield();
    }
    search.join();
    EXPECT_EQ(result.depth, HANDED_DEPTH) << "the search took a depth set after its start";
    EXPECT_TRUE(IsLegalMove(root, side, MakeMove(result.chosen.from, result.chosen.to)));
    EXPECT_EQ(ctx->settings.contempt, 0);
}
}  // namespace
