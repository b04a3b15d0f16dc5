#include "eval_support.h"

namespace {

class PiecesTest : public EvalTest {};

TEST_F(PiecesTest, SliderRays) {
    const struct {
        const char* fen;
        const char* square;
        int mobility;
        int terms;  // pins, discovered attacks and king-zone squares
        int enemyHanging;
    } cases[] = {
        // Own pawns stop a bishop at once; a rook's knight becomes the first
        // piece, the own bishop behind it earns nothing.
        {START_FEN, "c1", 0, 0, 0},
        {START_FEN, "a1", 0, 0, 0},
        // Squares behind a first piece count: a2, a3 and a5 to a8.
        {"7k/8/8/8/B7/8/8/RK6 w - - 0 1", "a1", 6, 0, 0},
        // Pin of an undefended knight against the king: +10 and one more
        // hanging piece for Black; d7 is reached behind the knight.
        {"4k3/8/2n5/1B6/8/8/8/4K3 w - - 0 1", "b5", 7, 10, 1},
        // Defended by a pawn: the pin alone.
        {"4k3/1p6/2n5/1B6/8/8/8/4K3 w - - 0 1", "b5", 7, 10, 0},
        // Defended, but White's pawn attacks it too: it is lost.
        {"4k3/1p6/2n5/1B1P4/8/8/8/4K3 w - - 0 1", "b5", 7, 10, 1},
        // Discovered attack through the own knight on an undefended rook...
        {"7k/4r3/8/8/4N3/8/8/4RK2 w - - 0 1", "e1", 8, 8, 0},
        // ...but not on a defended one (a rook is no better than the rook).
        {"4k3/4r3/8/8/4N3/8/8/4RK2 w - - 0 1", "e1", 8, 0, 0},
        // A queen behind the pinned piece is always worth the pin.
        {"3q3k/3r4/8/8/8/8/8/K2R4 w - - 0 1", "d1", 11, 10, 0},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        const int square = Sq(c.square);
        ExamineAs(gamePosition.squareColor[square]);
        int score = 0;
        int mobility = -1;
        ScanSliderRays(gameSearch.eval, gamePosition, square, score, mobility);
        EXPECT_EQ(mobility, c.mobility) << c.fen;
        EXPECT_EQ(score, c.terms) << c.fen;
        EXPECT_EQ(gameSearch.eval.hangingCount[otherSide[gamePosition.squareColor[square]]], c.enemyHanging) << c.fen;
    }
}

TEST_F(PiecesTest, SquaresNextToTheEnemyKingEarnTheKingZone) {
    // Stage 0, kingZone 5: the bishop on b5 reaches d7, next to the king,
    // behind the c6 knight it pins.
    Load("r1bqk1nr/ppp2ppp/2n5/1B6/8/8/PPPP1PPP/RNBQK1NR w KQkq - 0 1");
    ExamineAs(WHITE);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 0);
    int score = 0;
    int mobility = 0;
    ScanSliderRays(gameSearch.eval, gamePosition, Sq("b5"), score, mobility);
    EXPECT_EQ(score, 5 + 10);
}

TEST_F(PiecesTest, HangingRule) {
    const struct {
        const char* fen;
        const char* square;
        int threshold;
        int level;
        int terms;
        int hanging;
    } cases[] = {
        // Knight attacked by a bishop, defended by a pawn: 0x0801 is not above
        // 0x0801 but reaches 0x0800.
        {"4k3/8/8/4b3/8/2N5/1P6/4K3 w - - 0 1", "c3", 0x0801, 0x0800, -6, 0},
        // Rook attacked only by a queen, defended by a pawn: nothing.
        {"4k3/8/8/q7/8/2R5/1P6/4K3 w - - 0 1", "c3", 0x0401, 0x0400, 0, 0},
        // Defended by a piece only: attacked.
        {"4k3/8/8/q7/8/2R5/3K4/8 w - - 0 1", "c3", 0x0401, 0x0400, -6, 0},
        // Undefended: hanging, though it can still move to safety.
        {"4k3/8/8/q7/8/2R5/8/4K3 w - - 0 1", "c3", 0x0401, 0x0400, -8, 1},
        // Attacked by a pawn: hanging even when defended.
        {"4k3/8/8/8/3p4/2N5/1P6/4K3 w - - 0 1", "c3", 0x0801, 0x0800, -8, 1},
        // Not attacked: nothing.
        {"4k3/8/8/8/8/2N5/8/4K3 w - - 0 1", "c3", 0x0801, 0x0800, 0, 0},
        // Undefended knight in the corner with both its squares covered:
        // counted twice once it is attacked.
        {"1rr4k/8/8/8/8/8/8/N6K w - - 0 1", "a1", 0x0801, 0x0800, 0, 0},
        {"rrr4k/8/8/8/8/8/8/N6K w - - 0 1", "a1", 0x0801, 0x0800, -8, 2},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        const int square = Sq(c.square);
        ExamineAs(gamePosition.squareColor[square]);
        int score = 0;
        ApplyHangingRule(gameSearch.eval, gamePosition, square, score, c.threshold, c.level);
        EXPECT_EQ(score, c.terms) << c.fen;
        EXPECT_EQ(gameSearch.eval.hangingCount[gamePosition.squareColor[square]], c.hanging) << c.fen;
    }
}

TEST_F(PiecesTest, WholeScores) {
    const struct {
        const char* fen;
        const char* square;
        int score;
    } cases[] = {
        // Queen two squares from the king on its rank, stage 3: 12 + (14 - 2).
        {"2QBk3/7r/7r/7q/8/8/RR6/K7 w - - 0 1", "c8", 24},
        // Rook on the seventh, stage 10: 60 + mobility 12 (14) + open file
        // (10 + 4) + seventh rank (10) + 14 - 2 near the king, hanging -8.
        {"4k3/pp1R4/8/8/8/8/8/4K3 w - - 0 1", "d7", 60 + 14 + 10 + 4 + 10 + 12 - 8},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        const int square = Sq(c.square);
        ExamineAs(gamePosition.squareColor[square]);
        const int code = gamePosition.squarePiece[square];
        const int score = code == QUEEN ? ScoreQueen(gameSearch.eval, gamePosition, square, WHITE)
                                        : ScoreRook(gameSearch.eval, gamePosition, square, WHITE);
        EXPECT_EQ(score, c.score) << c.fen;
    }
}

TEST_F(PiecesTest, KnightAndBishopStartFromTheirTables) {
    Load(START_FEN);
    ExamineAs(WHITE);
    EXPECT_EQ(ScoreKnight(gameSearch.eval, gamePosition, Sq("b1"), WHITE), 9);
    EXPECT_EQ(ScoreKnight(gameSearch.eval, gamePosition, Sq("g1"), WHITE), 10);
    // 22 from the table, -2 for no mobility.
    EXPECT_EQ(ScoreBishop(gameSearch.eval, gamePosition, Sq("c1"), WHITE), 20);
}

}  // namespace
