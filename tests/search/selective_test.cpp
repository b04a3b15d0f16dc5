// The selective search: legal moves, mates, the stop request, repeatable
// counts, and its use of the table.
#include <string>
#include <vector>

#include "engine/newgame.h"
#include "engine/position/legal.h"
#include "engine/position/options.h"
#include "engine/search/book.h"
#include "engine/search/driver.h"
#include "engine/search/search.h"
#include "engine/search/selective.h"
#include "engine/search/ttable.h"
#include "headless/headless.h"
#include "search_support.h"

namespace {
class SelectiveTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        selectiveSearchOn = 1;
    }
    void TearDown() override {
        selectiveSearchOn = 0;
        SearchTest::TearDown();
    }
    // Thinks and returns the move played, as its coordinates.
    std::string Played(const char* fen, int depth) {
        SetUpPosition(fen);
        const int before = gamePosition.movesPlayed;
        Think(depth);
        if (gamePosition.movesPlayed == before) return "none";
        return MoveName(gamePosition.gameList[gamePosition.movesPlayed].move);
    }
};

struct MateCase {
    const char* fen;
    int depth;
    const char* move;
    int score;
};

class SelectiveMateTest : public SelectiveTest, public ::testing::WithParamInterface<MateCase> {};

TEST_P(SelectiveMateTest, FindsTheMate) {
    const MateCase& c = GetParam();
    EXPECT_EQ(Played(c.fen, c.depth), c.move);
    EXPECT_EQ(gamePosition.gameList[gamePosition.movesPlayed].score, c.score);
}

// Mates in one, two and three moves; the last two need the quiet moves that
// null moves, reductions and futility might hide.
INSTANTIATE_TEST_SUITE_P(Mates, SelectiveMateTest,
                         ::testing::Values(MateCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 4, "d1d8", 9998},
                                           MateCase{"3r2k1/5ppp/8/8/8/8/5PPP/6K1 b - - 0 1", 4, "d8d1", 9998},
                                           MateCase{"r5k1/5ppp/8/8/8/8/4RPPP/4R1K1 w - - 0 1", 6, "e2e8", 9996},
                                           MateCase{"7k/8/5K2/8/8/8/8/6R1 w - - 0 1", 8, "f6f7", 9996},
                                           MateCase{"r5k1/2n2ppp/8/8/8/4R3/4RPPP/4Q1K1 w - - 0 1", 8, "e3e8", 9994},
                                           // Deeper than needed, and for the side being mated: a mate
                                           // keeps its distance, whatever bounds the search narrows.
                                           MateCase{"7k/8/5K2/8/8/8/8/6R1 w - - 0 1", 14, "f6f7", 9996},
                                           MateCase{"r5k1/2n2ppp/8/8/8/4R3/4RPPP/4Q1K1 w - - 0 1", 12, "e3e8", 9994},
                                           MateCase{"k7/8/1K6/8/6p1/8/8/7R b - - 0 1", 6, "g4g3", -9997},
                                           MateCase{"k7/8/1K6/8/6p1/8/8/7R b - - 0 1", 12, "g4g3", -9997}));

