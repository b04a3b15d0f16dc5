// bench: a fixed-depth search of fixed positions, each from a fresh game so
// that the node count is the same every time; the figures in the lines GUIs
// and testers read.
#include <cstdlib>

#include "../engine/position/fen.h"
#include "../engine/position/options.h"
#include "../engine/search/book.h"
#include "../engine/search/driver.h"
#include "../engine/search/search.h"
#include "../headless/headless.h"
#include "commands.h"
#include "go.h"

namespace {
// Openings, middle games with tactics, and endings, searched to a fixed depth.
const char* const BENCH_POSITIONS[] = {
    START_FEN,
    "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3",
    "rnbqkb1r/pp2pppp/3p1n2/8/3NP3/8/PPP2PPP/RNBQKB1R w KQkq - 1 5",
    "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 9",
    "r1b1k2r/2qnbppp/p2ppn2/1p4B1/3NPPP1/2N2Q2/PPP4P/2KR1B1R w kq - 0 11",
    "2kr3r/ppp2ppp/2n1bn2/2b1p1q1/4P3/2NP1N2/PPP1BPPP/R1BQ1RK1 w - - 4 9",
    "r3k2r/Pppp1ppp/1b3nbN/nP6/BBP1P3/q4N2/Pp1P2PP/R2Q1RK1 w kq - 0 1",
    "r4rk1/1pp1qppp/p1np1n2/2b1p1B1/2B1P1b1/P1NP1N2/1PP1QPPP/R4RK1 w - - 0 10",
    "2r3k1/5pp1/p3p2p/1p1bP3/3P4/P4N2/1P3PPP/2R3K1 b - - 0 30",
    "r1bq1rk1/ppp2ppp/2np1n2/2b1p3/2B1P3/2PP1N2/PP3PPP/RNBQ1RK1 w - - 0 7",
    "3r1rk1/p4ppp/1qp1b3/4p3/4P3/1PN1Q3/P1P2PPP/3R1RK1 w - - 0 18",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/4kpp1/3p4/p2P1P2/P3K1P1/8/8 w - - 0 40",
    "6k1/5ppp/8/8/8/8/1Q3PPP/6K1 b - - 0 50",
};
constexpr int BENCH_DEPTH = 6;
// Moves searched between looks at the input.
constexpr int POLL_EVERY = 1024;

int pumpCalls;

// stop ends the bench; isready is answered, anything else waits.
int BenchPump() {
    if (++pumpCalls % POLL_EVERY) return 0;
    PollWhileBusy();
    if (stopWanted && searchDepth > 1) stopSearch = 1;
    return 0;
}
}  // namespace

// Leaves a fresh game at the start position.
void BenchCommand(const Words& words) {
    int depth = BENCH_DEPTH;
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
    const Clock::time_point start = Clock::now();
    SetHeadlessHooks(BenchPump, nullptr);
    for (const char* fen : BENCH_POSITIONS) {
        if (stopWanted) break;
        StartFreshGame();
        if (bookLines) FreeOpeningBook();
        currentGame = {fen, {}};
        RestoreGame();
        SetSearchOptions(depth);
        options.statsShown = 0;
        ChooseComputerMove(nullptr, sideToMove, MODE_PLAY);
        nodes += static_cast<int64_t>(nodeCount);
    }
    SetHeadlessHooks(nullptr, nullptr);
    const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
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
