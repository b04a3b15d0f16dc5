#include "eval_support.h"

namespace {

class KingTest : public EvalTest {};

TEST_F(KingTest, TermsBeyondTheSquareTable) {
    const struct {
        const char* fen;
        const char* square;
        int castled;
        int homeMoves;  // move count of the king's home square
        int terms;
        int hanging;
    } cases[] = {
        {START_FEN, "e1", 0, 0, 0, 0},
        {START_FEN, "e8", 0, 0, 0, 0},
        // 1. e4 and Ke2 at stage 0: the king left home without castling.
        {"rnbqkbnr/pppppppp/8/8/4P3/8/PPPPKPPP/RNBQ1BNR b kq - 1 2", "e2", 0, 1, -40, 0},
        // Castled with its pawns in place.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQ1RK1 w kq - 0 1", "g1", 1, 1, 10, 0},
        // No own g-pawn: -15 for the g-file; Black's g-pawn stands.
        {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPP1P/RNBQ1RK1 w kq - 0 1", "g1", 1, 1, 10 - 15, 0},
        // Nor Black's: -7 more. On c1 the files c, a and b are examined.
        {"rnbqkbnr/pppppp1p/8/8/8/8/PPPPPP1P/RNBQ1RK1 w kq - 0 1", "g1", 1, 1, 10 - 15 - 7, 0},
        {"rnbqkbnr/pppppppp/8/8/8/8/1PPPPPPP/1NKRQBNR w kq - 0 1", "c1", 1, 1, 10 - 15, 0},
        // In check, defended or not: hanging, no safe-square test. The second
        // is at stage 9, where the e- and f-files without own pawns cost -1 each.
        {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", "e1", 0, 0, -8, 1},
        {"4k3/8/8/8/8/8/3Q4/r3K3 w - - 0 1", "e1", 0, 0, -8 - 2, 1},
    };
    for (const auto& c : cases) {
        Load(c.fen);
        const int square = Sq(c.square);
        const int owner = gamePosition.squareColor[square];
        gamePosition.hasCastled[owner] = c.castled;
        gamePosition.squareMoveCount[kingHome[owner]] = c.homeMoves;
        ExamineAs(owner);
        EXPECT_EQ(ScoreKing(gameSearch.eval, gamePosition, square, WHITE) -
                      gameSearch.eval.kingSquareTable[owner][square],
                  c.terms)
            << c.fen;
        EXPECT_EQ(gameSearch.eval.hangingCount[owner], c.hanging) << c.fen;
    }
}

TEST_F(KingTest, DangerIsScannedOnceTheEnemyHasDeveloped) {
    // No pawns around White's king: at stage 0 that costs kingSafetyScale,
    // but only once Black's minor pieces are out.
    Load("rnbqkbnr/pppppppp/8/8/8/8/PPP3PP/RNBQKBNR w KQkq - 0 1");
    ExamineAs(WHITE);
    ASSERT_EQ(gameSearch.eval.weights.gameStage, 0);
    const int undeveloped = ScoreKing(gameSearch.eval, gamePosition, Sq("e1"), WHITE);
    gameSearch.eval.minorsDeveloped[BLACK] = 1;
    EXPECT_EQ(ScoreKing(gameSearch.eval, gamePosition, Sq("e1"), WHITE), undeveloped - 16);
    // Past the opening the scan runs whatever the enemy's development.
    gameSearch.eval.minorsDeveloped[BLACK] = 0;
    gameSearch.eval.weights.gameStage = 1;
    EXPECT_EQ(ScoreKing(gameSearch.eval, gamePosition, Sq("e1"), WHITE), undeveloped - 16);
    gameSearch.eval.weights.gameStage = -1;
}

struct Word {
    const char* square;
    int enemy;
    int own;
};

TEST_F(KingTest, DangerScan) {
    const int minor = 0x1801;  // one bishop
    const int twoPieces = 0x1A02;  // bishop and queen
    const struct {
        const char* fen;
        int scale;
        int bishops, rooks, knights;
        Word words[3];
        int danger;
    } cases[] = {
        // Three undefended checking squares: 16 x -36 / 16, at stage 7 2 x -36 / 16.
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 1, 0, 0, {{"c3", minor, 0}, {"b4", minor, 0}, {"g3", minor, 0}}, -36},
        {"4k3/8/8/8/8/8/4P3/4K3 w", 2, 1, 0, 0, {{"c3", minor, 0}, {"b4", minor, 0}, {"g3", minor, 0}}, -4},
        // No bishop or queen: the diagonals are not looked at.
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 0, 1, 1, {{"c3", minor, 0}, {"b4", minor, 0}, {"g3", minor, 0}}, 0},
        // Defended and attacked once: -3 each; attacked twice: counted.
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 1, 0, 0, {{"c3", minor, 0x4001}, {"g3", minor, 0x0801}, {}}, -6},
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 1, 0, 0, {{"c3", twoPieces, 0x4001}, {}, {}}, -8},
        // An enemy piece on c3 is no checking square, and it ends the ray.
        {"4k3/8/8/8/8/2n5/4P3/4K3 w", 16, 1, 0, 1, {{"c3", minor, 0}, {"b4", minor, 0}, {}}, 0},
        // Rook lines and knight squares; the wrong kind of attacker counts not.
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 0, 1, 1, {{"b1", 0x0401, 0}, {"f3", 0x2801, 0}, {"d3", 0x0401, 0}}, -20},
        // A supported queen next to the king, defended by the king alone.
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 0, 0, 0, {{"f2", 0x0602, 0x0101}, {}, {}}, -64},
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 0, 0, 0, {{"f2", 0x0201, 0x0101}, {}, {}}, 0},
        // Two neighbours controlled by the enemy.
        {"4k3/8/8/8/8/8/4P3/4K3 w", 16, 0, 0, 0, {{"f2", 0x0402, 0x0101}, {"d1", 0x0402, 0x0101}, {}}, -16},
        // No pawn next to the king.
        {"4k3/8/8/8/8/8/8/4K3 w", 16, 0, 0, 0, {{}, {}, {}}, -16},
    };
    for (const auto& c : cases) {
        std::string fen = std::string(c.fen) + " - - 0 1";
        Load(fen.c_str());
        int own[64] = {};
        int enemy[64] = {};
        for (const Word& w : c.words) {
            if (!w.square) continue;
            enemy[Sq(w.square)] = w.enemy;
            own[Sq(w.square)] = w.own;
        }
        gameSearch.eval.view = {
            WHITE, BLACK, own, enemy, gamePosition.pawnsOnFile[WHITE], gamePosition.pawnsOnFile[BLACK]};
        gameSearch.eval.weights.kingSafetyScale = c.scale;
        for (int& n : gamePosition.pieceTypeCount[BLACK]) n = 0;
        gamePosition.pieceTypeCount[BLACK][BISHOP] = c.bishops;
        gamePosition.pieceTypeCount[BLACK][ROOK] = c.rooks;
        gamePosition.pieceTypeCount[BLACK][KNIGHT] = c.knights;
        int score = 0;
        ScanKingDanger(gameSearch.eval, gamePosition, Sq("e1"), score);
        EXPECT_EQ(score, c.danger) << c.fen << " scale " << c.scale;
    }
    gameSearch.eval.weights.gameStage = -1;
}

}  // namespace