// From openings, middlegames, endings, checks and promotions, the move played
// is one of the position's legal moves.
TEST_F(SelectiveTest, PlaysALegalMoveEverywhere) {
    const char* const fens[] = {
        "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
        "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
        "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8",
        "4k3/1P6/8/8/8/8/6p1/4K3 w - - 0 1",
        "4k3/8/8/8/8/8/4q3/4K3 w - - 0 1",
        "8/8/8/3pP3/8/8/k7/4K3 w - d6 0 1",
        "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    };
    for (const char* fen : fens) {
        const std::string move = Played(fen, 7);
        SetUpPosition(fen);
        ASSERT_NE(move, "none") << fen;
        EXPECT_TRUE(IsLegalMove(gamePosition, sideToMove, MoveOf(move.c_str()))) << fen << ": " << move;
    }
}

TEST_F(SelectiveTest, MatedOrStalematedItPlaysNothing) {
    EXPECT_EQ(Played("7k/6Q1/6K1/8/8/8/8/8 b - - 0 1", 4), "none");
    EXPECT_EQ(gameSearch.tree.nodes[0].score, -SCORE_MATE);
    EXPECT_EQ(Played("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1", 4), "none");
    EXPECT_TRUE(gameSearch.tree.nodes[0].flags & MOVE_DRAW);
}

// Each search after a new game counts the same nodes: nothing of the one
// before (the table's moves included) leads it elsewhere.
TEST_F(SelectiveTest, NodeCountsRepeat) {
    const char* fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";
    int64_t counts[3];
    for (int64_t& count : counts) {
        // A new game empties the table, as ucinewgame does.
        StartNewGame(nullptr);
        FreeOpeningBook();
        Played(fen, 8);
        count = gameSearch.nodeCount;
    }
    EXPECT_EQ(counts[1], counts[0]);
    EXPECT_EQ(counts[2], counts[0]);
    EXPECT_GT(counts[1], 1000);
}

// Asks the search to stop, as a front end does, once it has counted its nodes.
class StopReporter : public FrontEndReporter {
  public:
    int64_t stopAfterNodes = 0;
    void MoveSearched() override {
        if (gameSearch.nodeCount >= stopAfterNodes && gameSearch.depth > 1) gameSearch.stop = 1;
    }
};

// A stop in the middle of an iteration ends the search within a node or so
// of the request, with a legal move from the iterations before.
TEST_F(SelectiveTest, AStopEndsTheSearchAtOnce) {
    const char* fen = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
    StopReporter stopper;
    stopper.stopAfterNodes = 20000;
    gameSearch.reporter = &stopper;
    const std::string move = Played(fen, MAX_SEARCH_DEPTH);
    gameSearch.reporter = &frontEnd;
    EXPECT_LE(gameSearch.nodeCount, stopper.stopAfterNodes + 1);
    SetUpPosition(fen);
    EXPECT_TRUE(IsLegalMove(gamePosition, sideToMove, MoveOf(move.c_str()))) << move;
}

// Keeps the lines of the search's last complete iteration, as they came,
// and the numbers of the root moves it turned to.
class LinesReporter : public FrontEndReporter {
  public:
    struct Seen {
        int number;
        int score;
        Move first;
        int selDepth;
    };
    int depth = 0;
    std::vector<Seen> lines;
    int lastRootMove = 0;
    void Line(const Position&, const SearchLine& line) override {
        if (line.bound != LineBound::Complete) return;
        if (line.depth != depth) lines.clear();
        depth = line.depth;
        lines.push_back({line.lineNumber, line.score, MoveCode(line.moves[1]), line.selDepth});
    }
    void RootMove(const Position&, const MoveNode&, int number) override { lastRootMove = number; }
};

// Several lines asked for, with the statistics closed (the game's options
// decide nothing of a search's reports).
class SelectiveLinesTest : public SelectiveTest {
  protected:
    void SetUp() override {
        SelectiveTest::SetUp();
        keptStats = options.statsShown;
        options.statsShown = 0;
        gameSearch.reporter = &seen;
    }
    void TearDown() override {
        gameSearch.settings.lines = 1;
        gameSearch.reporter = &frontEnd;
        options.statsShown = keptStats;
        SelectiveTest::TearDown();
    }
    std::string PlayedWithLines(const char* fen, int depth, int lines) {
        gameSearch.settings.lines = lines;
        gameTable.Clear();
        return Played(fen, depth);
    }
    LinesReporter seen;
    int keptStats = 0;
};

// Among quiet moves one mates: it is the first line, the two after it are
// other legal moves, scored below it and in order; each line tells how deep
// its iteration reached.
TEST_F(SelectiveLinesTest, TheBestLinesComeBestFirst) {
    const char* fen = "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1";
    EXPECT_EQ(PlayedWithLines(fen, 4, 3), "d1d8");
    SetUpPosition(fen);
    ASSERT_EQ(seen.lines.size(), 3u);
    for (int k = 0; k < 3; k++) {
        EXPECT_EQ(seen.lines[k].number, k + 1);
        EXPECT_GE(seen.lines[k].selDepth, seen.depth);
        EXPECT_TRUE(IsLegalMove(gamePosition, sideToMove, seen.lines[k].first)) << MoveName(seen.lines[k].first);
    }
    EXPECT_EQ(MoveName(seen.lines[0].first), "d1d8");
    EXPECT_EQ(seen.lines[0].score, MateAt(1));
    EXPECT_NE(seen.lines[1].first, seen.lines[0].first);
    EXPECT_NE(seen.lines[2].first, seen.lines[0].first);
    EXPECT_NE(seen.lines[2].first, seen.lines[1].first);
    EXPECT_LT(seen.lines[1].score, seen.lines[0].score);
    EXPECT_LE(seen.lines[2].score, seen.lines[1].score);
    // The root moves were told, all of them, numbered in the root's order.
    MoveNode legal[MAX_LEGAL_MOVES];
    EXPECT_EQ(seen.lastRootMove, LegalMoves(gamePosition, sideToMove, legal));
}

// The move played is the best line's, with one line asked for or three.
TEST_F(SelectiveLinesTest, MoreLinesPlayTheSameBestMove) {
    const struct {
        const char* fen;
        int depth;
    } cases[] = {
        {"r5k1/5ppp/8/8/8/8/4RPPP/4R1K1 w - - 0 1", 6},
        {"8/1P1q4/k7/8/8/8/7R/4K3 w - - 0 1", 6},
        {"rnb1kbnr/pppp1ppp/8/4p1q1/4P3/3P4/PPP2PPP/RNBQKBNR w KQkq - 1 3", 6},
    };
    for (const auto& c : cases) {
        const std::string one = PlayedWithLines(c.fen, c.depth, 1);
        ASSERT_EQ(seen.lines.size(), 1u) << c.fen;
        const std::string three = PlayedWithLines(c.fen, c.depth, 3);
        EXPECT_EQ(seen.lines.size(), 3u) << c.fen;
        EXPECT_EQ(three, one) << c.fen;
        EXPECT_EQ(MoveName(seen.lines[0].first), three) << c.fen;
    }
}

// The classic search is what the window's Full level plays: with the
// selective one switched off, the same position counts the classic nodes.
TEST_F(SelectiveTest, TheSwitchChoosesTheSearch) {
    const char* fen = "r1bq1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP3PPP/R2QKB1R w KQ - 0 8";
    Played(fen, 5);
    const int64_t selective = gameSearch.nodeCount;
    selectiveSearchOn = 0;
    gameTable.Clear();
    Played(fen, 5);
    EXPECT_NE(gameSearch.nodeCount, selective);
}
}  // namespace

