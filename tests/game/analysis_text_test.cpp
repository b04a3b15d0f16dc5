/*
 * Checks the texts made for an analysis: scores, search speed and lines of moves. Score and line
 * cases sit in tables that a loop runs through, with a trace naming the row that fails. Lines are
 * given as coordinate texts, which a helper turns into moves, and are compared with numbered
 * algebraic notation. The line tests set up the shared gamePosition first, and the table test also
 * requires that writing a line leaves it unchanged.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/analysis_text.h"
#include "game/fen_write.h"
#include "game_support.h"

namespace {

class AnalysisTextTest : public GameTest {};

struct ScoreCase {
    int score;
    int side;
    const char* text;
};

// The search's scores are the side to move's; the texts are White's.
const ScoreCase scoreCases[] = {
    {125, WHITE, "+1.25"},
    {-125, BLACK, "+1.25"},
    {-40, WHITE, "-0.40"},
    {40, BLACK, "-0.40"},
    {-5, WHITE, "-0.05"},
    {0, WHITE, "0.00"},
    {0, BLACK, "0.00"},
    {SCORE_MATE_BOUND, WHITE, "+90.00"},
    // The mating move at ply 1, 3, 5: mate in 1, 2, 3 moves.
    {MateAt(1), WHITE, "#1"},
    {MateAt(5), WHITE, "#3"},
    {MateAt(5), BLACK, "#-3"},
    // Mated by the opponent's move at ply 4: in two moves.
    {-MateAt(4), WHITE, "#-2"},
    {-MateAt(4), BLACK, "#2"},
};

// A line given as coordinate texts; "b7b8n" names the promotion.
std::vector<Move> Line(std::initializer_list<const char*> texts) {
    // Nothing here checks legality, so a table row can hold a move that cannot be played, as the
    // row with e2e4 twice needs.
    std::vector<Move> moves;
    for (const char* text : texts) {
        // The leading space shifts the letters so that the index found is the piece number: p is
        // 1, n is 2, q is 5. For "b7b8n" the fifth character gives 2; a text of four characters
        // has no promotion and gives 0.
        const int piece = std::strlen(text) > 4 ? static_cast<int>(std::string(" pnbrq").find(text[4])) : 0;
        moves.push_back(LineMove(Sq(text), Sq(text + 2), piece ? MOVE_PROMOTE | piece : 0));
    }
    return moves;
}

struct LineCase {
    const char* fen;
    int fullmove;
    std::vector<Move> moves;
    const char* text;
};

}  // namespace

TEST_F(AnalysisTextTest, ScoresReadFromWhitesSideInPawnsOrAsMates) {
    for (const ScoreCase& c : scoreCases) {
        SCOPED_TRACE(std::to_string(c.score) + (c.side == WHITE ? " white" : " black"));
        EXPECT_EQ(AnalysisScoreText(c.score, c.side), c.text);
    }
}

TEST_F(AnalysisTextTest, NodeRatesInMillionsThousandsOrNodes) {
    EXPECT_EQ(NodeRateText(1234567), "1.2 M nodes/s");
    EXPECT_EQ(NodeRateText(1000000), "1.0 M nodes/s");
    // One below the million stays in thousands and is cut, not rounded: 999999 reads 999 k, not
    // 1000 k.
    EXPECT_EQ(NodeRateText(999999), "999 k nodes/s");
    EXPECT_EQ(NodeRateText(1000), "1 k nodes/s");
    EXPECT_EQ(NodeRateText(999), "999 nodes/s");
    EXPECT_EQ(NodeRateText(0), "0 nodes/s");
}

TEST_F(AnalysisTextTest, LinesCarryMoveNumbersFromEitherSideToMove) {
    const LineCase cases[] = {
        {START_FEN, 1, Line({"e2e4", "e7e5", "g1f3", "b8c6", "f1b5"}), "1. e4 e5 2. Nf3 Nc6 3. Bb5"},
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1", 1, Line({"e7e5", "g1f3", "b8c6"}),
         "1... e5 2. Nf3 Nc6"},
        {"6k1/5ppp/8/8/8/8/5PPP/3R2K1 w - - 0 1", 23, Line({"d1d8"}), "23. Rd8#"},
        // A promotion with check, the check again; an under-promotion.
        {"7k/1P6/8/8/8/8/6K1/8 w - - 0 40", 40, Line({"b7b8q", "h8h7", "b8b7"}), "40. b8=Q+ Kh7 41. Qb7+"},
        {"7k/1P6/8/8/8/8/6K1/8 w - - 0 40", 40, Line({"b7b8n"}), "40. b8=N"},
        {"7k/8/8/8/8/8/1p4K1/8 b - - 0 12", 12, Line({"b2b1q", "g2f2", "b1b2"}), "12... b1=Q 13. Kf2 Qb2+"},
        // The line ends before a move that is not legal there.
        {START_FEN, 1, Line({"e2e4", "e2e4", "g1f3"}), "1. e4"},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.text);
        SetUpPosition(c.fen);
        // The spaces matter: a bare b would also match a bishop in the piece placement, while " b
        // " matches only the side-to-move field.
        const int side = std::strstr(c.fen, " b ") ? BLACK : WHITE;
        // The same fixed counters, 0 and 1, go into both texts, so a difference can only come from
        // the position.
        const std::string before = PositionFen(gamePosition, side, 0, 1);
        EXPECT_EQ(AnalysisLineText(gamePosition, side, c.fullmove, c.moves.data(), static_cast<int>(c.moves.size())),
                  c.text);
        EXPECT_EQ(PositionFen(gamePosition, side, 0, 1), before) << "the position is left as it was";
    }
}

TEST_F(AnalysisTextTest, OnlyTheMovesAskedForAreWritten) {
    SetUpPosition(START_FEN);
    const std::vector<Move> moves = Line({"e2e4", "e7e5", "g1f3"});
    // The count decides, not the length of the vector: the third move, g1f3, is there but stays
    // unwritten.
    EXPECT_EQ(AnalysisLineText(gamePosition, WHITE, 1, moves.data(), 2), "1. e4 e5");
    EXPECT_EQ(AnalysisLineText(gamePosition, WHITE, 1, moves.data(), 0), "");
}
