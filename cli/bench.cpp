// bench: a fixed-depth search, by the search selected, of fixed positions, each from a fresh game so
// that the node count is the same every time; the figures in the lines GUIs
// and testers read.
#include <cstdlib>

#include "../engine/position/fen.h"
#include "../engine/search/book.h"
#include "../engine/search/driver.h"
#include "../engine/search/search.h"
#include "../engine/search/selective.h"
#include "../engine/search/clock.h"
#include "../engine/search/report.h"
#include "bench_positions.h"
#include "commands.h"
#include "go.h"

namespace {
// The selective search reaches deeper in the same time.
constexpr int BENCH_DEPTH = 6;
constexpr int SELECTIVE_BENCH_DEPTH = 8;
// Moves searched between looks at the input.
constexpr int POLL_EVERY = 1024;

// Reports nothing; stop ends the bench, isready is answered, anything else waits.
class BenchReporter : public QuietReporter {
  public:
    void MoveSearched() override {
        if (++pumpCalls % POLL_EVERY) return;
        PollWhileBusy();
        if (stopWanted && gameSearch.depth > 1) gameSearch.stop = 1;
    }

  private:
    int pumpCalls = 0;
};
}  // namespace

// Leaves a fresh game at the start position.
void BenchCommand(const Words& words) {
    int depth = SelectiveSearchRuns() ? SELECTIVE_BENCH_DEPTH : BENCH_DEPTH;
    if (words.size() >= 2) {
        char* end = nullptr;
        const long value = std::strtol(words[1].c_str(), &end, 10);
        if (*end != 0 || value < 1 || value > MAX_SEARCH_DEPTH) {
            SendInfo("bench depth must be a number from 1 to " + std::to_string(MAX_SEARCH_DEPTH) + ", not " +
                     words[1]);
            return;
        }
        depth = static_cast<int>(value);
    }
    BeginBusy(false);
    const int keptBook = ownBook;
    ownBook = 0;
    int64_t nodes = 0;
    const int64_t start = MonotonicMs();
    BenchReporter reporter;
    for (std::size_t i = 0; i < BENCH_POSITION_COUNT; i++) {
        const char* fen = BENCH_POSITIONS[i];
        if (stopWanted) break;
        StartFreshGame();
        if (bookLines) FreeOpeningBook();
        currentGame = {fen, {}};
        RestoreGame();
        SetSearchOptions(depth);
        // The signature is one line's, whatever MultiPV asks of go.
        gameSearch.settings.lines = 1;
        nodes += SearchGame(sideToMove, reporter).nodes;
    }
    const int64_t ms = MonotonicMs() - start;
    ownBook = keptBook;
    const bool stopped = stopWanted != 0;
    StartFreshGame();
    EndBusy();
    if (stopped) {
        SendInfo("bench stopped");
        return;
    }
    SendLine("");
    SendLine("Total time (ms) : " + std::to_string(ms));
    SendLine("Nodes searched: " + std::to_string(nodes));
    SendLine("Nodes/second: " + std::to_string(ms > 0 ? nodes * 1000 / ms : 0));
}