class SelectiveTableTest : public ::testing::Test {
  protected:
    void SetUp() override { gameTable.Clear(); }
    void TearDown() override { gameTable.Clear(); }
    Position pos{};
    void At(uint32_t key, uint32_t lock) {
        pos.positionKey = key;
        pos.positionLock = lock;
    }
};

// Every bound is kept and read back as stored, a quiescence node's too; a
// shallower result does not replace a deeper bound of the same position, an
// exact one does, and a mate keeps its distance from the node.
TEST_F(SelectiveTableTest, KeepsEveryBoundDeeperFirst) {
    TTEntry hit{};
    At(0x10, 0xAB);
    EXPECT_EQ(gameTable.ProbeBound(pos, WHITE, 3, hit), 0);
    for (int bound : {TT_UPPER, TT_LOWER, TT_EXACT}) {
        gameTable.StoreBound(pos, WHITE, 3, -40, 0, bound, MakeMove(12, 28));
        ASSERT_EQ(gameTable.ProbeBound(pos, WHITE, 3, hit), 1);
        EXPECT_EQ(hit.bound, bound);
        EXPECT_EQ(hit.depth, 0);
        EXPECT_EQ(hit.score, -40);
        EXPECT_EQ(hit.move, MakeMove(12, 28));
    }
    EXPECT_EQ(gameTable.ProbeBound(pos, BLACK, 3, hit), 0);
    gameTable.StoreBound(pos, WHITE, 3, 70, 6, TT_LOWER, MakeMove(11, 27));
    gameTable.StoreBound(pos, WHITE, 3, 10, 2, TT_UPPER, NO_MOVE);
    ASSERT_EQ(gameTable.ProbeBound(pos, WHITE, 3, hit), 1);
    EXPECT_EQ(hit.depth, 6);
    EXPECT_EQ(hit.score, 70);
    gameTable.StoreBound(pos, WHITE, 3, 15, 2, TT_EXACT, NO_MOVE);
    ASSERT_EQ(gameTable.ProbeBound(pos, WHITE, 3, hit), 1);
    EXPECT_EQ(hit.depth, 2);
    EXPECT_EQ(hit.move, MakeMove(11, 27));
    gameTable.StoreBound(pos, WHITE, 5, MateAt(7), 2, TT_EXACT, NO_MOVE);
    ASSERT_EQ(gameTable.ProbeBound(pos, WHITE, 3, hit), 1);
    EXPECT_EQ(hit.score, MateAt(5));
}

// Positions sharing a slot keep the deeper result where both cannot stay.
TEST_F(SelectiveTableTest, ACrowdedSlotLosesItsShallowestEntry) {
    const int slots = gameTable.probeLimit + 1;
    for (int i = 0; i < slots; i++) {
        At(0x20, 0x100 + i);
        gameTable.StoreBound(pos, WHITE, 1, i, 10 + i, TT_EXACT, NO_MOVE);
    }
    At(0x20, 0x999);
    gameTable.StoreBound(pos, WHITE, 1, 5, 3, TT_EXACT, NO_MOVE);
    TTEntry hit{};
    int kept = 0;
    for (int i = 0; i < slots; i++) {
        At(0x20, 0x100 + i);
        kept += gameTable.ProbeBound(pos, WHITE, 1, hit);
    }
    At(0x20, 0x100);
    EXPECT_EQ(gameTable.ProbeBound(pos, WHITE, 1, hit), 0);
    EXPECT_EQ(kept, slots - 1);
    At(0x20, 0x999);
    EXPECT_EQ(gameTable.ProbeBound(pos, WHITE, 1, hit), 1);
}
