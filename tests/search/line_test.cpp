// The reported line: only chess from the root, ended where the position ends,
// a mate's line reaching the mate.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/frontend.h"
#include "engine/position/legal.h"
#include "engine/position/options.h"
#include "engine/search/line.h"
#include "engine/search/state.h"
#include "headless/headless.h"
#include "search_support.h"

namespace {
std::string LineText(const Move* line) {
    std::string text;
    for (int k = 1; k < PLY_TABLE_SIZE && line[k] != NO_MOVE; k++) {
        if (k > 1) text += " ";
        text += MoveName(MoveCode(line[k]));
        if (LinePromotion(line[k]) != NO_PIECE) text += " pnbrq"[LinePromotion(line[k])];
    }
    return text;
}

struct SettleCase {
    const char* fen;
    int score;
    const char* line;
    const char* settled;
};

class SettleLineTest : public SearchTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(SettleLineTest, KeepsOnlyTheMovesThatArePlayable) {
    const SettleCase& c = GetParam();
    SetUpPosition(c.fen);
    gameSearch.reversibleMoves[1] = gamePosition.movesPlayed - gamePosition.fiftyMoveBase;
    Move line[PLY_TABLE_SIZE] = {};
    int k = 1;
    for (const char* p = c.line; *p; k++) {
        line[k] = MoveOf(p);
        p += 4;
        if (*p && *p != ' ') line[k] |= static_cast<int>(std::string(" pnbrq").find(*p++)) << LINE_PROMOTION_SHIFT;
        while (*p == ' ') p++;
    }
    const std::string before = LineText(line);
    Move settled[PLY_TABLE_SIZE];
    SettleLine(gameSearch, gamePosition, sideToMove, c.score, line, settled);
    EXPECT_EQ(LineText(settled), c.settled);
    // The position is as it was: the same line settles the same way again.
    SettleLine(gameSearch, gamePosition, sideToMove, c.score, line, settled);
    EXPECT_EQ(LineText(settled), c.settled);
    EXPECT_EQ(LineText(line), before);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, SettleLineTest,
    ::testing::Values(
        // A stalemate, then a king move into check.
        SettleCase{"8/8/8/5K2/8/p1k5/P7/8 w - - 3 65", 2, "f5e4 c3b2 e4d3 b2a2 d3c2 a2a1 c2c1 a3a2 c1c2 a1b1",
                   "f5e4 c3b2 e4d3 b2a2 d3c2 a2a1 c2c1 a3a2 c1c2"},
        SettleCase{"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", 0, "f1f7 h8g8", "f1f7"},
        // The mated side's answer, and a mate's line cut at the mate.
        SettleCase{"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", MateAt(1), "d1d8 g8h8", "d1d8"},
        SettleCase{"7k/p5pp/8/8/8/8/5PPP/3R2K1 b - - 0 1", -MateAt(2), "a7a6 d1d8 h8g8", "a7a6 d1d8"},
        // A move that is not legal at the root, or after the others.
        SettleCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, "e2e5 e7e5", ""},
        SettleCase{"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 0, "e2e4 e7e5 e1e2 e8e7 e4e5",
                   "e2e4 e7e5 e1e2 e8e7"},
        // The hundredth reversible half-move ends the line; a capture or a
        // pawn move starts the count again.
        SettleCase{"7k/8/8/8/8/8/8/KQ6 w - - 98 80", 0, "b1b2 h8g8 b2b3", "b1b2 h8g8"},
        SettleCase{"7k/p7/8/8/8/8/8/KQ6 w - - 98 80", 0, "b1c1 a7a6 c1c2 h8g8", "b1c1 a7a6 c1c2 h8g8"},
        // A promotion keeps its piece; one naming no piece is the queen's.
        SettleCase{"8/1P1q4/k7/8/8/8/7R/4K3 w - - 0 1", 0, "b7b8n a6b7 b8d7", "b7b8n a6b7 b8d7"},
        SettleCase{"8/1P1q4/k7/8/8/8/7R/4K3 w - - 0 1", 0, "b7b8 d7e6", "b7b8q d7e6"}));

std::vector<std::pair<int, std::string>> reported;

void KeepLine(const SearchLine& line) { reported.emplace_back(line.score, LineText(line.moves)); }

class ReportedLineTest : public SearchTest, public ::testing::WithParamInterface<const char*> {
  protected:
    void SetUp() override {
        SearchTest::SetUp();
        reported.clear();
        SetHeadlessLineHook(KeepLine);
        options.statsShown = 1;
    }
    void TearDown() override {
        SetHeadlessLineHook(nullptr);
        options.statsShown = 0;
        SearchTest::TearDown();
    }
};

// Each line the search reports is played out from the root; one with a mate
// score ends in that mate. The mates were reported with lines that stopped
// after the first two moves.
TEST_P(ReportedLineTest, IsLegalAndReachesItsMate) {
    SetUpPosition(GetParam());
    const int root = sideToMove;
    Think(8);
    ASSERT_FALSE(reported.empty());
    for (const auto& [score, line] : reported) {
        SCOPED_TRACE(std::to_string(score) + ": " + line);
        SetUpPosition(GetParam());
        PlayMoves(line.c_str());
        if (!IsMateScore(score)) continue;
        EXPECT_TRUE(InCheck(gamePosition, sideToMove) && !HasLegalMove(gamePosition, sideToMove));
        const int plies = SCORE_MATE - std::abs(score);
        EXPECT_EQ(static_cast<int>(std::count(line.begin(), line.end(), ' ')) + 1, plies);
        EXPECT_EQ(sideToMove == root, score < 0);
    }
}

// Kf6 stalemates Black, then the line went on with Kxf7, a king move into check.
INSTANTIATE_TEST_SUITE_P(Endings, ReportedLineTest,
                         ::testing::Values("5k2/5P2/4K3/8/8/8/8/8 w - - 0 40",
                                           "r5k1/2n2ppp/8/8/8/4R3/4RPPP/4Q1K1 w - - 0 1",
                                           "6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", "8/8/8/8/8/8/1k6/3K3R w - - 0 1"));
}  // namespace
