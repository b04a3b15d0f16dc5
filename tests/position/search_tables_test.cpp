// The transposition table, the move-ordering tables, the clocks, the
// repetition count and the hint.
#include <unistd.h>

#include <ctime>
#include <fstream>

#include "engine/eval/mate_table.h"
#include "engine/search/clock.h"
#include "engine/search/driver.h"
#include "engine/search/hint.h"
#include "engine/search/repetition.h"
#include "engine/search/report.h"
#include "engine/search/search_clock.h"
#include "engine/search/ttable.h"
#include "position_support.h"
#include "engine/newgame.h"

namespace {
// Checks the memory around the search: the transposition table, the move-ordering tables, the
// clocks, the repetition count and the hint. Each fixture loads a position, which starts a new
// game, and then sets the few globals its tests depend on. The tests call the engine functions
// directly, without running a search, and compare the globals or the text kept by the headless
// front end. Because the state is shared, tests that resize the table or change the time control
// put the usual values back.
constexpr Move E2E4 = 12 * 256 + 28;
// Squares count from a1 = 0 along the ranks, so d2 is 11, d4 is 27 and the move is 11 * 256 + 27 =
// 2843.
constexpr Move D2D4 = 11 * 256 + 27;
constexpr Move G1F3 = 6 * 256 + 21;

class TTableTest : public PositionTest {
  protected:
    // The made-up key and lock are set after Load, which would overwrite them. They give each test
    // a known home slot, 0x1234.
    void SetUp() override {
        Load(START_FEN);
        gameSearch.suggestedMove = NO_MOVE;
        gamePosition.positionKey = 0x1234;
        gamePosition.positionLock = 0xABCDEF;
    }
    int alpha = 0, beta = 0, score = 0;
    // Probes with the window alphaIn..100.
    int Probe(int side, int depth, int alphaIn = 0) {
        // The table changes alpha, beta and score through references, so they are members that the
        // tests read afterwards. A score still at -1 means the probe did not write one.
        alpha = alphaIn;
        beta = 100;
        score = -1;
        return gameTable.Probe(gamePosition, side, 1, depth, alpha, beta, score, gameSearch.suggestedMove);
    }
    // The mask wraps numbers past the end, as in 0xFFFD + 6 = slot 3. It fits only the start-up
    // size of 65536 slots.
    static TTEntry Slot(int side, int number) { return gameTable.Read(side, number & 0xFFFF); }
    static void SetSlot(int side, int number, const TTEntry& entry) { gameTable.Write(side, number & 0xFFFF, entry); }
};

TEST_F(TTableTest, NothingHitsAfterANewGame) {
    // The first slot, an ordinary one and the last one, from which further probing runs round the
    // table's end.
    for (uint32_t key : {0u, 0x1234u, 0xFFFFu})
        for (int side = WHITE; side <= BLACK; side++) {
            gamePosition.positionKey = key;
            gamePosition.positionLock = 0;  // even the lock of a zeroed slot
            EXPECT_EQ(Probe(side, 1), 0);
        }
    EXPECT_EQ(gameSearch.suggestedMove, NO_MOVE);
}

TEST_F(TTableTest, AnExactHitGivesScoreAndMove) {
    // The score 40 lies inside the window 0..100, so it is stored as exact, with depth 3.
    gameTable.Store(gamePosition, WHITE, 1, 40, 3, 0, 100, E2E4);
    EXPECT_EQ(Slot(WHITE, 0x1234).bound, TT_EXACT);
    EXPECT_EQ(Probe(WHITE, 3), 1);
    EXPECT_EQ(score, 40);
    // An exact hit drops beta far below alpha, which closes the caller's window.
    EXPECT_EQ(beta, -20000);
    EXPECT_EQ(gameSearch.suggestedMove, E2E4);
    // A result of depth 3 also answers a request for depth 2.
    EXPECT_EQ(Probe(WHITE, 2), 1);
    // Asked deeper than stored: a miss that changes nothing.
    gameSearch.suggestedMove = NO_MOVE;
    EXPECT_EQ(Probe(WHITE, 4), 0);
    EXPECT_EQ(gameSearch.suggestedMove, NO_MOVE);
    EXPECT_EQ(beta, 100);
    EXPECT_EQ(score, -1);
    // The same board with the other side to move is not found.
    EXPECT_EQ(Probe(BLACK, 1), 0);
}

TEST_F(TTableTest, BoundsNarrowTheWindowOrOnlySuggest) {
    // A score at or above the stored beta is a lower bound, one at or below the stored alpha an
    // upper bound. The lower bound 150 raises alpha from 100 to 149, one below it. The bound 100
    // would give 99, so alpha stays at 100. The upper bound -50 changes neither end of the window
    // and only suggests its move.
    struct Case {
        int stored, storeAlpha, storeBeta, bound, probeAlpha, alphaAfter;
    } cases[] = {
        {150, 0, 120, TT_LOWER, 100, 149},
        {100, 0, 90, TT_LOWER, 100, 100},
        {-50, 0, 100, TT_UPPER, 0, 0},
    };
    for (const Case& c : cases) {
        // A fresh game for each case empties the table, so the results of earlier cases cannot
        // answer the probe. It also brings back the real key, which Slot then uses.
        Load(START_FEN);
        gameSearch.suggestedMove = NO_MOVE;
        gameTable.Store(gamePosition, BLACK, 1, c.stored, 2, c.storeAlpha, c.storeBeta, D2D4);
        EXPECT_EQ(Slot(BLACK, gamePosition.positionKey).bound, c.bound) << c.stored;
        // The probe returns 1 for a bound too, yet score stays at -1, so a caller cannot take the
        // return value alone as a score.
        EXPECT_EQ(Probe(BLACK, 2, c.probeAlpha), 1) << c.stored;
        EXPECT_EQ(alpha, c.alphaAfter) << c.stored;
        EXPECT_EQ(beta, 100) << c.stored;
        EXPECT_EQ(score, -1) << c.stored;
        EXPECT_EQ(gameSearch.suggestedMove, D2D4) << c.stored;
    }
}

// A mate in two moves found at ply 5 (9999 - 7) is a mate in two moves
// wherever the position comes again: 9999 - 5 at ply 3, 9999 - 9 at ply 7.
TEST_F(TTableTest, AMateKeepsItsDistanceFromTheNode) {
    // With storeBeta 100000 the score is exact and comes back adjusted to the probing ply. With
    // 100 it is a lower bound, so score stays at -1 and alpha becomes the adjusted mate less one:
    // 9994 - 1 = 9993 at ply 3 and 9990 - 1 = 9989 at ply 7. The score 50 is no mate and comes
    // back unchanged.
    struct Case {
        int stored, storeBeta, probePly, score, alphaAfter;
    } cases[] = {
        {9992, 100000, 3, 9994, 0},   {9992, 100000, 7, 9990, 0}, {-9992, 100000, 3, -9994, 0},
        {-9992, 100000, 7, -9990, 0}, {9992, 100, 3, -1, 9993},   {9992, 100, 7, -1, 9989},
        {50, 100000, 3, 50, 0},
    };
    for (const Case& c : cases) {
        Load(START_FEN);
        // The stored alpha of -100000 keeps -9992 inside the window, so the lost mates are exact
        // as well.
        gameTable.Store(gamePosition, WHITE, 5, c.stored, 2, -100000, c.storeBeta, E2E4);
        alpha = 0;
        beta = 100;
        score = -1;
        // Called directly because the fixture's Probe is fixed at ply 1.
        EXPECT_EQ(gameTable.Probe(gamePosition, WHITE, c.probePly, 2, alpha, beta, score, gameSearch.suggestedMove), 1)
            << c.stored;
        EXPECT_EQ(score, c.score) << c.stored << " at ply " << c.probePly;
        EXPECT_EQ(alpha, c.alphaAfter) << c.stored << " at ply " << c.probePly;
    }
}

TEST_F(TTableTest, ADeeperResultStays) {
    gameTable.Store(gamePosition, WHITE, 1, 10, 5, 0, 100, E2E4);
    // The slot of depth 5 is deeper than this result of depth 3 and is left alone, so a probe at
    // depth 5 still finds score 10 and e2e4.
    gameTable.Store(gamePosition, WHITE, 1, 20, 3, 0, 100, D2D4);
    EXPECT_EQ(Probe(WHITE, 5), 1);
    EXPECT_EQ(score, 10);
    EXPECT_EQ(gameSearch.suggestedMove, E2E4);
    gameTable.Store(gamePosition, WHITE, 1, 30, 6, 0, 100, G1F3);
    EXPECT_EQ(Probe(WHITE, 6), 1);
    EXPECT_EQ(score, 30);
}

TEST_F(TTableTest, StoresTakeTheFirstShallowSlotOrTheSeventh) {
    // Seven slots from the home slot, around the table end, all deeper.
    gamePosition.positionKey = 0xFFFD;
    // Fills eight slots: 0xFFFD to 0xFFFF, then 0 to 4. Their locks count up from 0x5555, so an
    // overwritten slot can be told from an untouched one.
    for (int k = 0; k < 8; k++) SetSlot(WHITE, 0xFFFD + k, TTEntry{0x5555u + k, 0, TT_EXACT, 10, 0});
    gameTable.Store(gamePosition, WHITE, 1, 7, 5, 0, 100, E2E4);
    // Slot 3 is the seventh from the home slot. It is taken although it held depth 10 against the
    // new 5, because the search for a place ends there.
    EXPECT_EQ(Slot(WHITE, 3).lock, gamePosition.positionLock);
    EXPECT_EQ(Slot(WHITE, 3).depth, 5);
    // The eighth slot lies out of reach and keeps its lock, 0x5555 + 7.
    EXPECT_EQ(Slot(WHITE, 4).lock, 0x5555u + 7);
    EXPECT_EQ(Probe(WHITE, 5), 1);
    EXPECT_EQ(score, 7);

    // A slot not deeper than the new result is taken first.
    gamePosition.positionKey = 0x100;
    // Depth 9 is deeper than the new 5, so this slot is passed over. The next one has depth 5, and
    // equal depth is enough to be replaced.
    SetSlot(WHITE, 0x100, TTEntry{1, 0, TT_EXACT, 9, 0});
    SetSlot(WHITE, 0x101, TTEntry{2, 0, TT_EXACT, 5, 0});
    gameTable.Store(gamePosition, WHITE, 1, 8, 5, 0, 100, E2E4);
    EXPECT_EQ(Slot(WHITE, 0x100).lock, 1u);
    EXPECT_EQ(Slot(WHITE, 0x101).lock, gamePosition.positionLock);
}

TEST_F(TTableTest, ClearingNeedsTheHashSwitchOn) {
    gameTable.Store(gamePosition, WHITE, 1, 40, 3, 0, 100, E2E4);
    gameTable.hashOn = 0;
    // With the switch off, Clear leaves the table as it is, so the stored depth 3 is still there.
    gameTable.Clear();
    EXPECT_EQ(Slot(WHITE, 0x1234).depth, 3);
    gameTable.hashOn = 1;
    gameTable.Clear();
    EXPECT_EQ(Slot(WHITE, 0x1234).depth, 0);
    EXPECT_EQ(Slot(WHITE, 0x1234).lock, gamePosition.positionLock);  // only the depth is cleared
    // The lock still matches, but depth 0 is too shallow for a probe at depth 1.
    EXPECT_EQ(Probe(WHITE, 1), 0);
}

// The Hash option: the largest power of two of slots whose two tables fit,
// an empty table, and keys that use the wider index.
TEST_F(TTableTest, ResizingTakesTheLargestPowerOfTwoThatFits) {
    struct Case {
        int mebibytes;
        int entries;
    };
    // A slot takes 16 bytes and each side has its own table, so one entry costs 32 bytes. 1 MiB
    // gives 32768 entries, 3 MiB has room for 98304 and is rounded down to 65536, and 16 MiB gives
    // 524288.
    for (const Case c : {Case{1, 32768}, Case{3, 65536}, Case{16, 524288}}) {
        gameTable.Store(gamePosition, WHITE, 1, 40, 3, 0, 100, E2E4);
        EXPECT_EQ(gameTable.Resize(c.mebibytes), 1);
        EXPECT_EQ(gameTable.Entries(), c.entries) << c.mebibytes << " MiB";
        EXPECT_EQ(Probe(WHITE, 1), 0) << "a resized table starts empty";
        // The added half brings in the high index bits. With 524288 entries the slot is 279329,
        // which a 16-bit index could not reach.
        gamePosition.positionKey = 0x4321 + static_cast<uint32_t>(c.entries) / 2;
        gameTable.Store(gamePosition, BLACK, 1, 40, 3, 0, 100, D2D4);
        EXPECT_EQ(gameTable.Read(BLACK, static_cast<int>(gamePosition.positionKey & (c.entries - 1))).move, D2D4);
        EXPECT_EQ(Probe(BLACK, 3), 1);
        // Black's result must not answer for White, whose table is a separate one.
        EXPECT_EQ(Probe(WHITE, 1), 0);
        gamePosition.positionKey = 0x1234;
    }
    // The other tests find the table of start-up again.
    EXPECT_EQ(gameTable.Resize(2), 1);
    // Slot and SetSlot mask with 0xFFFF and so depend on this size.
    EXPECT_EQ(gameTable.Entries(), TT_ENTRIES);
}

// The bytes of the process in memory now.
int64_t ResidentBytes() {
    // On Linux this file gives sizes in pages: the first number is the whole address space, the
    // second the part in memory. Hence the multiplication by the page size.
    std::ifstream statm("/proc/self/statm");
    int64_t size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// A table is in memory as soon as it is made: no search pays for the first
// touch of its pages.
TEST_F(TTableTest, AResizedTableIsInMemoryAtOnce) {
    constexpr int MEBIBYTES = 32;
    // The K+B+N table's build takes and frees memory of its own meanwhile.
    WaitForBishopKnightTable();
    // A table of its own, so that gameTable keeps its size and contents.
    TranspositionTable table;
    const int64_t before = ResidentBytes();
    ASSERT_EQ(table.Resize(MEBIBYTES), 1);
    // One MiB less than was asked for leaves room for small changes elsewhere in the process.
    EXPECT_GE(ResidentBytes() - before, int64_t{MEBIBYTES - 1} << 20);
}

class MoveOrderingTest : public PositionTest {
  protected:
    // Makes b8c6 the move that led to the node. A best move landing on c6 then counts as a
    // recapture, while the moves to e4, d4 and f3 do not.
    void SetUp() override {
        Load(START_FEN);
        gamePosition.movesPlayed = 3;
        gamePosition.gameList[3].move = MakeMove(Sq("b8"), Sq("c6"));  // the move into the node
    }
};

TEST_F(MoveOrderingTest, CutoffsMakeKillersAndTheRestPlyBestMoves) {
    struct Case {
        Move best;
        int score, beta;
        Move killer, former, plyBest;
    } cases[] = {
        {E2E4, 120, 100, E2E4, D2D4, NO_MOVE},  // a cutoff by a new move
        {D2D4, 120, 100, D2D4, G1F3, NO_MOVE},  // by the killer itself: nothing moves
        {E2E4, 100, 100, D2D4, G1F3, E2E4},  // equal to beta is no cutoff
        {E2E4, 50, 100, D2D4, G1F3, E2E4},
    };
    for (const Case& c : cases) {
        ClearMoveOrdering(gameSearch);
        // Fills both killer places of ply 4. In the first case e2e4 becomes the killer, d2d4 moves
        // down to former killer and g1f3 drops out.
        gameSearch.killerMove[4] = D2D4;
        gameSearch.formerKiller[4] = G1F3;
        // The arguments after the side are ply 4 and depth 2, then the best move, its score and
        // beta.
        UpdateMoveOrdering(gameSearch, gamePosition, WHITE, 4, 2, c.best, c.score, c.beta);
        EXPECT_EQ(gameSearch.killerMove[4], c.killer) << c.score;
        EXPECT_EQ(gameSearch.formerKiller[4], c.former) << c.score;
        EXPECT_EQ(gameSearch.plyBestMove[4], c.plyBest) << c.score;
        // Only the given ply may change, and lineMove stays empty because none of these scores is
        // a mate.
        EXPECT_EQ(gameSearch.killerMove[3], NO_MOVE);
        EXPECT_EQ(gameSearch.lineMove[4], NO_MOVE);
    }
}

TEST_F(MoveOrderingTest, ARecaptureTeachesOnlyHistoryAndTheLine) {
    ClearMoveOrdering(gameSearch);
    const Move recapture = MakeMove(Sq("d2"), Sq("c6"));
    // The score 9500 is far above beta and would make a killer, but the move lands on c6, where
    // the opponent has just moved.
    UpdateMoveOrdering(gameSearch, gamePosition, WHITE, 4, 3, recapture, 9500, 100);
    EXPECT_EQ(gameSearch.killerMove[4], NO_MOVE);
    EXPECT_EQ(gameSearch.plyBestMove[4], NO_MOVE);
    // History grows by twice the depth: 2 * 3 = 6.
    EXPECT_EQ(gameSearch.order.history[HistoryIndex(WHITE, Sq("d2"), Sq("c6"))], 6);
    EXPECT_EQ(gameSearch.lineMove[4], recapture);  // a mate score
    UpdateMoveOrdering(gameSearch, gamePosition, WHITE, 4, 3, recapture, 9000, 100);
    // A score of 9000 does not count as a mate, and the line move stored by the call before is
    // removed, not kept.
    EXPECT_EQ(gameSearch.lineMove[4], NO_MOVE);
}

TEST_F(MoveOrderingTest, HistoryGrowsUpToItsCeiling) {
    ClearMoveOrdering(gameSearch);
    // References into the table, so the checks below see each update without looking up the index
    // again.
    uint8_t& white = gameSearch.order.history[HistoryIndex(WHITE, Sq("e2"), Sq("e4"))];
    uint8_t& black = gameSearch.order.history[HistoryIndex(BLACK, Sq("e2"), Sq("e4"))];
    white = 148;
    UpdateMoveOrdering(gameSearch, gamePosition, WHITE, 2, 3, E2E4, 0, 100);
    EXPECT_EQ(white, 154);
    UpdateMoveOrdering(gameSearch, gamePosition, WHITE, 2, 3, E2E4, 0, 100);
    // At 154 the entry has passed the ceiling and grows no more, while 148 and 149 still do.
    EXPECT_EQ(white, 154);
    EXPECT_EQ(black, 0);
    UpdateMoveOrdering(gameSearch, gamePosition, BLACK, 2, 40, E2E4, 0, 100);
    // Twice the depth of 40, added to an empty entry.
    EXPECT_EQ(black, 80);
    black = 149;
    UpdateMoveOrdering(gameSearch, gamePosition, BLACK, 2, 60, E2E4, 0, 100);
    // 149 + 2 * 60 = 269 does not fit in a byte, so the sum is held at 255.
    EXPECT_EQ(black, 255);  // never wraps
    // Each side has 64 * 64 = 4096 entries, and Black's half follows White's.
    EXPECT_EQ(&black - &white, 4096);
}

TEST_F(MoveOrderingTest, ClearingEmptiesEveryTable) {
    // Marks entries at the ends and in the middle of the tables, so a clearing loop that stops
    // short is noticed.
    gameSearch.order.history[8191] = 3;
    gameSearch.lineMove[PLY_TABLE_SIZE - 1] = gameSearch.killerMove[0] = gameSearch.formerKiller[20] =
        gameSearch.plyBestMove[33] = E2E4;
    ClearMoveOrdering(gameSearch);
    for (int i = 0; i < 8192; i++) ASSERT_EQ(gameSearch.order.history[i], 0);
    for (int p = 0; p < PLY_TABLE_SIZE; p++) {
        EXPECT_EQ(gameSearch.lineMove[p], NO_MOVE);
        EXPECT_EQ(gameSearch.killerMove[p], NO_MOVE);
        EXPECT_EQ(gameSearch.formerKiller[p], NO_MOVE);
        EXPECT_EQ(gameSearch.plyBestMove[p], NO_MOVE);
    }
}

class ClockTest : public PositionTest {
  protected:
    // Clears the stop flag and the planned and pondering times, because these tests depend on
    // their exact values.
    void SetUp() override {
        Load(START_FEN);
        ResetHeadless();
        gameSearch.stop = 0;
        gameSearch.responseTime = gameSearch.extraTime = ponderTime = 0;
    }
    // The base fixture restores the options only after this has run, and it does not restore the
    // clocks. So the usual time control is set first, and ResetTimeControl then refills the clocks
    // from it. That call writes clock text, so the headless records are cleared last.
    void TearDown() override {
        options.tcOn = 1;
        options.tcMoves = 60;
        options.tcSeconds = 300;
        options.statsShown = 0;
        ResetTimeControl();
        ResetHeadless();
    }
    static const std::string& Clock(int id) { return headless.status[id]; }
};

TEST_F(ClockTest, ATimeControlStartsFullClocksCountingDown) {
    options.tcOn = 1;
    options.tcMoves = 60;
    options.tcSeconds = 300;
    // The clock text follows clockSide. White is the user here, since the computer has Black by
    // default.
    clockSide = WHITE;
    ResetTimeControl();
    for (int c = WHITE; c <= BLACK; c++) {
        EXPECT_EQ(clockLeft[c], 300);
        EXPECT_EQ(movesLeft[c], 60);
    }
    EXPECT_EQ(elapsedTime, 0);
    EXPECT_EQ(Clock(STATUS_USER_CLOCK), "5:00");
    clockSide = BLACK;
    ShowClock();
    EXPECT_EQ(Clock(STATUS_COMPUTER_CLOCK), "5:00");
}

TEST_F(ClockTest, ClockTexts) {
    // With a time control the text is the time left less the elapsed time, never below zero: 300 -
    // 53 = 247 seconds is 4:07, and 10 - 75 shows 0:00. Without one the elapsed time counts up, so
    // 65 seconds is 1:05.
    struct Case {
        int tcOn, left, elapsed;
        const char* text;
    } cases[] = {
        {1, 7, 0, "0:07"},   {1, -5, 0, "0:00"}, {1, 125, 0, "2:05"}, {1, 300, 53, "4:07"},
        {1, 10, 75, "0:00"}, {0, 0, 0, "0:00"},  {0, 0, 65, "1:05"},
    };
    clockSide = WHITE;
    for (const Case& c : cases) {
        options.tcOn = c.tcOn;
        clockLeft[WHITE] = c.left;
        elapsedTime = c.elapsed;
        ShowClock();
        EXPECT_EQ(Clock(STATUS_USER_CLOCK), c.text) << c.left << " " << c.elapsed;
    }
}

TEST_F(ClockTest, OneMovePerPeriodMeansAFixedTimePerMove) {
    options.tcOn = 0;
    options.tcSeconds = 900;
    // Without a time control the seconds become the fixed time per move, and both clocks and move
    // counts are zero.
    ResetTimeControl();
    EXPECT_EQ(options.fixedMoveTime, 900);
    EXPECT_EQ(clockLeft[WHITE], 0);
    EXPECT_EQ(movesLeft[BLACK], 0);
    // This test does not set clockSide, so the check looks at whichever clock is the current one.
    EXPECT_EQ(Clock(clockSide == options.computerColor ? STATUS_COMPUTER_CLOCK : STATUS_USER_CLOCK), "0:00");
}

TEST_F(ClockTest, ReadingsNeverGoBackAndSkipWithinASecond) {
    // A turn that starts 100 seconds in the future would give -100 seconds. Both readings must
    // show 0 instead.
    turnStart = CurrentTime() + 100;  // the calendar clock was set back
    lastElapsed = 0;
    UpdateElapsedTime(0);
    EXPECT_EQ(elapsedTime, 0);
    gameSearch.lastElapsed = 0;
    CheckSearchClock(gameSearch);
    EXPECT_EQ(gameSearch.elapsed, 0);

    // Within the same second nothing past the counter is done.
    gameSearch.nodeCount = 1000;
    // No second has passed, so the check only moves its counter on by 50: 7 + 50 = 57, and not
    // 1000 + 50.
    gameSearch.nextClockCheck = 7;
    turnStart = CurrentTime();
    gameSearch.lastElapsed = 0;
    // A marker that any drawing of the clock would replace.
    headless.status[STATUS_USER_CLOCK] = "x";
    clockSide = WHITE;
    CheckSearchClock(gameSearch);
    EXPECT_EQ(gameSearch.nextClockCheck, 57);
    EXPECT_EQ(Clock(STATUS_USER_CLOCK), "x");

    // A restart reads the clock and starts the turn, with no rate yet.
    UpdateElapsedTime(1);
    // No time has passed since the restart, so the rate is 0 although 1000 nodes have been
    // counted.
    MeasureNodeRate(gameSearch, elapsedTime);
    EXPECT_EQ(gameSearch.nodeRate, 0);
    EXPECT_EQ(lastElapsed, 0);
    EXPECT_NE(Clock(STATUS_USER_CLOCK), "x");
}

// Past 2^31 nodes the next reading is still 50 nodes ahead, not at every node.
TEST_F(ClockTest, TheNextReadingFollowsACountBeyondThirtyTwoBits) {
    gameSearch.nodeCount = 5000000000;
    // Two seconds back, so that the check does not take the short way for a reading within the
    // same second.
    turnStart = CurrentTime() - 2;
    gameSearch.lastElapsed = 0;
    CheckSearchClock(gameSearch);
    EXPECT_EQ(gameSearch.nextClockCheck, 5000000050);
    gameSearch.nodeCount = 0;
}

TEST_F(ClockTest, TheClockReadsWholeSecondsOfTheCalendar) {
    // CurrentTime is read between two calls of std::time, so its value has to lie between theirs.
    const long long before = std::time(nullptr);
    const long long now = CurrentTime();
    EXPECT_GE(now, before);
    EXPECT_LE(now, static_cast<long long>(std::time(nullptr)));
}

TEST_F(ClockTest, TheClockStopsTheSearchButNotItsFirstIteration) {
    gameSearch.nodeCount = 1000;
    ponderTime = 1;
    // No response time is planned, so four seconds are already too many. Depth 2 is stopped, while
    // depth 1 may finish whatever the clock says.
    for (int depth : {1, 2}) {
        gameSearch.stop = 0;
        gameSearch.depth = depth;
        turnStart = CurrentTime() - 4;
        gameSearch.lastElapsed = 0;
        CheckSearchClock(gameSearch);
        EXPECT_EQ(gameSearch.stop.load(), depth > 1) << depth;
        // At least 4, not exactly 4, since the calendar may move on a second during the test.
        EXPECT_GE(gameSearch.elapsed, 4);
        // The one second of pondering counts as well: with 4 seconds elapsed the rate is 1000 / (4
        // + 1) = 200.
        EXPECT_EQ(gameSearch.nodeRate, 1000 / (gameSearch.elapsed + 1));
    }
    // Within the planned time it goes on.
    gameSearch.stop = 0;
    // Four seconds are well within 100, so even depth 2 is not stopped.
    gameSearch.responseTime = 100;
    turnStart = CurrentTime() - 4;
    gameSearch.lastElapsed = 0;
    CheckSearchClock(gameSearch);
    EXPECT_EQ(gameSearch.stop.load(), 0);
    gameSearch.depth = 0;
}

TEST_F(ClockTest, ThinkingTimeFromAClockSetBackDoesNotCancelTheMovesSeconds) {
    gameSearch.nodeCount = 1000;
    // Added to the 4 elapsed seconds this would make zero, and the rate would divide by it. A
    // negative pondering time is left out instead, giving 1000 / 4 = 250.
    ponderTime = -4;
    turnStart = CurrentTime() - 4;
    gameSearch.lastElapsed = 0;
    CheckSearchClock(gameSearch);
    EXPECT_EQ(gameSearch.nodeRate, 1000 / gameSearch.elapsed);
    ponderTime = 0;
}

TEST_F(ClockTest, TheStatisticsWindowGetsTheNodeCount) {
    // The option and the headless window are separate flags, and both are set to stand for an open
    // window.
    options.statsShown = 1;
    headless.statsOpen = 1;
    gameSearch.nodeCount = 4321;
    ShowClock();
    EXPECT_NE(headless.stats[STATS_NODES].find("4321"), std::string::npos);
}

class RepetitionTest : public PositionTest {
  protected:
    // Plays moves as the game does: an irreversible one restarts the count.
    static void PlayGame(int side, std::initializer_list<const char*> moves) {
        for (const char* move : moves) {
            // A move such as "e2e4" is split into its from square and its to square.
            const std::string text(move);
            Play(side, text.substr(0, 2).c_str(), text.substr(2, 2).c_str());
            const int to = Sq(text.substr(2, 2).c_str());
            // Play has already advanced movesPlayed, so gameList at that index is the move just
            // made. A pawn on the target square or a captured piece means that earlier positions
            // cannot come back.
            if (gamePosition.squarePiece[to] == PAWN ||
                gamePosition.gameList[gamePosition.movesPlayed].capturedPiece != NO_PIECE) {
                gamePosition.fiftyMoveBase = gamePosition.movesPlayed;
                ClearRepetitionCounts(gamePosition);
            }
            // The list holds single plies, so the sides take turns, beginning with the given one.
            side = otherSide[side];
        }
    }
};

TEST_F(RepetitionTest, KnightsOutAndBackRepeatThePosition) {
    Load(START_FEN);
    PlayGame(WHITE, {"e2e4"});
    EXPECT_EQ(gamePosition.fiftyMoveBase, 1);
    PlayGame(BLACK, {"g8f6", "g1f3", "f6g8"});
    EXPECT_EQ(gamePosition.movesPlayed, 4);
    EXPECT_EQ(CountRepetitions(gamePosition), 0);
    PlayGame(WHITE, {"f3g1"});
    // The counts are indexed by the side to move and the low 8 bits of the key. Different
    // positions can share an entry, so only a value above zero is asked for.
    EXPECT_GT(gamePosition.repetitionCounts[BLACK][gamePosition.positionKey & 255], 0);
    // The position after e2e4 with Black to move, first reached at ply 1, is back at ply 5.
    EXPECT_EQ(CountRepetitions(gamePosition), 1);
    PlayGame(BLACK, {"g8f6", "g1f3", "f6g8", "f3g1"});
    EXPECT_EQ(CountRepetitions(gamePosition), 2);
    PlayGame(BLACK, {"b8c6"});
    // The knight on c6 makes a position that has not occurred before.
    EXPECT_EQ(CountRepetitions(gamePosition), 0);
}

TEST_F(RepetitionTest, TheSameSquaresWithTheOtherSideToMoveAreNoRepetition) {
    // White's king walks a triangle while Black's steps out and back: after
    // five plies the squares are those of the start, but Black is to move.
    Load("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
    gamePosition.fiftyMoveBase = 0;  // the count reaches back to the loaded position
    PlayGame(WHITE, {"e1d1", "e8d8", "d1d2", "d8e8", "d2e1"});
    EXPECT_EQ(CountRepetitions(gamePosition), 0);
    // Both kings out and back: that position, Black to move, comes again.
    PlayGame(BLACK, {"e8d8", "e1d1", "d8e8", "d1e1"});
    EXPECT_EQ(CountRepetitions(gamePosition), 1);
}

TEST_F(RepetitionTest, TooFewReversibleMovesAreNotLookedAt) {
    Load(START_FEN);
    PlayGame(WHITE, {"e2e4", "g8f6", "g1f3", "f6g8", "f3g1"});
    ASSERT_EQ(CountRepetitions(gamePosition), 1);
    // Only three reversible plies remain, while a position needs at least four to come back. The
    // earlier occurrence at ply 1 now lies before the base of 2 and is not counted.
    gamePosition.fiftyMoveBase = gamePosition.movesPlayed - 3;
    EXPECT_EQ(CountRepetitions(gamePosition), 0);
}

TEST_F(RepetitionTest, ClearingZeroesEveryCount) {
    for (int c = WHITE; c <= BLACK; c++)
        for (int i = 0; i < 256; i++) gamePosition.repetitionCounts[c][i] = i + 1;
    ClearRepetitionCounts(gamePosition);
    for (int c = WHITE; c <= BLACK; c++)
        for (int i = 0; i < 256; i++) EXPECT_EQ(gamePosition.repetitionCounts[c][i], 0);
}

TEST_F(RepetitionTest, TheHintShowsThePredictedMove) {
    Load(START_FEN);
    // Brings back the predicted move of a new game, e2e3, which the first hint must show.
    StartNewGame(nullptr);
    ResetHeadless();
    ShowHint(gamePosition, nullptr, WHITE);
    ASSERT_EQ(headless.boxes.size(), 1u);
    EXPECT_EQ(headless.boxes[0], "try e2e3");
    hintMove = G1F3;
    ShowHint(gamePosition, nullptr, WHITE);
    EXPECT_EQ(headless.boxes.back(), "try g1f3");
    ResetHeadless();
}

TEST_F(RepetitionTest, AHintIsALegalMoveOfTheSideToMoveOrNone) {
    // The bishop on e2 shields its king from the rook on e7.
    const char* pinned = "4k3/4r3/8/8/8/8/4B3/4K3 w - - 0 1";
    const struct {
        const char* fen;
        int side;
        const char* move;
        const char* box;
    } cases[] = {
        {pinned, WHITE, "e1d2", "try e1d2"},
        {pinned, WHITE, "e2d3", "No hint available"},  // would leave the king in check
        {pinned, WHITE, "e7e6", "No hint available"},  // the other side's piece
        {pinned, WHITE, "a1a2", "No hint available"},  // from an empty square
        {pinned, WHITE, nullptr, "No hint available"},  // no prediction
        {pinned, NEUTRAL, "e1d2", "No hint available"},  // a search is under way
        {START_FEN, BLACK, "e7e5", "try e7e5"},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        // A null move in the table stands for no prediction.
        hintMove = c.move ? MoveOf(c.move) : NO_MOVE;
        // Testing the hint for legality must leave the game as it was, so the move count and the
        // piece on e2 are checked afterwards.
        const int before = gamePosition.movesPlayed;
        ResetHeadless();
        ShowHint(gamePosition, nullptr, c.side);
        ASSERT_EQ(headless.boxes.size(), 1u) << c.fen << " " << (c.move ? c.move : "none");
        EXPECT_EQ(headless.boxes[0], c.box) << c.fen << " " << (c.move ? c.move : "none");
        EXPECT_EQ(gamePosition.movesPlayed, before);
        // This compares pointers, not text, which works because the cases store the pointer pinned
        // itself. In the other position, the start, e2 holds a pawn.
        EXPECT_EQ(gamePosition.squarePiece[Sq("e2")], c.fen == pinned ? BISHOP : PAWN);
    }
    ResetHeadless();
}
}  // namespace
