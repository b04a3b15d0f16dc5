#include "helpers.h"

#include "driver.h"
#include "report.h"
#include "selective.h"
#include "strength.h"

namespace {
// A helper adds its nodes to the main search's count this often: a shared
// write at every node would cost more than the count is worth.
constexpr int64_t NODES_PER_REPORT = 4096;

// Counts a helper's nodes into the main search's total.
class HelperReporter : public QuietReporter {
  public:
    SearchContext* own = nullptr;
    SearchContext* main = nullptr;
    int64_t reported = 0;

    void MoveSearched() override {
        if (own->nodeCount - reported >= NODES_PER_REPORT) Report();
    }
    // Adds the nodes not counted yet; also when the helper ends, since a short
    // search may never fill a batch.
    void Report() {
        const int64_t nodes = own->nodeCount;
        main->helperNodes.fetch_add(nodes - reported, std::memory_order_relaxed);
        reported = nodes;
    }
};
}  // namespace

struct SearchHelpers::Helper {
    SearchContext ctx;
    Position pos;
    HelperReporter reporter;
};

SearchHelpers::SearchHelpers() = default;

SearchHelpers::~SearchHelpers() { Stop(); }

void SearchHelpers::SetThreads(int threads) {
    Stop();
    if (threads < THREADS_MIN) threads = THREADS_MIN;
    if (threads > THREADS_MAX) threads = THREADS_MAX;
    helpers.resize(static_cast<size_t>(threads - 1));
    for (size_t i = 0; i < helpers.size(); i++) {
        if (helpers[i]) continue;
        helpers[i].reset(new Helper{});
        Helper& h = *helpers[i];
        ResetSearchContext(h.ctx);
        h.ctx.helper = true;
        h.ctx.reporter = &h.reporter;
        h.reporter.own = &h.ctx;
        // The first helper a ply deeper than the main search, the next level with it, and so on.
        h.ctx.depthOffset = static_cast<int>((i + 1) % 2);
    }
}

void SearchHelpers::Start(SearchContext& main, const Position& pos, int side) {
    main.helperNodes.store(0, std::memory_order_relaxed);
    // A rated level is measured on one thread.
    if (!SelectiveSearchRuns() || strengthRating != FULL_STRENGTH) return;
    for (const std::unique_ptr<Helper>& helper : helpers) {
        Helper* h = helper.get();
        h->pos = pos;
        h->ctx.table = main.table;
        h->ctx.settings = main.settings;
        h->ctx.stop = 0;
        h->reporter.main = &main;
        h->reporter.reported = 0;
        ForgetSearch(h->ctx);
        RestrictRootMoves(h->ctx, main.rootChoices, main.rootChoiceCount);
        // Thinking as if on the opponent's time: only Stop ends them.
        running.emplace_back([h, side] {
            SearchMove(h->ctx, h->pos, side, MODE_PONDER);
            h->reporter.Report();
        });
    }
}

void SearchHelpers::Stop() {
    for (const std::unique_ptr<Helper>& helper : helpers) helper->ctx.stop = 1;
    for (std::thread& thread : running) thread.join();
    running.clear();
}
