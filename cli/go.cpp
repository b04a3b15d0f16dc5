// go: the search runs through the engine's own driver on a copy of the game;
// the protocol's clock, in milliseconds, is kept here and stops the search
// through the reporter. The position the GUI set stays as it was.
#include "go.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "../engine/position/legal.h"
#include "../engine/position/makemove.h"
#include "../engine/position/options.h"
#include "../engine/search/book.h"
#include "../engine/search/clock.h"
#include "../engine/search/driver.h"
#include "../engine/search/helpers.h"
#include "../engine/search/report.h"
#include "../engine/search/search.h"
#include "../engine/search/selective.h"
#include "../engine/search/time_use.h"
#include "commands.h"
#include "info.h"

SearchLimits limits;

namespace {
// How often the search's calls look at the clock (moves searched) and at the input.
constexpr int PUMP_CLOCK_EVERY = 64;
constexpr int64_t INPUT_POLL_MS = 2;
// The fixed time of the engine's own clock: its whole seconds never stop a search here.
constexpr int UNLIMITED_SECONDS = 99999;
// The root move being searched is told only in a long search, and only now and then.
constexpr int64_t CURRMOVE_AFTER_MS = 1000;
constexpr int64_t CURRMOVE_EVERY_MS = 500;

int pumpCalls;
int64_t lastPollMs;

bool TimeIsUp(int64_t limit) { return limits.timed && !limits.pondering && MonotonicMs() - limits.startMs >= limit; }

bool NodeLimitReached() { return limits.nodes > 0 && gameSearch.nodeCount >= limits.nodes; }

// The search's progress as the protocol wants it: info lines, and its limits
// and input looked at as it goes.
class EngineReporter : public QuietReporter {
  public:
    explicit EngineReporter(const ClockPlan& plan) : timeUse(StartTimeUse(plan)) {}

    bool LinesWanted() override { return true; }

    // Each reported line goes to the GUI; a complete iteration, told by its
    // best line, may end the search.
    void Line(const Position& root, const SearchLine& line) override {
        SendSearchInfo(root, line, sideToMove);
        if (line.bound != LineBound::Complete || line.lineNumber != 1) return;
        const int64_t soft =
            SelectiveSearchRuns() ? SoftLimitAfter(timeUse, MoveCode(line.moves[1]), line.score) : limits.softMs;
        if (stopWanted || TimeIsUp(soft) || MateProved(line.score, limits.mateMoves)) gameSearch.stop = 1;
    }

    void RootMove(const Position&, const MoveNode& move, int number) override {
        rootMove = move;
        rootMoveNumber = number;
    }

    void MoveSearched() override {
        if (NodeLimitReached()) RequestSearchStop();
        if (++pumpCalls % PUMP_CLOCK_EVERY) return;
        if (TimeIsUp(limits.hardMs)) RequestSearchStop();
        const int64_t now = MonotonicMs();
        if (now - lastPollMs < INPUT_POLL_MS) return;
        lastPollMs = now;
        TellRootMove(now);
        PollWhileBusy();
        if (quitDuringSearch) {
            std::fflush(stdout);
            std::_Exit(0);
        }
    }

  private:
    // The selective search's time, by how its iterations went.
    TimeUse timeUse;

    // Told from here rather than as the root turns to it: a deep iteration
    // may stay on one root move for seconds.
    void TellRootMove(int64_t now) {
        if (rootMoveNumber == 0 || now - gameSearch.startMs < CURRMOVE_AFTER_MS || now - toldMs < CURRMOVE_EVERY_MS)
            return;
        toldMs = now;
        SendLine("info currmove " + CoordinateMove(rootMove.from, rootMove.to, rootMove.flags) + " currmovenumber " +
                 std::to_string(rootMoveNumber));
    }

    MoveNode rootMove{};
    int rootMoveNumber = 0;
    int64_t toldMs = 0;
};

// Whether the game would play the search's move: the window's rule.
bool PlaysMove(const SearchResult& result) {
    return !result.recordFull && result.chosen.score > -SCORE_MATE && result.rootRepeats <= 2;
}

// After the search: bestmove, and a ponder move when the search predicted a
// reply that is legal after its move.
void SendBestMove(const SearchResult& result) {
    const MoveNode chosen = result.chosen;
    const bool moves = PlaysMove(result);
    if (!moves && !(chosen.score > -SCORE_MATE && chosen.from != chosen.to)) {
        SendLine("bestmove 0000");
        return;
    }
    std::string ponder;
    if (moves && result.hint != NO_MOVE) {
        const auto after = std::make_unique<Position>(gamePosition);
        UndoValues undo;
        int increment;
        ApplyMove(*after, sideToMove, chosen, undo, increment);
        MoveNode reply;
        if (FindLegalMove(*after, otherSide[sideToMove], {MoveFrom(result.hint), MoveTo(result.hint), ANY_PROMOTION},
                          reply))
            ponder = " ponder " + CoordinateMove(reply.from, reply.to, reply.flags);
    }
    SendLine("bestmove " + CoordinateMove(chosen.from, chosen.to, chosen.flags) + ponder);
}
}  // namespace

// A search is stopped only once its first iteration is complete: before
// that the root holds no searched move to play.
void RequestSearchStop() {
    stopWanted = 1;
    if (gameSearch.depth > 1) gameSearch.stop = 1;
}

void PonderHit() {
    limits.pondering = false;
    limits.waitForStop = false;
    limits.startMs = MonotonicMs();
}

void SetSearchOptions(int depth) {
    options.computerColor = sideToMove;
    options.opponentColor = otherSide[sideToMove];
    gameSearch.settings.maxSearchDepth = depth;
    gameSearch.settings.lines = searchLines;
    options.tcOn = 0;
    options.fixedMoveTime = UNLIMITED_SECONDS;
    options.bothSides = 0;
    ponderTime = 0;
    ForgetSearch(gameSearch);
}

SearchResult SearchGame(int side, SearchReporter& reporter) {
    // The search's own copy: the Game List makes a position too large for the stack.
    const auto copy = std::make_unique<Position>(gamePosition);
    gameSearch.reporter = &reporter;
    gameSearch.stop = 0;
    return SearchMove(gameSearch, *copy, side, MODE_PLAY);
}

void GoCommand(const Words& words) {
    limits = ReadGoLimits(words, sideToMove);
    BeginBusy(true);
    pumpCalls = 0;
    lastPollMs = limits.startMs;
    PrepareBook(limits.gameMove);
    const bool hadBook = bookLines != nullptr;
    SetSearchOptions(limits.depth);
    RestrictRootMoves(gameSearch, limits.searchMoves.data(), static_cast<int>(limits.searchMoves.size()));
    // What stands in the root entry when the driver finds no move to search.
    gameSearch.tree.nodes[0] = MoveNode{0, 0, -SCORE_MATE, NO_MOVE, 0};
    EngineReporter reporter({limits.softMs, limits.hardMs});
    engineHelpers.Start(gameSearch, gamePosition, sideToMove);
    const SearchResult result = SearchGame(sideToMove, reporter);
    engineHelpers.Stop();
    RestrictRootMoves(gameSearch, nullptr, 0);
    WaitWhileBusy(limits.waitForStop);
    NoteBookAfterSearch(hadBook, PlaysMove(result));
    SendBestMove(result);
    EndBusy();
}

// stop and ponderhit outside a search: there is nothing to act on.
void SearchIdleCommand(const Words&) {}
