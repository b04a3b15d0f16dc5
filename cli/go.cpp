// go: the search runs through the engine's own driver; the protocol's
// clock, in milliseconds, is kept here and stops the search through the
// message pump. The position the GUI set stays as it was.
#include "go.h"

#include "../engine/position/options.h"
#include "../engine/search/book.h"
#include "../engine/search/clock.h"
#include "../engine/search/driver.h"
#include "../engine/search/search.h"
#include "../engine/search/selective.h"
#include "../headless/headless.h"
#include "commands.h"
#include "info.h"

SearchLimits limits;

namespace {
// How often the pump looks at the clock (moves searched) and at the input.
constexpr int PUMP_CLOCK_EVERY = 64;
constexpr auto INPUT_POLL_INTERVAL = std::chrono::milliseconds(2);
// The fixed time of the engine's own clock: its whole seconds never stop a search here.
constexpr int UNLIMITED_SECONDS = 99999;

int pumpCalls;
Clock::time_point lastPoll;

int64_t MsSince(Clock::time_point start) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

bool TimeIsUp(int64_t limit) { return limits.timed && !limits.pondering && MsSince(limits.start) >= limit; }

bool NodeLimitReached() { return limits.nodes > 0 && static_cast<int64_t>(gameSearch.nodeCount) >= limits.nodes; }

int SearchPump() {
    if (NodeLimitReached()) RequestSearchStop();
    if (++pumpCalls % PUMP_CLOCK_EVERY) return 0;
    if (TimeIsUp(limits.hardMs)) RequestSearchStop();
    const Clock::time_point now = Clock::now();
    if (now - lastPoll >= INPUT_POLL_INTERVAL) {
        lastPoll = now;
        PollWhileBusy();
    }
    return 0;
}

// Each reported line goes to the GUI; a complete iteration may end the search.
void SearchLineReported(const SearchLine& line) {
    SendSearchInfo(line, sideToMove);
    if (line.bound != LineBound::Complete) return;
    const int64_t soft = SelectiveSearchRuns() ? SoftLimitAfter(line) : limits.softMs;
    if (stopWanted || TimeIsUp(soft) || MateProved(line.score, limits.mateMoves)) gameSearch.stop = 1;
}

// After the search: bestmove, and a ponder move when the search predicted a
// legal reply. The board holds the move played, if any.
void SendBestMove(bool moved) {
    const MoveNode chosen = gameSearch.tree.nodes[0];
    if (!moved && !(chosen.score > -SCORE_MATE && chosen.from != chosen.to)) {
        SendLine("bestmove 0000");
        return;
    }
    std::string ponder;
    MoveNode reply;
    if (moved && hintMove != NO_MOVE && FindLegalMove(MoveFrom(hintMove), MoveTo(hintMove), -1, reply))
        ponder = " ponder " + CoordinateMove(reply.from, reply.to, reply.flags);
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
    limits.start = Clock::now();
}

void SetSearchOptions(int depth) {
    options.computerColor = sideToMove;
    options.opponentColor = otherSide[sideToMove];
    options.maxSearchDepth = depth;
    options.tcOn = 0;
    options.fixedMoveTime = UNLIMITED_SECONDS;
    options.statsShown = 1;
    options.bothSides = 0;
    ponderTime = 0;
    ForgetSearch(gameSearch);
}

void GoCommand(const Words& words) {
    limits = ReadGoLimits(words, sideToMove);
    BeginBusy(true);
    pumpCalls = 0;
    lastPoll = limits.start;
    StartTimeUse();
    PrepareBook(limits.gameMove);
    const bool hadBook = bookLines != nullptr;
    SetSearchOptions(limits.depth);
    RestrictRootMoves(gameSearch, limits.searchMoves.data(), static_cast<int>(limits.searchMoves.size()));
    // What stands in the root entry when the driver finds no move to search.
    gameSearch.tree.nodes[0] = MoveNode{0, 0, -SCORE_MATE, NO_MOVE, 0};
    const int before = gamePosition.movesPlayed;
    SetHeadlessHooks(SearchPump, nullptr);
    SetHeadlessLineHook(SearchLineReported);
    StartHelpers(sideToMove, limits.searchMoves);
    ChooseComputerMove(gameSearch, gamePosition, nullptr, sideToMove, MODE_PLAY);
    StopHelpers();
    RestrictRootMoves(gameSearch, nullptr, 0);
    WaitWhileBusy(limits.waitForStop);
    SetHeadlessHooks(nullptr, nullptr);
    SetHeadlessLineHook(nullptr);
    NoteBookAfterSearch(hadBook);
    const bool moved = gamePosition.movesPlayed > before;
    if (moved) sideToMove = otherSide[sideToMove];
    SendBestMove(moved);
    RestoreGame();
    EndBusy();
}

// stop and ponderhit outside a search: there is nothing to act on.
void SearchIdleCommand(const Words&) {}
