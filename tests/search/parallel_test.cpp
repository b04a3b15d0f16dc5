// Searches in contexts of their own share nothing but what is shared on
// purpose: two of them on two threads give what each gives alone.
#include <memory>
#include <thread>
#include <vector>

#include "engine/position/fen.h"
#include "engine/position/legal.h"
#include "engine/position/options.h"
#include "engine/search/book.h"
#include "engine/search/driver.h"
#include "engine/search/state.h"
#include "engine/search/ttable.h"
#include "search_support.h"

namespace {
// What a search leaves: the chosen root entry, the count and the line.
struct Outcome {
    MoveNode chosen;
    int depth;
    int64_t nodes;
    std::vector<Move> line;
};

bool operator==(const Outcome& a, const Outcome& b) {
    return a.chosen.from == b.chosen.from && a.chosen.to == b.chosen.to && a.chosen.score == b.chosen.score &&
           a.chosen.flags == b.chosen.flags && a.depth == b.depth && a.nodes == b.nodes && a.line == b.line;
}

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
    out << MoveName(MakeMove(o.chosen.from, o.chosen.to)) << " score " << o.chosen.score << " depth " << o.depth
        << " nodes " << o.nodes << " line";
    for (Move m : o.line) out << ' ' << MoveName(m);
    return out;
}

// One search of its own: a context (on the heap, it is large), a table
// (unless it is given one to share) and a copy of the position, all made on
// the thread that calls it.
class OwnSearch {
  public:
    explicit OwnSearch(const char* fen, TranspositionTable* shared = nullptr) : ctx(std::make_unique<SearchContext>()) {
        std::string error;
        side = SetPositionFromFen(pos, fen, error);
        EXPECT_GE(side, 0) << fen << ": " << error;
        if (!shared) {
            EXPECT_EQ(table.Resize(1), 1);
        }
        ResetSearchContext(*ctx);
        ctx->table = shared ? shared : &table;
        ctx->settings = gameSearch.settings;
        ctx->reporter = &quiet;
    }

    bool Legal(const Outcome& o) { return IsLegalMove(pos, side, MakeMove(o.chosen.from, o.chosen.to)) != 0; }

    Outcome Run() {
        SearchMove(*ctx, pos, side, MODE_PLAY);
        Outcome o{ctx->tree.nodes[0], ctx->depth, ctx->nodeCount, {}};
        for (int ply = 1; ply < PLY_TABLE_SIZE && ctx->bestLine[ply] != NO_MOVE; ply++)
            o.line.push_back(ctx->bestLine[ply]);
        return o;
    }

  private:
    std::unique_ptr<SearchContext> ctx;
    QuietReporter quiet;
    TranspositionTable table;
    Position pos;
    int side = WHITE;
};

class ParallelSearchTest : public SearchTest {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        keptDepth = gameSearch.settings.maxSearchDepth;
        gameSearch.settings.maxSearchDepth = SEARCH_DEPTH;
    }
    void TearDown() override {
        gameSearch.settings.maxSearchDepth = keptDepth;
        SearchTest::TearDown();
    }
    // Deep enough for the table, the killers and History to shape the search.
    static constexpr int SEARCH_DEPTH = 5;
    int keptDepth = 0;
};

constexpr const char* MIDDLEGAME = "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1";
constexpr const char* ENDGAME = "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1";

TEST_F(ParallelSearchTest, TwoSearchesOnTwoThreadsGiveWhatEachGivesAlone) {
    const Outcome middlegameAlone = OwnSearch(MIDDLEGAME).Run();
    const Outcome endgameAlone = OwnSearch(ENDGAME).Run();
    ASSERT_GT(middlegameAlone.nodes, 1000);
    ASSERT_GT(endgameAlone.nodes, 1000);
    ASSERT_FALSE(middlegameAlone.line.empty());

    Outcome middlegame;
    Outcome endgame;
    std::thread first([&middlegame] { middlegame = OwnSearch(MIDDLEGAME).Run(); });
    std::thread second([&endgame] { endgame = OwnSearch(ENDGAME).Run(); });
    first.join();
    second.join();
    EXPECT_EQ(middlegame, middlegameAlone);
    EXPECT_EQ(endgame, endgameAlone);
}

// Sharing one table, two searches race for its slots but never read a torn
// entry: each still plays a legal move (and ThreadSanitizer sees no race).
TEST_F(ParallelSearchTest, TwoSearchesMayShareOneTable) {
    TranspositionTable shared;
    ASSERT_EQ(shared.Resize(1), 1);
    for (int round = 0; round < 2; round++) {
        OwnSearch middlegame(MIDDLEGAME, &shared);
        OwnSearch endgame(ENDGAME, &shared);
        Outcome first;
        Outcome second;
        std::thread one([&] { first = middlegame.Run(); });
        std::thread two([&] { second = endgame.Run(); });
        one.join();
        two.join();
        EXPECT_TRUE(middlegame.Legal(first)) << first;
        EXPECT_TRUE(endgame.Legal(second)) << second;
    }
}

// The book is the game's: a helper's search neither plays from it nor leaves
// it when its position is out of book, and the game's hint stays.
TEST_F(ParallelSearchTest, AQuietSearchLeavesTheBookToTheGame) {
    LoadBook("e2e4 e7e5\n\n");
    ASSERT_NE(bookLines, nullptr);
    const Move gameHint = MoveOf("g1f3");
    hintMove = gameHint;
    const Outcome inBook = OwnSearch(START_FEN).Run();
    EXPECT_EQ(inBook.depth, SEARCH_DEPTH) << "the position of the book was searched";
    EXPECT_GT(inBook.nodes, 0);
    OwnSearch(MIDDLEGAME).Run();
    EXPECT_NE(bookLines, nullptr) << "out of book, the helper kept the game's book";
    EXPECT_EQ(hintMove, gameHint);
    FreeOpeningBook();
}
}  // namespace
