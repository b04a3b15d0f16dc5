// Threads: helper searches of the same position beside the game's, each on
// a thread and in a context of its own, all sharing the game's table; what
// they store leads the game's search, which alone answers.
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "../engine/search/driver.h"
#include "../engine/search/selective.h"
#include "../engine/search/ttable.h"
#include "go.h"

namespace {
constexpr long THREADS_MIN = 1;
constexpr long THREADS_MAX = 64;

struct Helper {
    SearchContext ctx;
    Position pos;
    QuietReporter reporter;
};
// Made when the option is set, never during a search.
std::vector<std::unique_ptr<Helper>> helpers;
std::vector<std::thread> running;
}  // namespace

std::string SetThreads(const std::string& value) {
    char* end = nullptr;
    const long threads = std::strtol(value.c_str(), &end, 10);
    if (value.empty() || *end != 0 || threads < THREADS_MIN || threads > THREADS_MAX)
        return "takes a number from " + std::to_string(THREADS_MIN) + " to " + std::to_string(THREADS_MAX) + ", not " +
               (value.empty() ? "nothing" : value);
    helpers.clear();
    for (long i = 1; i < threads; i++) {
        std::unique_ptr<Helper> helper(new Helper{});
        ResetSearchContext(helper->ctx);
        helper->ctx.reporter = &helper->reporter;
        helper->ctx.table = &gameTable;
        helper->ctx.depthOffset = static_cast<int>(i % 2);
        helpers.push_back(std::move(helper));
    }
    return "";
}

void StartHelpers(int side, const std::vector<MoveNode>& searchMoves) {
    if (!SelectiveSearchRuns()) return;
    for (const std::unique_ptr<Helper>& helper : helpers) {
        Helper* h = helper.get();
        h->pos = gamePosition;
        ForgetSearch(h->ctx);
        RestrictRootMoves(h->ctx, searchMoves.data(), static_cast<int>(searchMoves.size()));
        // Thinking as if on the opponent's time: only the game's search ends them.
        running.emplace_back([h, side] { SearchMove(h->ctx, h->pos, side, MODE_PONDER); });
    }
}

void StopHelpers() {
    for (const std::unique_ptr<Helper>& helper : helpers) helper->ctx.stop = 1;
    for (std::thread& thread : running) thread.join();
    running.clear();
}
